// The desktop backend: one resizable desktop window that shows the screen
// framebuffer scaled by a whole factor, with the keyboard, mouse, focus,
// cursor, beep and clipboard of the desktop, all through SDL.
//
// SDL is not started until openScreen, so a program that never opens the
// screen on this backend never touches the display.
//
// Environment: TAMSA_SCALE=n shows each logical pixel as n x n window
// pixels (default: the largest factor that fits the display; a factor too
// large for the display is lowered to the largest that fits).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/backend/Backend.h"
#include "sdl/SdlBeeper.h"
#include "sdl/SdlClipboard.h"
#include "sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;

namespace win {

std::unique_ptr<Backend> CreateSdlBackend();

class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    SdlBackend(const SdlBackend &) = delete;
    SdlBackend &operator=(const SdlBackend &) = delete;
    ~SdlBackend() override;

    const char *name() const override { return "sdl"; }
    // Exits the program with a message when no desktop window can be made:
    // the layer has nowhere else to show anything.
    void openScreen(int preferredWidth, int preferredHeight, int *width, int *height) override;
    void setTitle(const std::string &ansiTitle) override;
    void present(const Framebuffer &screen) override;
    void waitForInput(int timeoutMs) override;
    uint32_t now() override;
    void beep() override;
    void setCursor(CursorShape shape) override;
    DesktopClipboard *clipboard() override;

private:
    int chooseScale(int preferredWidth, int preferredHeight);
    void handle(const SDL_Event &event);
    void applyCursor();
    // Copies logical rows [top, bottom) of the screen into the window
    // surface, each pixel as a scale x scale square.
    void drawRows(SDL_Surface *surface, const Framebuffer &screen, int top, int bottom);
    void clearMargins(SDL_Surface *surface, const Framebuffer &screen);

    SDL_Window *window_ = nullptr;
    int scale_ = 1;
    std::string title_;
    CursorShape cursorShape_ = CursorShape::Arrow;
    SDL_Cursor *cursors_[3] = {};
    SdlEventTranslator translator_;
    std::vector<InputEvent> events_;
    SdlClipboard clipboard_;
    SdlBeeper beeper_;
    // The frame on the window now; a present uploads only the rows that
    // differ from it. Cleared when the window surface is replaced.
    Framebuffer shown_;
    bool surfaceFresh_ = true;
    std::vector<uint32_t> scaledRow_;
};

}  // namespace win

using win::CreateSdlBackend;
