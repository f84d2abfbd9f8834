// SPDX-License-Identifier: MIT
// The desktop backend.
//
//   openScreen         a desktop to reach, hints, SDL start, scale factor, the window
//   frameMemory        the window surface lent to the screen at scale 1
//   present            the changed rectangles shown, copied and scaled unless composed in place
//   waitForInput       SDL events through the translator into the core
//   cursor, beep, clipboard, title, icon
//   the display lost, the wake of a signal
#include "sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/files/HostNames.h"
#include "core/message/SessionEnd.h"
#include "core/text/Windows1252.h"
#include "sdl/ConnectionLoss.h"
#include "sdl/ScaleRule.h"
#include "sdl/X11Resources.h"

namespace win {

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}

SdlBackend *SdlBackend::opened_ = nullptr;

SdlBackend::~SdlBackend() {
    if (opened_ == this) opened_ = nullptr;
    started_ = false;
    if (lost_) return;  // nothing may be asked of a dead connection
    beeper_.close();
    for (SDL_Cursor *&cursor : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
    }
}

namespace {

// Without a display server to talk to, SDL may still start one of its
// drivers that draw nowhere; the program would then run unseen.
bool DesktopNamed() {
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char *value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

// A driver that shows a window on a desktop, unless the user chose one.
bool ReachesDesktop() {
    const char *chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Only the kind of display the environment names is tried, so that a
// display that does not answer gives one line, not a message from a
// library for the other kind as well.
void ChooseDriverFromEnvironment() {
    const char *chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x && *x, hasWayland = wayland && *wayland;
    if (hasX != hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX ? "x11" : "wayland");
}

// How the window surface reaches the screen, once the driver is known. On
// X11 a surface of SDL's own, shown through shared memory: the first frame
// shows in a few milliseconds instead of waiting for a GPU context, and
// each frame after it goes out faster too. On Wayland SDL only has a window
// surface over a renderer, which it then chooses itself. A user's
// SDL_FRAMEBUFFER_ACCELERATION still wins over either.
void ChooseFramebuffer() {
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

[[noreturn]] void NoDesktop(const char *why) {
    std::fprintf(stderr, "tamsa-edit: cannot reach the desktop: %s\n", why);
    std::exit(EXIT_FAILURE);
}

// The usable area of the first display (without panels), or the whole
// display; false when SDL knows neither.
// The title in the desktop's UTF-8; a character of a file name that the
// ANSI set lacks shows as the replacement character.
std::string TitleUtf8(const std::string &ansi) {
    std::string out;
    for (char c : ansi) out += c == kForeignCharacter ? "\xEF\xBF\xBD" : AnsiToUtf8(std::string(1, c));
    return out;
}

bool UsableArea(SDL_Rect *area) {
    return SDL_GetDisplayUsableBounds(0, area) == 0 || SDL_GetDisplayBounds(0, area) == 0;
}

}  // namespace

namespace {

// A factor the user set, and where: TAMSA_SCALE for this program, else
// GDK_SCALE or Xft.dpi as for every other program of the desktop.
struct AskedScale {
    int scale = 0;  // 0: none asked for
    std::string source;
};

AskedScale ScaleTheUserSet() {
    if (const char *asked = std::getenv("TAMSA_SCALE"); asked && *asked) {
        if (std::optional<int> scale = ParseScale(asked))
            return {*scale, std::string("TAMSA_SCALE=") + asked};
        std::fprintf(stderr,
                     "tamsa-edit: TAMSA_SCALE=%s is not a whole number from 1 to %d; "
                     "choosing the scale from the desktop\n",
                     asked, kMaxScale);
    }
    // GDK_SCALE that is not a whole factor is ignored, as by the programs
    // it is set for.
    const char *gdk = std::getenv("GDK_SCALE");
    if (std::optional<int> scale = ParseScale(gdk)) return {*scale, std::string("GDK_SCALE=") + gdk};
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        if (std::optional<double> dpi = XftDpi(X11ResourceString().c_str())) {
            char source[64];
            std::snprintf(source, sizeof source, "the scale %d of Xft.dpi %g", ScaleOfDpi(*dpi),
                          *dpi);
            return {ScaleOfDpi(*dpi), source};
        }
    }
    return {};
}

}  // namespace

int SdlBackend::chooseScale(int preferredWidth, int preferredHeight, const SDL_Rect *usable) {
    const AskedScale asked = ScaleTheUserSet();
    if (asked.scale > 0) {
        if (!usable) return asked.scale;
        const int fits =
            LowerScaleToFit(asked.scale, preferredWidth, preferredHeight, usable->w, usable->h);
        if (fits < asked.scale)
            std::fprintf(stderr, "tamsa-edit: %s does not fit the %dx%d screen; using %d\n",
                         asked.source.c_str(), usable->w, usable->h, fits);
        return fits;
    }
    if (!usable) return 1;
    return FitScale(preferredWidth, preferredHeight, usable->w, usable->h);
}

void SdlBackend::openScreen(int preferredWidth, int preferredHeight, int *width, int *height) {
    // A desktop application: let the compositor and the screen saver work.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the window is a request the program may refuse (unsaved
    // work); signals keep their usual meaning.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!DesktopNamed()) NoDesktop("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // The Wayland app id names the desktop entry (and so the icon); the X11
    // window class stays the program's name, which the entry gives too.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.tamsaedit.TamsaEdit", 0);
    ChooseDriverFromEnvironment();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) NoDesktop(SDL_GetError());
    if (!ReachesDesktop()) {
        SDL_Quit();
        NoDesktop("no display server answered");
    }
    ChooseFramebuffer();
    opened_ = this;
    loopThread_ = std::this_thread::get_id();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        CatchLostX11Connection(connectionLost);
    // Asked of the display server once: the scale and the window's size both
    // depend on it.
    SDL_Rect usable{};
    const bool known = UsableArea(&usable);
    scale_ = chooseScale(preferredWidth, preferredHeight, known ? &usable : nullptr);
    // Even at scale 1 the window must not start larger than the screen:
    // the logical size granted shrinks instead.
    if (known) {
        preferredWidth = std::max(1, std::min(preferredWidth, usable.w / scale_));
        preferredHeight = std::max(1, std::min(preferredHeight, usable.h / scale_));
    }
    window_ = SDL_CreateWindow(TitleUtf8(title_).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, preferredWidth * scale_,
                               preferredHeight * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::string why = std::string("no desktop window: ") + SDL_GetError();
        SDL_Quit();
        NoDesktop(why.c_str());
    }
    // A window is at least a pixel; scaled, at least one logical pixel. (The
    // hint costs the server several round trips: not sent when it says
    // nothing.)
    if (scale_ > 1) SDL_SetWindowMinimumSize(window_, scale_, scale_);
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &pixelsWide, &pixelsHigh);
    *width = std::max(1, pixelsWide / scale_);
    *height = std::max(1, pixelsHigh / scale_);
    translator_.setScale(scale_);
    translator_.setScreenSize(*width, *height);
    surfaceFresh_ = true;
    SDL_StartTextInput();
    started_ = true;
}

void SdlBackend::setTitle(const std::string &ansiTitle) {
    title_ = ansiTitle;
    if (window_ && usable()) SDL_SetWindowTitle(window_, TitleUtf8(title_).c_str());
}

void SdlBackend::setIcon(int width, int height, const std::vector<uint32_t> &argb) {
    if (!window_ || !usable()) return;
    if (argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t *>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;  // the desktop shows its own icon
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

namespace {

// Pixels the window surface holds as the screen does (0x00RRGGBB in 32 bits).
bool SameFormatAsScreen(const SDL_Surface *surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
           surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

bool SdlBackend::ShownSurface::same(const SDL_Surface *s) const {
    return s == surface && s->pixels == pixels && s->w == width && s->h == height;
}

bool SdlBackend::frameMemory(int width, int height, Framebuffer *view, bool *fresh) {
    if (!window_ || scale_ != 1 || !usable()) return false;
    SDL_Surface *surface = SDL_GetWindowSurface(window_);
    if (!surface || SDL_MUSTLOCK(surface) || !SameFormatAsScreen(surface) || surface->w < width ||
        surface->h < height || surface->pitch % 4 != 0)
        return false;
    auto *pixels = static_cast<uint32_t *>(surface->pixels);
    *view = Framebuffer::View(pixels, width, height, surface->pitch / 4);
    *fresh = surfaceFresh_ || !shown_.same(surface);
    lentPixels_ = pixels;
    lentWidth_ = width;
    lentHeight_ = height;
    return true;
}

bool SdlBackend::keepsFrameMemory(int width, int height) {
    return window_ && !lost_ && !SessionEnding() && scale_ == 1 && !surfaceFresh_ && lentPixels_ &&
           lentPixels_ == shown_.pixels && width == lentWidth_ && height == lentHeight_;
}

SDL_Rect SdlBackend::surfaceRect(const SDL_Surface *surface, const PixelRect &r) const {
    // The part of r the surface has room for, in logical pixels.
    const int right = std::min(r.right, (surface->w + scale_ - 1) / scale_);
    const int bottom = std::min(r.bottom, (surface->h + scale_ - 1) / scale_);
    if (r.left >= right || r.top >= bottom) return SDL_Rect{0, 0, 0, 0};
    SDL_Rect out{r.left * scale_, r.top * scale_, 0, 0};
    out.w = std::min((right - r.left) * scale_, surface->w - out.x);
    out.h = std::min((bottom - r.top) * scale_, surface->h - out.y);
    return out;
}

void SdlBackend::copyRect(SDL_Surface *surface, const Framebuffer &screen, const PixelRect &r,
                          const SDL_Rect &out) {
    const bool direct = SameFormatAsScreen(surface);
    const size_t rowBytes = static_cast<size_t>(out.w) * 4;
    if (scale_ > 1) scaledRow_.resize(static_cast<size_t>(out.w));
    const int bottom = r.top + (out.h + scale_ - 1) / scale_;
    for (int y = r.top; y < bottom; ++y) {
        const uint32_t *row = screen.row(y) + r.left;
        if (scale_ > 1) {
            for (int x = 0; x < out.w; ++x) scaledRow_[x] = row[x / scale_];
            row = scaledRow_.data();
        }
        const int lastLine = std::min((y + 1) * scale_, out.y + out.h);
        for (int line = y * scale_; line < lastLine; ++line) {
            uint8_t *target = static_cast<uint8_t *>(surface->pixels) +
                              static_cast<ptrdiff_t>(line) * surface->pitch +
                              out.x * surface->format->BytesPerPixel;
            if (direct)
                std::memcpy(target, row, rowBytes);
            else
                SDL_ConvertPixels(out.w, 1, SDL_PIXELFORMAT_RGB888, row, out.w * 4,
                                  surface->format->format, target, surface->pitch);
        }
    }
}

// The strips the screen does not cover (the window is a few pixels larger
// than scale x logical size, or the core has not yet caught up with a resize).
void SdlBackend::clearMargins(SDL_Surface *surface, const Framebuffer &screen) {
    const int wide = screen.width() * scale_, high = screen.height() * scale_;
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    if (wide < surface->w) {
        SDL_Rect right{wide, 0, surface->w - wide, surface->h};
        SDL_FillRect(surface, &right, black);
    }
    if (high < surface->h) {
        SDL_Rect below{0, high, std::min(wide, surface->w), surface->h - high};
        SDL_FillRect(surface, &below, black);
    }
}

void SdlBackend::present(const Framebuffer &screen, const std::vector<PixelRect> &changed) {
    if (!window_ || !usable()) return;
    SDL_Surface *surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        std::fprintf(stderr, "tamsa-edit: the desktop window has no surface: %s\n", SDL_GetError());
        return;
    }
    // Composed straight into this surface: only SDL has to be told.
    const bool composedHere = surface->pixels == lentPixels_ && screen.row(0) == lentPixels_;
    const bool whole = surfaceFresh_ || !shown_.same(surface) ||
                       screen.width() != shownWidth_ || screen.height() != shownHeight_;
    if (!composedHere && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    updated_.clear();
    const PixelRect bounds = screen.bounds();
    const PixelRect *rects = whole ? &bounds : changed.data();
    const size_t count = whole ? 1 : changed.size();
    // The list of rectangles SDL is told of may have to grow: with no
    // memory for it, the whole frame is told.
    bool listed = true;
    for (size_t i = 0; i < count; ++i) {
        const PixelRect inside = rects[i].intersect(bounds);
        const SDL_Rect out = surfaceRect(surface, inside);
        if (out.w <= 0 || out.h <= 0) continue;
        if (!composedHere) copyRect(surface, screen, inside, out);
        if (!listed) continue;
        try {
            updated_.push_back(out);
        } catch (const std::bad_alloc &) {
            listed = false;
        }
    }
    if (whole) clearMargins(surface, screen);
    if (!composedHere && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    int failed = 0;
    if (whole || !listed)
        failed = SDL_UpdateWindowSurface(window_);
    else if (!updated_.empty())
        failed =
            SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
    if (failed != 0) {
        std::fprintf(stderr, "tamsa-edit: cannot show the frame: %s\n", SDL_GetError());
        surfaceFresh_ = true;  // try the whole frame next time
        return;
    }
    shownWidth_ = screen.width();
    shownHeight_ = screen.height();
    shown_ = {surface, surface->pixels, surface->w, surface->h};
    surfaceFresh_ = false;
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        applyCursor();
    }
}

void SdlBackend::handle(const SDL_Event &event) {
    if (event.type == SDL_QUIT && WaylandConnectionBroken(window_)) {
        lost_ = true;
        connectionLost();
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                surfaceFresh_ = true;  // SDL makes a new surface of the new size
                // Scaled, the logical size may stay and the core hear of no
                // resize: the new surface still needs the whole frame.
                InputEvent exposed;
                exposed.kind = InputEvent::Kind::Exposed;
                events_.push_back(exposed);
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED:
                // The surface keeps the last frame; show it again unless the
                // window changed size and the core has yet to paint.
                if (!surfaceFresh_) SDL_UpdateWindowSurface(window_);
                break;
            default:
                break;
        }
    }
    translator_.translate(event, events_);
}

void SdlBackend::waitForInput(int timeoutMs) {
    if (!usable()) return;
    if (!window_) {
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (!got) return;
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    translator_.flush(events_);
    // The core may wait for input again while handling one of these.
    std::vector<InputEvent> ready;
    ready.swap(events_);
    for (const InputEvent &input : ready) DeliverInput(input);
}

uint32_t SdlBackend::now() {
    return SDL_GetTicks();
}

void SdlBackend::beep() {
    if (usable()) beeper_.beep(window_);
}

void SdlBackend::setCursor(CursorShape shape) {
    cursorShape_ = shape;
    if (firstFrameShown_ && usable()) applyCursor();
}

void SdlBackend::applyCursor() {
    const int index = static_cast<int>(cursorShape_);
    if (!cursors_[index]) {
        static constexpr SDL_SystemCursor kShapes[] = {
            SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_WAIT};
        cursors_[index] = SDL_CreateSystemCursor(kShapes[index]);
        if (!cursors_[index]) return;  // the desktop keeps its own cursor
    }
    SDL_SetCursor(cursors_[index]);
}

DesktopClipboard *SdlBackend::clipboard() {
    if (!window_ || !usable()) return nullptr;
    clipboard_.attach(window_);
    return &clipboard_;
}

bool SdlBackend::usable() {
    if (SessionEnding()) return false;
    if (lost_) connectionLost();
    return true;
}

void SdlBackend::connectionLost() {
    SdlBackend *backend = opened_;
    if (backend) backend->lost_ = true;
    if (backend && std::this_thread::get_id() != backend->loopThread_) {
        // The session is ended by the loop's thread, which meets the loss
        // at its next call to the display (its wait on the connection
        // ends with it); this thread must not go back into Xlib.
        for (;;) pause();
    }
    static const char kLine[] = "tamsa-edit: the connection to the display was lost\n";
    (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
    EndSession(EXIT_FAILURE);
}

void SdlBackend::wake() {
    if (!started_ || lost_) return;
    // Any event ends SDL's wait; the translator passes this one over.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

DesktopClipboard *SdlBackend::primarySelection() {
    if (!window_) return nullptr;
    primary_.attach(window_);
    return &primary_;
}

}  // namespace win
