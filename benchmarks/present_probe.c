/* Preloaded into a program under measurement (LD_PRELOAD): notes when SDL_RenderPresent first
 * returns, on the monotonic clock, and how many frames were presented, in the file named by
 * TW_PROBE_OUT. The same probe serves the game and the bare program, so both are timed alike. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long presents;

static void Note(const char* what, long long value) {
  const char* file = getenv("TW_PROBE_OUT");
  FILE* out = file ? fopen(file, "a") : NULL;
  if (!out) return;
  fprintf(out, "%s %lld\n", what, value);
  fclose(out);
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (presents++ == 0) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    Note("first_present_ns", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  }
}

__attribute__((destructor)) static void AtExit(void) {
  Note("presents", presents);
}
