// SPDX-License-Identifier: MIT
// The interface every backend implements, and the input events it feeds
// into the core. No backend type appears above its own folder.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clipboard/TextDigest.h"
#include "core/clipboard/TextLimit.h"
#include "core/gdi/Framebuffer.h"
#include "win/types.h"

namespace win {

enum class CursorShape { Arrow, IBeam, Wait };

struct InputEvent {
    enum class Kind {
        KeyDown,    // vk, ansiChar (0 when the key gives no character), repeat
        KeyUp,      // vk
        Text,       // ansiChar: a character typed without a key event of its own
        MouseDown,  // x, y in screen pixels, button 1 = left
        MouseUp,
        MouseMove,
        // x, y of the pointer; notches: > 0 away from the user (up);
        // sidewaysNotches: > 0 to the right
        Wheel,
        Resize,  // width, height: the screen's new size in logical pixels
        // The desktop window lost what it showed (a new surface of the same
        // logical size): the whole screen is shown again.
        Exposed,
        Close,  // the desktop window's close button
        FocusLost,
        FocusGained,
        // Files dropped on the desktop window: paths, in the host's bytes,
        // each ended by a NUL.
        DropFiles,
    };
    Kind kind = Kind::KeyDown;
    uint16_t vk = 0;
    uint16_t ansiChar = 0;  // 0x100 | code when a character is attached
    bool repeat = false;
    int x = 0, y = 0;
    int button = 1;
    int notches = 0, sidewaysNotches = 0;
    int width = 0, height = 0;
    std::string paths;  // DropFiles
};

// A text clipboard of the desktop. Text in and out is in a clipboard format,
// CF_TEXT (Windows-1252) or CF_UTF8TEXT (UTF-8 bytes), with CR LF line
// ends; the backend converts to and from the desktop's form.
class DesktopClipboard {
public:
    struct Text {
        std::string crLf;  // in the format asked for; "" when it holds no text
        // It is, as the desktop holds it, the text of the last setText that
        // succeeded: no other program has put another text there since.
        bool handedOver;
        // Of the text as the desktop holds it, before it was converted: the
        // same digest and format give the same crLf.
        TextDigest digest;
    };
    virtual ~DesktopClipboard() = default;
    virtual bool setText(const std::string &crLf, WORD format) = 0;
    // Whether it may hold text, answered without waiting for the program
    // that holds the clipboard: read() may still find none.
    virtual bool hasText() = 0;
    // Its text in `format`; nullopt when it could not be read (the program
    // that holds it did not hand it over in time) or is past TextLimit.
    // Both may throw std::bad_alloc: the text is copied and converted on
    // the way.
    virtual std::optional<Text> read(WORD format) = 0;
    // After a read() that gave nullopt: what it knew of a text past
    // TextLimit; nullopt when the text was not had for another reason.
    virtual std::optional<TextPastLimit> pastLimit() const { return std::nullopt; }
    // The program is ending while the desktop holds its text: the desktop
    // is asked to keep it once the program is gone, within a short time.
    virtual void keepAfterExit() {}
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char *name() const = 0;
    // Opens the screen. preferredWidth/Height are the logical size the
    // first frame window asks for; the result is the screen size granted.
    virtual void openScreen(int preferredWidth, int preferredHeight, int *width, int *height) = 0;
    virtual void setTitle(const std::string &ansiTitle) = 0;
    // The desktop window's icon: width x height pixels, 0xAARRGGBB, rows
    // from the top. A backend without a desktop window ignores it.
    virtual void setIcon(int width, int height, const std::vector<uint32_t> &argb) {
        (void)width, (void)height, (void)argb;
    }
    // Memory of the backend's own that the screen may compose a frame of
    // width x height pixels into, so that present shows it without copying:
    // a view of the desktop window's surface. *fresh: the memory does not
    // hold the frame composed into it before (it is new), so the whole
    // frame must be composed. false (view left alone): the screen keeps its
    // own frame and present copies from it (the backend scales or converts
    // the pixels, or keeps what it shows).
    // The memory lent, and what the screen put in it, stay as they are until
    // the next call; only that call may free it or lend other memory.
    virtual bool frameMemory(int width, int height, Framebuffer *view, bool *fresh) {
        (void)width, (void)height, (void)view, (void)fresh;
        return false;
    }
    // Whether frameMemory(width, height) would lend again the memory it lent
    // last, holding what was put in it. Asked before each frameMemory: while
    // it says yes the screen keeps windows' pixels there (windows drawn in
    // place); when it says no the screen takes them out first.
    virtual bool keepsFrameMemory(int width, int height) {
        (void)width, (void)height;
        return false;
    }
    // Shows the screen (the frame composed in the screen's own memory or
    // in the backend's). changed: the rectangles of it (in its bounds) that
    // may differ from the screen presented before; the first present, and
    // the first after a resize or into fresh memory, cover the whole screen.
    virtual void present(const Framebuffer &screen, const std::vector<PixelRect> &changed) = 0;
    // Waits up to timeoutMs (-1: no limit) for input, handing each event to
    // the sink the core installed. Returns when at least one event arrived
    // or the time is up.
    virtual void waitForInput(int timeoutMs) = 0;
    // Takes what input has arrived without waiting (PeekMessage).
    virtual void pollInput() { waitForInput(0); }
    // Called from another thread, at any time: a waitForInput in progress
    // returns soon (one that starts later may wait as usual).
    virtual void wake() {}
    virtual uint32_t now() = 0;  // milliseconds on the backend's clock
    virtual void beep() {}
    virtual void setCursor(CursorShape) {}
    virtual DesktopClipboard *clipboard() { return nullptr; }  // nullptr: in-process
    // The desktop's primary selection, in the clipboard's terms.
    virtual DesktopClipboard *primarySelection() { return nullptr; }  // nullptr: in-process
};

// The core's entry for backend input.
void DeliverInput(const InputEvent &event);

// Installs the backend the layer runs on (the core takes ownership).
void InstallBackend(std::unique_ptr<Backend> backend);
Backend &CurrentBackend();

}  // namespace win
