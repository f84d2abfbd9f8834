// SPDX-License-Identifier: MIT
#include "platform/dialog/DialogTestSupport.h"

#include <algorithm>

#include "core/System.h"
#include "core/controls/ControlSupport.h"

namespace dlgtest {
namespace {

// Builds dialogs for tests, runs them and looks at the result on the headless screen. A dialog
// procedure is a plain function pointer and cannot carry a lambda's captures, so Procedure stores
// the handler in a file-level variable and returns Trampoline, which logs commands and forwards
// messages to it. StartFrame resets that shared state, so it has to come before Procedure, Host or
// EndingOn. Host leaves a modeless dialog open and returns, while RunScripted blocks until its
// dialog ends.
int framePaints = 0;
// One handler serves all dialogs using Trampoline: the latest call to Procedure wins, even for a
// dialog already open.
DialogHandler currentHandler;
std::vector<Command> commands;

LONG FrameProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++framePaints;
    return DefWindowProc(h, message, wParam, lParam);
}

BOOL Trampoline(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    // Logged before the handler is looked up, so commands are recorded even when there is no
    // handler or it gives no answer.
    if (message == WM_COMMAND) commands.push_back({wParam, HIWORD(lParam), LOWORD(lParam)});
    if (!currentHandler) return FALSE;
    std::optional<BOOL> answer = currentHandler(h, message, wParam, lParam);
    return answer ? *answer : FALSE;
}

}  // namespace

HWND StartFrame(int width, int height) {
    headless::Start(width, height);
    // Zeroed before the window exists, so its first paint is counted too.
    framePaints = 0;
    commands.clear();
    // An old handler may hold references to the locals of a test that has finished.
    currentHandler = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    // A class brush given as a system colour is the colour's index plus 1, which keeps 0 free to
    // mean no brush.
    wc.hbrBackground = COLOR_APPWORKSPACE + 1;
    wc.lpszClassName = "DialogTestFrame";
    RegisterClass(&wc);
    HWND frame = CreateWindow("DialogTestFrame", "Frame", WS_OVERLAPPED, CW_USEDEFAULT, 0,
                              CW_USEDEFAULT, 0, 0, 0, 1, nullptr);
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    headless::PumpUntilIdle();
    return frame;
}

int FramePaints() {
    return framePaints;
}

win::ControlTemplate Control(const char *className, const std::string &text, SHORT id, SHORT x,
                             SHORT y, SHORT width, SHORT height, DWORD style) {
    win::ControlTemplate c;
    c.className = className;
    c.text = text;
    c.id = id;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.style = style | WS_CHILD | WS_VISIBLE;
    return c;
}

win::DialogTemplate Dialog(DWORD style, SHORT x, SHORT y, SHORT width, SHORT height,
                           std::vector<win::ControlTemplate> controls, const std::string &caption) {
    win::DialogTemplate t;
    t.style = style;
    t.x = x;
    t.y = y;
    t.width = width;
    t.height = height;
    t.caption = caption;
    t.controls = std::move(controls);
    return t;
}

DLGPROCFN Procedure(DialogHandler handler) {
    currentHandler = std::move(handler);
    // The log starts empty for each new handler. Host does the same only when it has to supply its
    // own procedure.
    commands.clear();
    return Trampoline;
}

std::vector<Command> &Commands() {
    return commands;
}

std::vector<WORD> CommandIds() {
    std::vector<WORD> ids;
    for (const Command &c : commands)
        if (c.code == BN_CLICKED) ids.push_back(c.id);
    return ids;
}

DLGPROCFN EndingOn(std::initializer_list<WORD> ends) {
    // Copied because the array behind an initializer_list is gone by the time the dialog runs; the
    // lambda then keeps its own copy.
    std::vector<WORD> ids(ends);
    return Procedure([ids](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) return TRUE;
        if (message == WM_COMMAND && std::find(ids.begin(), ids.end(), wParam) != ids.end()) {
            EndDialog(h, static_cast<SHORT>(wParam));
            return TRUE;
        }
        return std::nullopt;
    });
}

HWND Host(std::vector<win::ControlTemplate> controls, DLGPROCFN proc, SHORT width, SHORT height) {
    if (!proc)
        proc = Procedure([](HWND, WORD message, WPARAM, LPARAM) -> std::optional<BOOL> {
            return message == WM_INITDIALOG ? std::optional<BOOL>(TRUE) : std::nullopt;
        });
    win::DialogTemplate t =
        Dialog(WS_POPUP | WS_DLGFRAME, 0, 0, width, height, std::move(controls));
    HWND dialog = win::MakeModelessDialog(t, win::Sys().windows.frameWindow(), proc);
    // Handles the queued messages before returning, so the caller meets a dialog that has already
    // been painted.
    Pump(dialog);
    return dialog;
}

// Returns as soon as the queue is empty instead of waiting. A WM_QUIT also stops it and is taken
// off the queue.
void Pump(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return;
        // TRUE means the message has already been processed, so it must not be dispatched a second
        // time.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

SHORT RunScripted(const win::DialogTemplate &t, HWND owner, DLGPROCFN proc,
                  std::vector<std::function<void()>> steps) {
    // The script has to be in place first, because RunDialogBox does not return until the dialog
    // ends.
    headless::Script(std::move(steps));
    return win::RunDialogBox(t, owner, proc, win::DialogPlacement::FromTemplate);
}

win::PixelRect ScreenRect(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return {r.left, r.top, r.right, r.bottom};
}

win::PixelRect ClientOnScreen(HWND h) {
    win::WindowManager &wm = win::Sys().windows;
    int x, y;
    wm.clientScreenOrigin(wm.get(h), &x, &y);
    win::PixelRect c = wm.clientRect(wm.get(h));
    return c.offset(x, y);
}

POINT Center(HWND h) {
    win::PixelRect r = ClientOnScreen(h);
    return POINT{static_cast<SHORT>((r.left + r.right) / 2),
                 static_cast<SHORT>((r.top + r.bottom) / 2)};
}

void ClickOn(HWND h) {
    POINT p = Center(h);
    headless::Click(p.x, p.y);
}

win::PixelRect InkBox(const win::PixelRect &area, uint32_t background) {
    const win::Framebuffer &fb = headless::Screen();
    // Starts inside out, so the first differing pixel sets all four edges. Right and bottom are
    // exclusive: a single pixel at (5, 7) gives 5, 7, 6, 8. If nothing differs, the box stays
    // empty and a zero rectangle is returned.
    win::PixelRect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (fb.pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.empty() ? win::PixelRect{} : box;
}

int CountColor(const win::PixelRect &area, uint32_t color) {
    const win::Framebuffer &fb = headless::Screen();
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += fb.pixel(x, y) == color;
    return n;
}

HWND ActiveDialog() {
    // Depends on the focus, so it finds a dialog only while the focus is in it or in one of its
    // controls.
    return win::Sys().windows.topLevelOf(GetFocus());
}

std::string TextOf(HWND h) {
    // Text beyond 511 characters is cut to leave room for the null.
    char buffer[512];
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
}

LONG DialogCode(HWND control) {
    return SendMessage(control, win::kWmGetDlgCode, 0, 0);
}
bool LooksDefault(HWND control) {
    // Tests one bit, as the reply can carry other dialog codes as well.
    return (DialogCode(control) & win::kDlgcDefPushButton) != 0;
}

}  // namespace dlgtest
