// SPDX-License-Identifier: MIT
// The desktop backend: one resizable desktop window that shows the screen
// framebuffer scaled by a whole factor, with the keyboard, mouse, focus,
// cursor, beep and clipboard of the desktop, all through SDL.
//
// SDL is not started until openScreen, so a program that never opens the
// screen on this backend never touches the display.
//
// Each logical pixel shows as n x n window pixels: n is TAMSA_SCALE, else
// GDK_SCALE, else Xft.dpi / 96 of the X resources, else the largest factor
// that fits the display; a factor set too large for the display is lowered
// to the largest that fits.
//
// Once the connection to the display is lost, or the session ends, nothing
// more reaches the display: every call is a harmless no-op. A lost
// connection ends the session (status 1, one line on stderr) on the loop's
// thread, the first time it meets the loss.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/backend/Backend.h"
#include "sdl/SdlBeeper.h"
#include "sdl/SdlClipboard.h"
#include "sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
struct SDL_Rect;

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
    void setIcon(int width, int height, const std::vector<uint32_t> &argb) override;
    // At scale 1 the screen composes straight into the window surface.
    bool frameMemory(int width, int height, Framebuffer *view, bool *fresh) override;
    // SDL makes a new surface, freeing the old, at the first request after
    // the window changed size.
    bool keepsFrameMemory(int width, int height) override;
    void present(const Framebuffer &screen, const std::vector<PixelRect> &changed) override;
    void waitForInput(int timeoutMs) override;
    uint32_t now() override;
    void beep() override;
    void setCursor(CursorShape shape) override;
    DesktopClipboard *clipboard() override;
    void wake() override;
    DesktopClipboard *primarySelection() override;

private:
    // The connection to the display broke, found by this thread in a call
    // to the display; does not return.
    [[noreturn]] static void connectionLost();
    // Whether the display may be used now. A loss another thread found
    // ends the session here.
    bool usable();
    // usable: the display's usable area, or nullptr when SDL knows none.
    int chooseScale(int preferredWidth, int preferredHeight, const SDL_Rect *usable);
    void handle(const SDL_Event &event);
    void applyCursor();
    // The part of the window surface that shows a rectangle of the screen
    // (inside its bounds), or an empty rectangle.
    SDL_Rect surfaceRect(const SDL_Surface *surface, const PixelRect &r) const;
    // Copies that rectangle into it, each pixel as a scale x scale square.
    void copyRect(SDL_Surface *surface, const Framebuffer &screen, const PixelRect &r,
                  const SDL_Rect &out);
    void clearMargins(SDL_Surface *surface, const Framebuffer &screen);

    SDL_Window *window_ = nullptr;
    int scale_ = 1;
    std::string title_;
    CursorShape cursorShape_ = CursorShape::Arrow;
    SDL_Cursor *cursors_[3] = {};
    // The pointer's shape is read from the desktop's cursor theme (files and
    // requests to the server) once the first frame is out: no one sees the
    // pointer over a window that is not there yet.
    bool firstFrameShown_ = false;
    SdlEventTranslator translator_;
    std::vector<InputEvent> events_;
    SdlClipboard clipboard_;
    SdlClipboard primary_{SdlClipboard::Selection::Primary};
    SdlBeeper beeper_;
    // The window surface must be drawn whole at the next present: it is new
    // (the window changed size), or the last frame did not reach it.
    bool surfaceFresh_ = true;
    int shownWidth_ = 0, shownHeight_ = 0;  // the screen size last presented
    // The surface the last frame was shown from, as it was then: one SDL
    // made anew may stand where the old one stood.
    struct ShownSurface {
        const SDL_Surface *surface = nullptr;
        const void *pixels = nullptr;
        int width = 0, height = 0;
        bool same(const SDL_Surface *s) const;
    } shown_;
    const uint32_t *lentPixels_ = nullptr;  // the surface's pixels last lent to the screen
    int lentWidth_ = 0, lentHeight_ = 0;
    std::vector<SDL_Rect> updated_;
    std::vector<uint32_t> scaledRow_;
    std::atomic<bool> started_{false};  // SDL runs: wake() may push an event
    std::atomic<bool> lost_{false};
    std::thread::id loopThread_;  // the thread that opened the screen
    static SdlBackend *opened_;   // the backend that opened the screen
};

}  // namespace win

using win::CreateSdlBackend;
