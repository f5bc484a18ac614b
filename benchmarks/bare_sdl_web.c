/* The bare SDL program the browser build's start-up is measured against, built the same way (the
 * same libraries, flags and page): SDL video and audio, SDL_ttf with one font, SDL_mixer, a window
 * on the page's canvas and its renderer; it draws one text, presents once and tells the page, as
 * the game does at its first frame. */

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <stdio.h>

int main(void) {
  int audio = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
  if (!audio && SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl_web: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 40);
  if (audio) Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  SDL_Window* window =
      SDL_CreateWindow("bare", 0, 0, (int)width, (int)height, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!font || !renderer) {
    fprintf(stderr, "bare_sdl_web: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 28, 33, 48, 255);
  SDL_RenderClear(renderer);
  SDL_Color white = {240, 236, 224, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tarnwell Match", white);
  if (text) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect dst = {((int)width - text->w) / 2, (int)height / 2, text->w, text->h};
    if (texture) SDL_RenderCopy(renderer, texture, NULL, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
  }
  SDL_RenderPresent(renderer);
  emscripten_run_script("Module.tarnwellPage && Module.tarnwellPage.firstFrame()");
  return 0;
}
