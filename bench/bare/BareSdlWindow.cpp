// SPDX-License-Identifier: MIT
// The floor for the launch benchmark: a bare SDL2 program that opens a
// window of the editor's size (657 x 436: 80 columns and the vertical
// scroll bar, 25 lines with the menu bar and the bottom bar), shows one
// white frame with a software surface, as the editor does, and waits for
// its end.
#include <SDL2/SDL.h>

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          657, 436, SDL_WINDOW_RESIZABLE);
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT) break;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
