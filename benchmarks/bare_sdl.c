/* The bare SDL program the game's start-up is measured against: what any SDL game with text and
 * sound does before its first frame, and nothing else.
 *
 *   bare_sdl FONT             SDL video and audio, SDL_ttf with FONT, SDL_mixer, a 720 x 1280
 *                             window and renderer; presents one frame, then waits for events
 *                             until it is closed
 *   bare_sdl --headless FONT  SDL_ttf with FONT and a software renderer on a 720 x 1280 surface;
 *                             draws one frame and exits
 */

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <string.h>

enum { kWidth = 720, kHeight = 1280 };

static void DrawFrame(SDL_Renderer* renderer, TTF_Font* font) {
  SDL_SetRenderDrawColor(renderer, 28, 33, 48, 255);
  SDL_RenderClear(renderer);
  SDL_Color white = {240, 236, 224, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tarnwell Match", white);
  if (text) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect dst = {(kWidth - text->w) / 2, kHeight / 2, text->w, text->h};
    if (texture) SDL_RenderCopy(renderer, texture, NULL, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
  }
  SDL_RenderPresent(renderer);
}

static int Headless(const char* fontFile) {
  if (TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont(fontFile, 40);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
  if (!font || !renderer) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  DrawFrame(renderer, font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_CloseFont(font);
  TTF_Quit();
  return 0;
}

static int Window(const char* fontFile) {
  /* Without a sound device a game still runs: video alone then. */
  int audio = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
  if (!audio && SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont(fontFile, 40);
  int mixer = audio && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : NULL;
  if (!font || !renderer) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  DrawFrame(renderer, font);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      DrawFrame(renderer, font);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (mixer) Mix_CloseAudio();
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--headless") == 0) return Headless(argv[2]);
  if (argc == 2) return Window(argv[1]);
  fprintf(stderr, "usage: bare_sdl [--headless] FONT\n");
  return 2;
}
