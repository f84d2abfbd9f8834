// SPDX-License-Identifier: MIT
// Keys through the message path: the characters TranslateMessage makes and
// their place in the order of messages, the key states GetKeyState gives
// while a message is handled, and SendMessage re-entering a window
// procedure from inside a key's handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace coretest;

namespace {

// Makes one text per message, so a whole sequence compares as a vector of strings and a failure
// prints legibly: WM_CHAR with 97 gives "char 97". A message outside the six cases keeps the name
// "?".
std::string Describe(WORD message, int value) {
    const char *name = "?";
    switch (message) {
        case WM_KEYDOWN:
            name = "down";
            break;
        case WM_KEYUP:
            name = "up";
            break;
        case WM_CHAR:
            name = "char";
            break;
        case WM_SYSKEYDOWN:
            name = "sysdown";
            break;
        case WM_SYSKEYUP:
            name = "sysup";
            break;
        case WM_SYSCHAR:
            name = "syschar";
            break;
    }
    return std::string(name) + " " + std::to_string(value);
}
std::string Down(int vk) {
    return Describe(WM_KEYDOWN, vk);
}
std::string Up(int vk) {
    return Describe(WM_KEYUP, vk);
}
// Masks to the low byte because a plain char may be signed: '\xE9' can arrive as -23, and -23 &
// 0xFF is 233, the value the window is expected to get in wParam.
std::string Char(int ch) {
    return Describe(WM_CHAR, ch & 0xFF);
}
std::string SysDown(int vk) {
    return Describe(WM_SYSKEYDOWN, vk);
}
std::string SysUp(int vk) {
    return Describe(WM_SYSKEYUP, vk);
}
// Takes its value unmasked, which is enough for the plain ASCII 'f' (102) it is given here.
std::string SysChar(int ch) {
    return Describe(WM_SYSCHAR, ch);
}

// Lists one window's key messages in the order Filtered gives them. The other window's messages
// stay out, so the focus test can ask for the frame's share and the child's share separately.
std::vector<std::string> KeyMessages(HWND h) {
    std::vector<std::string> out;
    for (const Received &r :
         Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}, h))
        out.push_back(Describe(r.message, r.wParam));
    return out;
}

// The input is a plain function pointer, so its lambda can capture nothing; it only queues keys,
// and the test pumps them afterwards.
struct CharacterCase {
    const char *name;
    void (*input)();
    std::vector<std::string> expected;
};

// Each case gets its own desktop and frame, queues all its input and then drains it in one pump.
// The character has to appear between its key's down and up even though the release was already
// waiting in the queue when the key was taken.
TEST(Keyboard, TranslateMessageGivesEachKeysCharacterBeforeTheNextKey) {
    const CharacterCase cases[] = {
        {"two letters",
         [] { headless::Type("ab"); },
         {Down('A'), Char('a'), Up('A'), Down('B'), Char('b'), Up('B')}},
        {"a letter key without a character of its own, as a US layout types it",
         [] {
             // The virtual key is the same both times, 81 for 'Q'; only the character tells the
             // presses apart, 113 without Shift and 81 with it.
             headless::Press('Q');
             headless::Press('Q', {VK_SHIFT});
         },
         {Down('Q'), Char('q'), Up('Q'), Down(VK_SHIFT), Down('Q'), Char('Q'), Up('Q'),
          Up(VK_SHIFT)}},
        {"a digit and the space bar",
         [] {
             headless::Press('7');
             headless::Press(VK_SPACE);
         },
         {Down('7'), Char('7'), Up('7'), Down(VK_SPACE), Char(' '), Up(VK_SPACE)}},
        {"Backspace, Tab, Enter and Escape",
         [] {
             // These four keys have characters equal to their virtual key codes: 8, 9, 13 and 27.
             for (WORD vk : {VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE}) headless::Press(vk);
         },
         {Down(VK_BACK), Char(8), Up(VK_BACK), Down(VK_TAB), Char(9), Up(VK_TAB), Down(VK_RETURN),
          Char(13), Up(VK_RETURN), Down(VK_ESCAPE), Char(27), Up(VK_ESCAPE)}},
        {"Ctrl+letters give control codes",
         [] {
             // A control code is the letter's place in the alphabet: 'A' is 65 - 64 = 1 and 'Z' is
             // 90 - 64 = 26. Each Press wraps its key in its own Ctrl down and up, so Ctrl shows
             // twice in the expected list.
             headless::Press('A', {VK_CONTROL});
             headless::Press('Z', {VK_CONTROL});
         },
         {Down(VK_CONTROL), Down('A'), Char(1), Up('A'), Up(VK_CONTROL), Down(VK_CONTROL),
          Down('Z'), Char(26), Up('Z'), Up(VK_CONTROL)}},
        {"a layout's character given with its key",
         [] {
             // The character travels with the key down, and the release carries none. The window
             // must get 0xE9 as 233 and not as a sign-extended number.
             headless::KeyDown(0xDE, '\xE9');
             headless::KeyUp(0xDE);
         },
         {Down(0xDE), Char(0xE9), Up(0xDE)}},
        {"a character typed without a key", [] { headless::TextInput('\xE9'); }, {Char(0xE9)}},
        {"Alt+letter is a system key with a system character",
         [] { headless::Press('F', {VK_MENU}); },
         {SysDown(VK_MENU), SysDown('F'), SysChar('f'), SysUp('F'), SysUp(VK_MENU)}},
        {"keys without characters",
         [] {
             // Shift pressed by itself is an ordinary key here, with a down and an up like the
             // arrows.
             for (WORD vk : {VK_LEFT, VK_F1, VK_DELETE, VK_SHIFT}) headless::Press(vk);
         },
         {Down(VK_LEFT), Up(VK_LEFT), Down(VK_F1), Up(VK_F1), Down(VK_DELETE), Up(VK_DELETE),
          Down(VK_SHIFT), Up(VK_SHIFT)}},
    };
    for (const CharacterCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        HWND h = CreateShownFrame();
        c.input();
        headless::PumpUntilIdle();
        EXPECT_EQ(KeyMessages(h), c.expected);
    }
}

TEST(Keyboard, AKeyNotPassedToTranslateMessageGivesNoCharacter) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    headless::Type("a");
    headless::Press(VK_RETURN);
    // The test's own loop in place of PumpUntilIdle, with TranslateMessage left out. PeekMessage
    // returns FALSE once the queue is empty, so the loop ends where GetMessage would wait.
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(KeyMessages(h),
              (std::vector<std::string>{Down('A'), Up('A'), Down(VK_RETURN), Up(VK_RETURN)}));
}

// A key whose handling moves the focus, and keys typed right behind it
// before the loop ran: those go to the window that has the focus by then.
TEST(Keyboard, KeysTypedAheadGoToTheWindowFocusedWhenTheyAreTaken) {
    StartDesktop(320, 200);
    // Declared ahead of the frame because the frame's handler captures it by reference, while the
    // child can only be created once its parent exists. It is 0 until then, and F6 is not pressed
    // before it is set.
    HWND child = 0;
    HWND frame = CreateShownFrame(
        WS_OVERLAPPEDWINDOW, [&](HWND, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
            // Moves the focus while F6's down is being handled, with F6's release and the whole of
            // "k" still queued behind it.
            if (message == WM_KEYDOWN && wParam == VK_F6) SetFocus(child);
            return std::nullopt;
        });
    child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, frame, 1);
    headless::Press(VK_F6);
    headless::Type("k");
    headless::PumpUntilIdle();
    // The frame keeps only the down. Even the release of the very key it handled goes to the
    // child, since the focus is looked up when a message is taken and not when the key was typed.
    EXPECT_EQ(KeyMessages(frame), (std::vector<std::string>{Down(VK_F6)}));
    EXPECT_EQ(KeyMessages(child),
              (std::vector<std::string>{Up(VK_F6), Down('K'), Char('k'), Up('K')}));
}

// Alt turns the other key's down into WM_SYSKEYDOWN, so each modifier is paired with the message
// its key arrives as.
struct ModifierCase {
    WORD modifier;
    WORD keyDownMessage;
};

// Shift, the key and Shift's release are all queued before the loop runs:
// the key's handler must still see Shift down.
TEST(Keyboard, GetKeyStateAnswersForTheMessageBeingHandled) {
    const ModifierCase cases[] = {
        {VK_SHIFT, WM_KEYDOWN},
        {VK_CONTROL, WM_KEYDOWN},
        {VK_MENU, WM_SYSKEYDOWN},
    };
    for (const ModifierCase &c : cases) {
        SCOPED_TRACE(c.modifier);
        StartDesktop(320, 200);
        std::vector<SHORT> duringKey, duringRelease;
        HWND h = CreateShownFrame(
            WS_OVERLAPPEDWINDOW,
            [&](HWND, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
                // The states are sampled inside the handler because by the end of the pump the
                // modifier is up again. All three are read, so a modifier that wrongly shows as
                // down is caught too.
                if (message == c.keyDownMessage && wParam == VK_LEFT)
                    for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
                        duringKey.push_back(GetKeyState(vk));
                // Alt's own release arrives as WM_SYSKEYUP, the others' as WM_KEYUP, so both are
                // accepted.
                if ((message == WM_KEYUP || message == WM_SYSKEYUP) && wParam == c.modifier)
                    duringRelease.push_back(GetKeyState(c.modifier));
                return std::nullopt;
            });
        (void)h;
        headless::KeyDown(c.modifier);
        headless::Press(VK_LEFT);
        headless::KeyUp(c.modifier);
        // The state follows the messages taken and not the input given: the modifier went down and
        // up in the queue, yet nothing has moved here. Down is the high bit of the SHORT, so a key
        // that is up reads as 0 or more.
        EXPECT_GE(GetKeyState(c.modifier), 0) << "no message of the key has been taken yet";
        headless::PumpUntilIdle();
        // Stops the test before the loop below indexes three entries; three also means that the
        // key's down was handled exactly once.
        ASSERT_EQ(duringKey.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // This order must match the loop in the handler that filled duringKey.
            WORD vk = std::vector<WORD>{VK_SHIFT, VK_CONTROL, VK_MENU}[i];
            if (vk == c.modifier)
                EXPECT_LT(duringKey[i], 0) << vk;
            else
                EXPECT_GE(duringKey[i], 0) << vk;
        }
        EXPECT_EQ(duringRelease.size(), 1u);
        // While its release is being handled the modifier already reads as up. The size check
        // above does not stop the test, so at() throws on an empty vector instead of reading past
        // it.
        EXPECT_GE(duringRelease.at(0), 0);
        EXPECT_GE(GetKeyState(c.modifier), 0);
    }
}

// lParam of the key messages: the repeat count (1) in the low word, bit 29
// while Alt is held, bit 30 when the key was already down (a held key
// repeating, and every release), bit 31 on a release.
TEST(Keyboard, KeyMessagesCarryTheRepeatCountAndThePreviousState) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    Log().clear();
    headless::KeyDown('A');
    headless::KeyDown('A');  // held: the key repeats
    headless::KeyUp('A');
    // Alt stays down to the end of the test, so both of B's messages carry the Alt bit and no
    // release of Alt is expected.
    headless::KeyDown(VK_MENU);
    headless::KeyDown('B');
    headless::KeyUp('B');
    headless::PumpUntilIdle();
    std::vector<std::pair<WORD, LPARAM>> seen;
    for (const Received &r : Filtered({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}, h))
        seen.push_back({r.message, r.lParam});
    // Combined with the count of 1, the low 32 bits are 0x40000001 for the repeated A, 0xC0000001
    // for its release and 0xE0000001 for B's release under Alt.
    const LPARAM kAlt = 1L << 29, kWasDown = 1L << 30, kReleased = 1L << 31;
    // The two equal WM_SYSKEYDOWN entries are Alt's own press, which already carries the Alt bit,
    // and then B's.
    const std::vector<std::pair<WORD, LPARAM>> expected = {
        {WM_KEYDOWN, 1},
        {WM_KEYDOWN, 1 | kWasDown},
        {WM_KEYUP, 1 | kWasDown | kReleased},
        {WM_SYSKEYDOWN, 1 | kAlt},
        {WM_SYSKEYDOWN, 1 | kAlt},
        {WM_SYSKEYUP, 1 | kAlt | kWasDown | kReleased},
    };
    EXPECT_EQ(seen, expected);
}

// F2 serves as a probe: its handler samples Caps Lock at that point in the queue, although all
// four presses were queued before the first was taken. The exact values 1 and 0 also show that the
// high bit is clear, as Caps Lock is up again by then.
TEST(Keyboard, ALockKeyTogglesItsLowBitOnEachPress) {
    StartDesktop(320, 200);
    std::vector<SHORT> seen;
    CreateShownFrame(WS_OVERLAPPEDWINDOW,
                     [&](HWND, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
                         if (message == WM_KEYDOWN && wParam == VK_F2)
                             seen.push_back(GetKeyState(VK_CAPITAL));
                         return std::nullopt;
                     });
    headless::Press(VK_CAPITAL);
    headless::Press(VK_F2);
    headless::Press(VK_CAPITAL);
    headless::Press(VK_F2);
    headless::PumpUntilIdle();
    EXPECT_EQ(seen, (std::vector<SHORT>{1, 0}));
}

// A key's handler types characters through SendMessage, each of which
// paints at once: every nested message, its paint included, is finished
// before SendMessage returns, and the key's own character comes after.
TEST(Keyboard, SendMessageFinishesEachNestedMessageBeforeItReturns) {
    StartDesktop(320, 200);
    std::vector<std::string> trace;
    CreateShownFrame(WS_OVERLAPPEDWINDOW,
                     [&](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
                         switch (message) {
                             case WM_KEYDOWN:
                                 for (int i = 0; i < 2; ++i) {
                                     // Sent and not posted, so it goes straight to this handler,
                                     // past the queue; the result is the 7 that the WM_CHAR case
                                     // returns.
                                     LONG result = SendMessage(h, WM_CHAR, ' ', 0);
                                     trace.push_back("returned " + std::to_string(result));
                                 }
                                 // The answer here does not hold back Tab's own character:
                                 // TranslateMessage makes that one in the loop, and it waits in
                                 // the queue until this handler is done.
                                 return 0;
                             case WM_CHAR: {
                                 trace.push_back("char " + std::to_string(wParam));
                                 RECT cell{0, 0, 8, 16};
                                 InvalidateRect(h, &cell, FALSE);
                                 // InvalidateRect only marks the cell; UpdateWindow sends WM_PAINT
                                 // at once, which puts "paint" between "char" and "char done".
                                 UpdateWindow(h);
                                 trace.push_back("char done");
                                 return 7;
                             }
                             case WM_PAINT:
                                 trace.push_back("paint");
                                 return std::nullopt;
                             case WM_USER: {
                                 // Nested sends to the window itself, three deep.
                                 trace.push_back("enter " + std::to_string(wParam));
                                 // wParam 3 ends the recursion with an inner result of 0. Each
                                 // level returns one more than the level inside it, so 3, 2, 1 and
                                 // 0 return 1, 2, 3 and 4.
                                 LONG inner =
                                     wParam < 3 ? SendMessage(h, WM_USER, wParam + 1, 0) : 0;
                                 trace.push_back("leave " + std::to_string(wParam) + " after " +
                                                 std::to_string(inner));
                                 return inner + 1;
                             }
                             default:
                                 return std::nullopt;
                         }
                     });
    // Drops what creating and showing the frame traced, so the list starts at the key.
    trace.clear();
    headless::Press(VK_TAB);
    headless::PumpUntilIdle();
    // The last group has no "returned" entry because Tab's character, 9, is dispatched by the loop
    // and not sent by the handler.
    EXPECT_EQ(trace, (std::vector<std::string>{"char 32", "paint", "char done", "returned 7",
                                               "char 32", "paint", "char done", "returned 7",
                                               "char 9", "paint", "char done"}));
    trace.clear();
    // The frame has the focus, and its handle was not kept above.
    EXPECT_EQ(SendMessage(GetFocus(), WM_USER, 0, 0), 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter 0", "enter 1", "enter 2", "enter 3",
                                               "leave 3 after 0", "leave 2 after 1",
                                               "leave 1 after 2", "leave 0 after 3"}));
}

}  // namespace
