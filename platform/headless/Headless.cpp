// SPDX-License-Identifier: MIT
#include "headless/Headless.h"

#include <cctype>
#include <cstdlib>
#include <deque>
#include <memory>

#include "core/System.h"
#include "headless/Png.h"
#include "win/win.h"

namespace headless {
namespace {

// Drives a program from its own thread of control through the headless backend. Start must run
// first: it resets the one window system and installs a new backend, to which this pointer stays
// as a borrowed view, since the window system receives ownership. Input helpers fill an InputEvent
// and hand it to Deliver, while idle handlers run from inside the program's own waits. The
// observers read either the backend or the shared state behind win::Sys().
win::HeadlessBackend *backend = nullptr;

void Deliver(win::InputEvent e) {
    win::DeliverInput(e);
}

// The key and character a US layout gives for an ANSI character; the key
// is 0 for characters without one.
void KeyForChar(char c, WORD *vk, bool *shift) {
    // The ctype functions take a value in unsigned char's range, so a negative char must be
    // converted first.
    unsigned char u = static_cast<unsigned char>(c);
    *shift = false;
    *vk = 0;
    // Letter and digit keys have the code of the uppercase letter or the digit itself, so 'a' and
    // 'A' both give 'A' and differ only in shift. The limit keeps out letters that a locale adds
    // above ASCII.
    if (std::isalpha(u) && u < 0x80) {
        *vk = static_cast<WORD>(std::toupper(u));
        *shift = std::isupper(u);
    } else if (std::isdigit(u)) {
        *vk = u;
    } else if (c == ' ') {
        *vk = VK_SPACE;
    }
}

// The character a US layout types with a key in the current state of
// Shift and Caps Lock, or 0 for a key that types none.
char UsLayoutChar(WORD vk) {
    const win::KeyStates &keys = win::Sys().asyncKeys;
    // The high bit tells that a key is held, the low bit that it is toggled on.
    bool shift = (keys[VK_SHIFT] & 0x80) != 0, caps = (keys[VK_CAPITAL] & 0x01) != 0;
    // Shift and Caps Lock cancel each other: with both on, 'A' gives 'a'.
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift != caps ? vk : vk - 'A' + 'a');
    // Caps Lock has no effect from here on. The string is indexed by the digit, so Shift with '2'
    // gives '@'.
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    if (vk == VK_SPACE) return ' ';
    // The punctuation keys, unshifted and shifted.
    static const struct {
        WORD vk;
        char plain, shifted;
    } kPunctuation[] = {{0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                        {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                        {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
    for (const auto &p : kPunctuation)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return 0;
}

}  // namespace

void Start(int width, int height) {
    win::System &sys = win::Sys();
    sys.reset();
    auto b = std::make_unique<win::HeadlessBackend>(width, height);
    // Taken before the move below, which leaves b null.
    backend = b.get();
    if (const char *dir = std::getenv("TAMSA_HEADLESS_DUMP")) backend->setDumpDirectory(dir);
    win::InstallBackend(std::move(b));
}

win::HeadlessBackend &Backend() {
    return *backend;
}

void OnIdle(std::function<void()> handler) {
    backend->setIdleHandler(std::move(handler));
}

// Shares the single idle handler slot with OnIdle, so the later call of either replaces the other.
void Script(std::vector<std::function<void()>> steps) {
    // std::function copies its closure, and the shared pointer makes such copies consume one
    // queue.
    auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
    backend->setIdleHandler([queue] {
        if (queue->empty()) return;
        auto step = std::move(queue->front());
        // The step leaves the queue before it runs: if it opens a modal loop, the waits in there
        // go on with the next step instead of repeating this one.
        queue->pop_front();
        step();
    });
}

// Once set, this holds until the next Start brings a new backend.
bool Stalled() {
    return backend->stalled();
}

void PumpUntilIdle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The peek has removed the quit message, so it is posted again with its exit code for
            // the loop that should end on it.
            PostQuitMessage(static_cast<SHORT>(m.wParam));
            return;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

void KeyDown(WORD vk, char ch) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::KeyDown;
    e.vk = vk;
    if (!ch) ch = UsLayoutChar(vk);
    // Without the unsigned cast a character from 0x80 up would be sign-extended over the higher
    // bits. 'a' gives 0x161.
    if (ch) e.ansiChar = 0x100 | static_cast<unsigned char>(ch);
    Deliver(e);
}

void KeyUp(WORD vk) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::KeyUp;
    e.vk = vk;
    Deliver(e);
}

void Press(WORD vk, char ch) {
    KeyDown(vk, ch);
    KeyUp(vk);
}

void Press(WORD vk, std::initializer_list<WORD> modifiers) {
    for (WORD m : modifiers) KeyDown(m);
    Press(vk);
    // Released in reverse order: {VK_CONTROL, VK_SHIFT} lets go of Shift first.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) KeyUp(*it);
}

void Type(const std::string &text) {
    for (char c : text) {
        WORD vk;
        bool shift;
        KeyForChar(c, &vk, &shift);
        // Punctuation lands here too, as KeyForChar knows only letters, digits and space: '!'
        // arrives as text without key events.
        if (!vk) {
            TextInput(c);
            continue;
        }
        if (shift) KeyDown(VK_SHIFT);
        // The character is passed along, so Caps Lock cannot change the case of the text.
        Press(vk, c);
        if (shift) KeyUp(VK_SHIFT);
    }
}

void TextInput(char ansi) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Text;
    e.ansiChar = 0x100 | static_cast<unsigned char>(ansi);
    Deliver(e);
}

static void Mouse(win::InputEvent::Kind kind, int x, int y, int button = 1) {
    win::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    Deliver(e);
}

void MouseDown(int x, int y) {
    Mouse(win::InputEvent::Kind::MouseDown, x, y);
}
void MouseUp(int x, int y) {
    Mouse(win::InputEvent::Kind::MouseUp, x, y);
}
void MouseMove(int x, int y) {
    Mouse(win::InputEvent::Kind::MouseMove, x, y);
}

void Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}

void MiddleClick(int x, int y) {
    MouseMove(x, y);
    Mouse(win::InputEvent::Kind::MouseDown, x, y, 3);
    Mouse(win::InputEvent::Kind::MouseUp, x, y, 3);
}

void Wheel(int x, int y, int notches) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Wheel;
    e.x = x;
    e.y = y;
    e.notches = notches;
    Deliver(e);
}

void WheelSideways(int x, int y, int notches) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Wheel;
    e.x = x;
    e.y = y;
    e.sidewaysNotches = notches;
    Deliver(e);
}

void Resize(int width, int height) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Resize;
    e.width = width;
    e.height = height;
    Deliver(e);
}

void Exposed() {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Exposed;
    Deliver(e);
}

void CloseButton() {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::Close;
    Deliver(e);
}

void DropFiles(const std::vector<std::string> &paths) {
    win::InputEvent e;
    e.kind = win::InputEvent::Kind::DropFiles;
    // A NUL ends every path, the last included: "a" and "bc" become five bytes.
    for (const std::string &path : paths) e.paths += path + '\0';
    Deliver(e);
}

// Moves only the time that the backend reports; timers now due wait until messages are next
// fetched.
void AdvanceClock(uint32_t ms) {
    backend->advanceClock(ms);
}

const win::Framebuffer &Screen() {
    return win::Sys().screen.compose();
}

uint32_t Pixel(int x, int y) {
    return Screen().pixel(x, y);
}

std::string SaveScreen(const std::string &name) {
    const char *dir = std::getenv("TAMSA_TEST_ARTIFACTS");
    std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    win::SavePng(Screen(), path);
    return path;
}

// The window system's count, not the one the backend keeps in its own beeps().
int Beeps() {
    return win::Sys().beepCount;
}
win::CursorShape Cursor() {
    return backend->cursor();
}
std::string Title() {
    return backend->titles().empty() ? "" : backend->titles().back();
}

// A snapshot by value, which later caret changes do not alter.
CaretInfo Caret() {
    const win::Caret &c = win::Sys().caret;
    CaretInfo info;
    info.exists = c.exists();
    info.shown = c.shown();
    info.owner = c.owner();
    info.x = c.x();
    info.y = c.y();
    info.width = c.width();
    info.height = c.height();
    return info;
}

}  // namespace headless
