// SPDX-License-Identifier: MIT
// Handles a program still holds after their object is gone, handles never
// given out, and handles of the wrong kind: every call that takes one
// answers with its failure value and changes nothing (the sanitizer build
// also proves that nothing behind it is touched).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/System.h"
#include "core/dialog/ModalDialog.h"
#include "win/testing/files.h"
#include "win/testing/memory.h"

using namespace coretest;

namespace {

// Stands in for a window, context, brush, menu, accelerator table and memory block. It has to lie
// outside the handles the tests really receive; if one came to equal it, the calls would find a
// live object and the failure checks would no longer hold.
constexpr HANDLE kNeverMade = 0x7ABC;

// One row of a table. The lambda folds the call's return value and what it wrote to its output
// arguments into one long, so a single comparison covers both. Rows that discard the result and
// yield 0L show only that the call comes back; the checks after the table then look for side
// effects.
struct Call {
    const char *name;
    std::function<long(HANDLE)> run;
    long failure;  // the value the call gives for a handle it cannot use
};

// Runs every call with every handle; each must give its failure value.
void ExpectFailures(const std::vector<Call> &calls,
                    const std::vector<std::pair<const char *, HANDLE>> &handles) {
    // One handle goes through the whole table, in order, before the next one starts, so a call
    // that wrongly changed something can disturb the rows after it. EXPECT rather than ASSERT lets
    // the remaining rows still report, and the message names both the call and the kind of handle.
    for (const auto &[kind, handle] : handles)
        for (const Call &call : calls)
            EXPECT_EQ(call.run(handle), call.failure) << call.name << " with a " << kind;
}

// Ends the dialog while it is still being set up, so RunDialogBox returns without scripted input.
// The result 7 differs from 0 and -1, so it can only mean that the dialog really ran this
// procedure.
BOOL EndAtOnce(HWND dialog, WORD message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 7);
    return message == WM_INITDIALOG;
}

// The table is built on the first call and then shared. That works because these lambdas capture
// nothing: the handle comes in as an argument, and no row depends on a test's local variables.
const std::vector<Call> &WindowCalls() {
    static const std::vector<Call> calls = {
        {"DestroyWindow", [](HANDLE h) { return DestroyWindow(h); }, FALSE},
        {"ShowWindow", [](HANDLE h) { return ShowWindow(h, SW_SHOW); }, FALSE},
        {"MoveWindow", [](HANDLE h) { return MoveWindow(h, 1, 2, 30, 40, TRUE), 0L; }, 0},
        {"SetWindowText", [](HANDLE h) { return SetWindowText(h, "x"), 0L; }, 0},
        {"GetWindowText",
         [](HANDLE h) {
             // The buffer starts filled, so the row passes only if the call also empties it. A
             // return of 0 with "unset" left in place would give 0 + 100 = 100.
             char text[8] = "unset";
             return GetWindowText(h, text, sizeof text) + (text[0] ? 100 : 0);
         },
         0},
        {"GetWindowTextLength", [](HANDLE h) { return GetWindowTextLength(h); }, 0},
        {"EnableWindow", [](HANDLE h) { return EnableWindow(h, FALSE); }, FALSE},
        {"IsWindowEnabled", [](HANDLE h) { return IsWindowEnabled(h); }, FALSE},
        {"IsWindow", [](HANDLE h) { return IsWindow(h); }, FALSE},
        {"IsWindowVisible", [](HANDLE h) { return IsWindowVisible(h); }, FALSE},
        {"GetClientRect",
         [](HANDLE h) {
             // The four fields are OR-ed, so the result is 0 only if each one was cleared. An
             // untouched rectangle would give 1 | 2 | 3 | 4 = 7.
             RECT r{1, 2, 3, 4};
             GetClientRect(h, &r);
             return long{r.left | r.top | r.right | r.bottom};
         },
         0},
        {"GetWindowRect",
         [](HANDLE h) {
             // Starts from nonzero fields for the same reason as GetClientRect: a call that
             // returns without writing must not pass as a cleared rectangle.
             RECT r{1, 2, 3, 4};
             GetWindowRect(h, &r);
             return long{r.left | r.top | r.right | r.bottom};
         },
         0},
        {"GetWindowWord", [](HANDLE h) { return GetWindowWord(h, GWW_ID); }, 0},
        {"GetParent", [](HANDLE h) { return GetParent(h); }, 0},
        {"SetFocus", [](HANDLE h) { return SetFocus(h); }, 0},
        {"SetCapture", [](HANDLE h) { return SetCapture(h), long{win::Sys().windows.capture()}; },
         0},
        {"PostMessage", [](HANDLE h) { return PostMessage(h, WM_USER, 0, 0); }, FALSE},
        {"SendMessage", [](HANDLE h) { return SendMessage(h, WM_GETTEXTLENGTH, 0, 0); }, 0},
        {"DefWindowProc paints",
         [](HANDLE h) {
             // For a live window these two defaults would validate the update region and destroy
             // the window. Here both must answer 0, and the sum shows if either does not.
             return DefWindowProc(h, WM_PAINT, 0, 0) + DefWindowProc(h, WM_CLOSE, 0, 0);
         },
         0},
        {"SetTimer", [](HANDLE h) { return SetTimer(h, 5, 10, nullptr); }, 0},
        {"KillTimer", [](HANDLE h) { return KillTimer(h, 5); }, FALSE},
        {"InvalidateRect", [](HANDLE h) { return InvalidateRect(h, nullptr, TRUE), 0L; }, 0},
        {"ValidateRect", [](HANDLE h) { return ValidateRect(h, nullptr), 0L; }, 0},
        {"UpdateWindow", [](HANDLE h) { return UpdateWindow(h), 0L; }, 0},
        {"GetUpdateRect",
         [](HANDLE h) {
             // Only the return value is judged here, unlike the other rectangle rows, so starting
             // from zero hides nothing.
             RECT r{};
             return GetUpdateRect(h, &r, TRUE);
         },
         FALSE},
        {"BeginPaint and EndPaint",
         [](HANDLE h) {
             PAINTSTRUCT ps;
             // The fill makes ps.hdc nonzero beforehand. BeginPaint has to clear it even when it
             // fails, or the row gives 100 and EndPaint is handed a meaningless context. EndPaint
             // follows without a test of dc, as window procedures usually write it.
             std::memset(&ps, 0x41, sizeof ps);  // what a stack may hold
             HDC dc = BeginPaint(h, &ps);
             EndPaint(h, &ps);
             return long{dc} + (ps.hdc ? 100 : 0);
         },
         0},
        {"ScrollWindow", [](HANDLE h) { return ScrollWindow(h, 0, 8, nullptr, nullptr), 0L; }, 0},
        {"CreateCaret",
         [](HANDLE h) {
             // The result is the caret's owner as the system records it, not a return value. An
             // owner other than 0 would mean that the caret had been attached to a window that is
             // not there.
             CreateCaret(h, 0, 2, 16);
             ShowCaret(h);
             HideCaret(h);
             return long{win::Sys().caret.owner()};
         },
         0},
        {"SetScrollRange and GetScrollRange",
         [](HANDLE h) {
             SetScrollRange(h, SB_VERT, 0, 9, TRUE);
             // Both ends start at 1, so 0 means that the getter cleared them. If the range just
             // set had been stored somewhere, the result would be 0 | 9 = 9.
             SHORT low = 1, high = 1;
             GetScrollRange(h, SB_VERT, &low, &high);
             return long{low} | high;
         },
         0},
        {"SetScrollPos", [](HANDLE h) { return SetScrollPos(h, SB_CTL, 3, TRUE); }, 0},
        {"GetScrollPos", [](HANDLE h) { return GetScrollPos(h, SB_CTL); }, 0},
        {"GetMenu", [](HANDLE h) { return GetMenu(h); }, 0},
        {"GetSystemMenu", [](HANDLE h) { return GetSystemMenu(h, FALSE); }, 0},
        {"GetDC", [](HANDLE h) { return GetDC(h); }, 0},
        {"OpenClipboard", [](HANDLE h) { return OpenClipboard(h); }, FALSE},
        {"CreateWindow as its child",
         [](HANDLE h) {
             // The handle is passed as the parent, with 1 as the child's id. The call must give 0
             // instead of making a child that belongs to no window.
             return CreateWindow("Test", "", WS_CHILD, 0, 0, 10, 10, h, 1, 0, nullptr);
         },
         0},
        {"GetDlgItem", [](HANDLE h) { return GetDlgItem(h, 1); }, 0},
        {"GetDlgItemText",
         [](HANDLE h) {
             // The same check as for GetWindowText: the missing control must leave an empty
             // string, since leftover text adds 100.
             char text[8] = "unset";
             return GetDlgItemText(h, 1, text, sizeof text) + (text[0] ? 100 : 0);
         },
         0},
        {"GetDlgItemInt",
         [](HANDLE h) {
             // valid starts as TRUE, so the call must actively set it to FALSE. A bare 0 would
             // otherwise look like a field that holds the number 0, and the row would give 100.
             BOOL valid = TRUE;
             return GetDlgItemInt(h, 1, &valid, FALSE) + (valid ? 100 : 0);
         },
         0},
        {"IsDlgButtonChecked", [](HANDLE h) { return IsDlgButtonChecked(h, 1); }, 0},
        {"SendDlgItemMessage", [](HANDLE h) { return SendDlgItemMessage(h, 1, BM_GETCHECK, 0, 0); },
         0},
        {"DlgDirList",
         [](HANDLE h) {
             // An array and not a literal, because DlgDirList takes a writable string and may
             // change it.
             char pattern[] = "*.*";
             return DlgDirList(h, pattern, 1, 2, 0);
         },
         0},
        {"DlgDirSelect",
         [](HANDLE h) {
             char out[OFS_MAXPATHNAME] = "";
             return DlgDirSelect(h, out, 1);
         },
         FALSE},
        {"IsDialogMessage",
         [](HANDLE h) {
             MSG msg{};
             // The message is addressed to the same handle as the dialog, so it can't be turned
             // down merely for belonging to another window. Tab is a key that a live dialog would
             // act on.
             msg.hwnd = h;
             msg.message = WM_KEYDOWN;
             msg.wParam = VK_TAB;
             return IsDialogMessage(h, &msg);
         },
         FALSE},
        {"EndDialog", [](HANDLE h) { return EndDialog(h, 1), 0L; }, 0},
        {"DialogBox owned by it",
         [](HANDLE h) {
             // The one row where the call is expected to work: a dialog whose owner can't be used
             // still opens, runs and ends with 7. The lambda turns that 7 into 0, the row's
             // "failure" value, and turns other results, such as -1 for a dialog that was not
             // made, into 1.
             win::DialogTemplate t;
             t.style = WS_POPUP | WS_DLGFRAME;
             t.width = 40;
             t.height = 20;
             return win::RunDialogBox(t, h, EndAtOnce, win::DialogPlacement::FromTemplate) == 7
                        ? 0L
                        : 1L;
         },
         0},
    };
    return calls;
}

// Gives each test a new desktop and one live, shown frame. The frame is the parent or owner of the
// windows that get destroyed, the source of real device contexts and menus, and the window that
// must come through untouched.
class StaleHandles : public testing::Test {
protected:
    void SetUp() override {
        // The desktop has to be there before the frame is created on it.
        StartDesktop(320, 200);
        frame = CreateShownFrame();
    }
    HWND frame = 0;
};

TEST_F(StaleHandles, EveryWindowCallFailsForADestroyedOrNeverMadeWindow) {
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, 1);
    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, frame, 0);
    // Both handles were valid until here, so the table meets numbers the system has really given
    // out, once for a child and once for an owned popup.
    DestroyWindow(child);
    DestroyWindow(popup);
    // Puts the focus in a known place after the popup is gone, so the later check measures only
    // what the calls in the table did.
    SetFocus(frame);
    ExpectFailures(WindowCalls(), {{"destroyed child", child},
                                   {"destroyed popup", popup},
                                   {"never-made window", kNeverMade}});
    // The table has just tried to move the focus and the capture, disable windows and destroy
    // them. None of that may have landed on the frame.
    EXPECT_EQ(GetFocus(), frame) << "the focus stayed";
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(StaleHandles, AHandleOfADestroyedWindowIsNotGivenToTheNextWindow) {
    HWND first = CreateTestWindow("Test", WS_CHILD, 0, 0, 5, 5, frame, 1);
    DestroyWindow(first);
    // Same class, style, size and parent as the first, created straight after it is destroyed,
    // which is when a freed slot would be reused. If the number came back at once, a program still
    // holding the old handle would act on the new window.
    HWND second = CreateTestWindow("Test", WS_CHILD, 0, 0, 5, 5, frame, 2);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
}

TEST_F(StaleHandles, DeviceContextCallsFailForReleasedNeverMadeAndBrushHandles) {
    HDC released = GetDC(frame);
    ReleaseDC(frame, released);
    // A live object of another kind. The calls must therefore check what a handle refers to, not
    // just that it refers to something.
    HBRUSH brush = CreateSolidBrush(0x123456);
    RECT r{0, 0, 10, 10};
    // Two rows pass a valid frame together with the unusable context, so a failure there can only
    // come from the context. The lambdas that capture by reference must run while frame and r are
    // in scope, as they do here.
    const std::vector<Call> calls = {
        {"ReleaseDC", [&](HANDLE dc) { return ReleaseDC(frame, dc); }, 0},
        {"TextOut", [](HANDLE dc) { return TextOut(dc, 0, 0, "x", 1); }, FALSE},
        {"SetTextColor", [](HANDLE dc) { return long(SetTextColor(dc, 0xFF)); }, 0},
        {"SetBkColor", [](HANDLE dc) { return long(SetBkColor(dc, 0xFF)); }, 0},
        {"GetTextColor", [](HANDLE dc) { return long(GetTextColor(dc)); }, 0},
        {"GetBkColor", [](HANDLE dc) { return long(GetBkColor(dc)); }, 0},
        {"SetBkMode", [](HANDLE dc) { return SetBkMode(dc, TRANSPARENT); }, 0},
        {"GetTextMetrics",
         [](HANDLE dc) {
             TEXTMETRIC tm;
             return GetTextMetrics(dc, &tm);
         },
         FALSE},
        {"GetTextExtent", [](HANDLE dc) { return long(GetTextExtent(dc, "ab", 2)); }, 0},
        {"GetDeviceCaps", [](HANDLE dc) { return GetDeviceCaps(dc, HORZRES); }, 0},
        {"FillRect", [&](HANDLE dc) { return FillRect(dc, &r, COLOR_WINDOW + 1); }, 0},
        {"DefWindowProc erases with it",
         [&](HANDLE dc) { return DefWindowProc(frame, WM_ERASEBKGND, dc, 0); }, 0},
    };
    ExpectFailures(
        calls,
        {{"released DC", released}, {"never-made DC", kNeverMade}, {"brush", brush}, {"no DC", 0}});
    HDC live = GetDC(frame);
    EXPECT_NE(live, released) << "a released context's handle is not given out again at once";
    // The table called SetTextColor with 0xFF on the released handle. Had that reached a context
    // which is later handed out again, this one would start with 0xFF instead of 0.
    EXPECT_EQ(GetTextColor(live), 0u);
    ReleaseDC(frame, live);
    DeleteObject(brush);
}

TEST_F(StaleHandles, BrushCallsFailForDeletedNeverMadeAndContextHandles) {
    HBRUSH deleted = CreateSolidBrush(0xFF);
    DeleteObject(deleted);
    // Serves twice: as the valid target that FillRect draws on, and as the handle of the wrong
    // kind passed where a brush belongs.
    HDC dc = GetDC(frame);
    RECT r{0, 0, 10, 10};
    const std::vector<Call> calls = {
        {"DeleteObject", [](HANDLE b) { return DeleteObject(b); }, FALSE},
        {"UnrealizeObject", [](HANDLE b) { return UnrealizeObject(b); }, FALSE},
        {"FillRect", [&](HANDLE b) { return FillRect(dc, &r, b); }, 0},
    };
    ExpectFailures(
        calls,
        {{"deleted brush", deleted}, {"never-made brush", kNeverMade}, {"device context", dc}});
    EXPECT_EQ(GetTextColor(dc), 0u) << "the context survived DeleteObject";
    ReleaseDC(frame, dc);
}

TEST_F(StaleHandles, MenuCallsFailForDestroyedAndNeverMadeMenus) {
    HMENU destroyed = GetSystemMenu(frame, FALSE);
    // Stops the test if no copy was made, since the rows below would then be tried with 0 and not
    // with a destroyed menu.
    ASSERT_NE(destroyed, 0);
    GetSystemMenu(frame, TRUE);  // back to the system's own: the copy is destroyed
    // The failure values differ by call. GetMenuState reports its -1 as an unsigned word, which
    // reads as 0xFFFF once widened to long.
    const std::vector<Call> calls = {
        {"GetSubMenu", [](HANDLE m) { return GetSubMenu(m, 0); }, 0},
        {"EnableMenuItem", [](HANDLE m) { return EnableMenuItem(m, SC_CLOSE, MF_GRAYED); }, -1},
        {"CheckMenuItem", [](HANDLE m) { return CheckMenuItem(m, SC_CLOSE, MF_CHECKED); }, -1},
        {"GetMenuState", [](HANDLE m) { return GetMenuState(m, SC_CLOSE, 0); }, 0xFFFF},
    };
    ExpectFailures(calls, {{"destroyed menu", destroyed}, {"never-made menu", kNeverMade}});
}

TEST_F(StaleHandles, AcceleratorAndClipboardCallsFailForHandlesTheyCannotUse) {
    // A proper key message for a live window, so the table handle is the only thing that can make
    // the translation fail.
    MSG key{};
    key.hwnd = frame;
    key.message = WM_KEYDOWN;
    key.wParam = VK_F3;
    EXPECT_EQ(TranslateAccelerator(frame, kNeverMade, &key), 0);

    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 4);
    GlobalFree(freed);
    // SetClipboardData also fails while the clipboard is closed, so it must be open for the
    // refusals below to be about the block. Emptying it first lets the last check show that
    // neither attempt stored text.
    ASSERT_TRUE(OpenClipboard(frame));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, freed), 0) << "a freed block";
    EXPECT_EQ(SetClipboardData(CF_TEXT, kNeverMade), 0) << "a never-made block";
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    CloseClipboard();
}

TEST(StaleMemoryAndFileHandles, EveryCallFailsForAFreedOrNeverMadeHandle) {
    MemoryTestReset();
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalFree(freed);
    // GlobalFree works the other way round from its neighbours: it returns 0 on success and the
    // handle itself on failure. Its lambda therefore gives 0 when the same handle comes back.
    const std::vector<Call> memory = {
        {"GlobalLock", [](HANDLE m) { return GlobalLock(m) ? 1L : 0L; }, 0},
        {"GlobalUnlock", [](HANDLE m) { return GlobalUnlock(m); }, FALSE},
        {"GlobalSize", [](HANDLE m) { return long(GlobalSize(m)); }, 0},
        {"GlobalReAlloc", [](HANDLE m) { return GlobalReAlloc(m, 32, GMEM_MOVEABLE); }, 0},
        {"GlobalFree", [](HANDLE m) { return long{GlobalFree(m)} == m ? 0L : 1L; }, 0},
    };
    ExpectFailures(memory, {{"freed block", freed}, {"never-made block", kNeverMade}});

    // Opens a file that CMake leaves in the build directory, so the number has belonged to an open
    // file. The assertion keeps a failed open from passing as a closed handle.
    int closed = OpenFile(TAMSA_BINARY_DIR "/CMakeCache.txt", nullptr, OF_READ);
    ASSERT_GT(closed, 0);
    _lclose(closed);
    char buffer[4];
    // File calls take a signed SHORT while the table carries a HANDLE, hence the casts; -1
    // survives the trip. The read and write rows expect 0xFFFF because those calls return their -1
    // as an unsigned word.
    const std::vector<Call> files = {
        {"_lread", [&](HANDLE f) { return long{_lread(static_cast<SHORT>(f), buffer, 4)}; },
         0xFFFF},
        {"_lwrite", [&](HANDLE f) { return long{_lwrite(static_cast<SHORT>(f), "ab", 2)}; },
         0xFFFF},
        {"_llseek", [](HANDLE f) { return _llseek(static_cast<SHORT>(f), 0, 0); }, -1},
        {"_lclose", [](HANDLE f) { return long{_lclose(static_cast<SHORT>(f))}; }, -1},
    };
    ExpectFailures(files, {{"closed file", static_cast<HANDLE>(closed)},
                           {"never-made file", 0x1234},
                           {"negative file", static_cast<HANDLE>(-1)}});
    // The one file opened was closed again, and the refused calls must not have left another open.
    EXPECT_EQ(FilesTestOpenHandles(), 0);
}

}  // namespace

// Each headless test starts from the same state: the same atoms, window
// handles and lParam tokens as the run before it.
TEST(FreshStart, GivesTheSameAtomsHandlesAndTokensAgain) {
    // Restarts the desktop each time and returns three numbers that would drift if a counter or
    // table outlived the restart.
    auto run = [] {
        StartDesktop(320, 200);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Again";
        ATOM atom = RegisterClass(&wc);
        HWND h = CreateWindow("Again", "", WS_POPUP, 0, 0, 9, 9, 0, 0, 0, nullptr);
        // Static, so each run passes the same address and a different token can't be blamed on the
        // pointer.
        static const char text[] = "x";
        return std::vector<long>{atom, h, PointerToLParam(text)};
    };
    std::vector<long> first = run();
    run();  // the same calls again, after more of everything was made
    EXPECT_EQ(run(), first);
    // Equal lists could also come from runs that all failed; a nonzero atom rules that out for the
    // class registration.
    EXPECT_NE(first[0], 0);
}
