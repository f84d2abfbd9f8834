// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "sdl/KeyMap.h"
#include "sdl/SdlEventTranslator.h"
#include "win/constants.h"

namespace win {
namespace {

// Checks the way from SDL's input to the program's: VirtualKeyFor turns a key into a virtual-key
// code, and SdlEventTranslator turns SDL events into InputEvents. Small helpers build the SDL
// events, and Translate feeds them in order to one translator and then flushes it. The text of a
// key press arrives as a separate, later event, so the translator carries state from one call to
// the next; the order of events matters, and each test or case starts with a new translator.
TEST(KeyMap, MapsKeysToVirtualKeys) {
    // The symbol decides when it names a Latin letter, a digit or a known sign; otherwise the
    // position does. So the comma is found by its symbol even on the scancode of M, while the
    // ampersand on the scancode of 1 gives '1'.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        // Changes the result for the keypad's digits and period: keypad 7 is VK_NUMPAD7 with Num
        // Lock on and VK_HOME with it off.
        bool numLock;
        // Zero stands for a key that has no virtual key.
        uint16_t vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, false, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, false, 'Z'},
        {SDLK_a, SDL_SCANCODE_Q, false, 'A'},  // a French layout: letters by symbol
        {0x0444, SDL_SCANCODE_A, false, 'A'},  // a Cyrillic layout: by position
        {SDLK_7, SDL_SCANCODE_7, false, '7'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, false, '1'},  // French digit row
        {SDLK_F1, SDL_SCANCODE_F1, false, VK_F1},
        {SDLK_F12, SDL_SCANCODE_F12, false, VK_F12},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, false, VK_INSERT},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, false, VK_DELETE},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, VK_NEXT},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, VK_LEFT},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, VK_RETURN},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, VK_BACK},
        {SDLK_TAB, SDL_SCANCODE_TAB, false, VK_TAB},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, VK_ESCAPE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, VK_SPACE},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, false, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, false, VK_MENU},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, true, VK_NUMPAD7},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, false, VK_HOME},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, false, VK_INSERT},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true, VK_DECIMAL},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, VK_DELETE},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, false, VK_ADD},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, kVkOem1},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, false, kVkOem2},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, false, kVkOem7},
        {SDLK_COMMA, SDL_SCANCODE_M, false, kVkOemComma},  // French: the comma beside N
        {0x00DF, SDL_SCANCODE_MINUS, false, kVkOemMinus},  // German sharp s: by position
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, false, kVkOem102},
        {SDLK_MODE, SDL_SCANCODE_RALT, false, 0},  // AltGr is no key of its own
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VirtualKeyFor(c.key, c.scancode, c.numLock), c.vk)
            << "key " << c.key << " scancode " << c.scancode;
}

// SDL events as the desktop sends them.
SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = 0,
              bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    // The modifiers held at the time of the event, which the translator needs to tell typing from
    // Alt and Ctrl commands.
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Text(const char *utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most one byte less than the buffer is copied, which leaves room for the terminator;
    // strncpy fills the rest with zeros when the text is shorter.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // For a size change these two are the new width and height in the desktop's pixels; the other
    // window events here leave them at 0.
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

std::vector<InputEvent> Translate(SdlEventTranslator &translator,
                                  std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event &e : events) translator.translate(e, out);
    // Ends the sequence, so that a key press still held back for its text comes out as well.
    translator.flush(out);
    return out;
}

using Kind = InputEvent::Kind;

TEST(SdlEventTranslator, AttachesTypedTextToItsKeyPress) {
    SdlEventTranslator t;
    auto out = Translate(t, {Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), Text("A"),
                             Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT),
                             Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, true), Text("a"),
                             Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN),
                             Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E), Text("\xC3\xA9")});
    // Eight events become five, because each of the three texts is folded into the key press
    // before it.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].kind, Kind::KeyDown);
    EXPECT_EQ(out[0].vk, 'A');
    // The bit 0x100 marks that a character is present, so 0 can mean none. Here the value is
    // 0x141.
    EXPECT_EQ(out[0].ansiChar, 0x100 | 'A');
    EXPECT_FALSE(out[0].repeat);
    EXPECT_EQ(out[1].kind, Kind::KeyUp);
    EXPECT_EQ(out[2].ansiChar, 0x100 | 'a');
    EXPECT_TRUE(out[2].repeat);
    EXPECT_EQ(out[3].vk, VK_RETURN);  // no text: the core makes the character from the key
    EXPECT_EQ(out[3].ansiChar, 0);
    EXPECT_EQ(out[4].vk, 'E');
    // The character comes from the text and not from the key: the key is E, but the two UTF-8
    // bytes make the single ANSI byte E9.
    EXPECT_EQ(out[4].ansiChar, 0x100 | 0xE9);
}

TEST(SdlEventTranslator, TextWithoutKeyPressBecomesTextEvents) {
    SdlEventTranslator t;
    // A dead key (no virtual key, no text), then the composed letter with no
    // key press in front; then text a key press does not explain.
    auto out = Translate(t, {Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), Text("\xC3\xA8"),
                             Key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X), Text("xy"),
                             Text("\xD0\x96")});  // no ANSI byte: nothing
    // The dead key and the Cyrillic letter give nothing. The key press of x takes only the first
    // character of "xy", and the y is left over as a text event.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::Text);
    EXPECT_EQ(out[0].ansiChar, 0x100 | 0xE8);
    EXPECT_EQ(out[1].kind, Kind::KeyDown);
    EXPECT_EQ(out[1].ansiChar, 0x100 | 'x');
    EXPECT_EQ(out[2].kind, Kind::Text);
    EXPECT_EQ(out[2].ansiChar, 0x100 | 'y');
}

TEST(SdlEventTranslator, AltAndCtrlKeysTypeNothing) {
    SdlEventTranslator t;
    auto out = Translate(t, {Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT),
                             Key(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F, KMOD_LALT), Text("f"),
                             Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, 0),
                             Key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL), Text("1"),
                             Key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_MODE), Text("@")});
    // The texts "f" and "1" are dropped altogether: they are neither attached to their keys nor
    // passed on as text events, which would raise this count.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].vk, VK_MENU);
    EXPECT_EQ(out[1].vk, 'F');
    EXPECT_EQ(out[1].ansiChar, 0);
    EXPECT_EQ(out[2].kind, Kind::KeyUp);
    EXPECT_EQ(out[3].vk, '1');
    EXPECT_EQ(out[3].ansiChar, 0);
    EXPECT_EQ(out[4].vk, 'Q');  // AltGr types its character
    EXPECT_EQ(out[4].ansiChar, 0x100 | '@');
}

// When right Alt goes down it is not yet known whether it acts as AltGr, so the text of the next
// key decides. A character such as '@' from Q makes it AltGr, and neither its press nor its
// release is reported. The plain letter, no text or a release makes it Alt, and VK_MENU comes out
// ahead of the key.
TEST(SdlEventTranslator, RightAltIsAltGrWhenItTypesAThirdCharacter) {
    struct Case {
        const char *name;
        std::vector<SDL_Event> events;
        std::vector<std::pair<Kind, int>> want;  // kind and vk (or the character of a key down)
    };
    // Every key event while right Alt is down carries this modifier; its release carries none.
    const Uint16 r = KMOD_RALT;
    const Case cases[] = {
        {"German AltGr+Q and AltGr+E",
         {Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, r),
          Key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, r), Text("@"),
          Key(SDL_KEYUP, SDLK_q, SDL_SCANCODE_Q, r), Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, r),
          Text("\xE2\x82\xAC"), Key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT, 0)},
         {{Kind::KeyDown, '@'}, {Kind::KeyUp, 'Q'}, {Kind::KeyDown, 0x80}}},
        {"US right Alt+F echoes the letter",
         {Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, r),
          Key(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F, r), Text("f"),
          Key(SDL_KEYUP, SDLK_f, SDL_SCANCODE_F, r),
          Key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT, 0)},
         {{Kind::KeyDown, VK_MENU},
          {Kind::KeyDown, 0},
          {Kind::KeyUp, 'F'},
          {Kind::KeyUp, VK_MENU}}},
        {"right Alt with a key that types nothing",
         {Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, r),
          Key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, r)},
         {{Kind::KeyDown, VK_MENU}, {Kind::KeyDown, 0}}},
        {"a tap of right Alt",
         {Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, r),
          Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, r, true),
          Key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT, 0)},
         {{Kind::KeyDown, VK_MENU}, {Kind::KeyUp, VK_MENU}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SdlEventTranslator t;
        std::vector<InputEvent> out;
        // The same steps as in Translate, which takes an initializer list and cannot be given this
        // vector.
        for (const SDL_Event &e : c.events) t.translate(e, out);
        t.flush(out);
        // A wrong count ends the whole test, since the loop below indexes both lists by the length
        // of one.
        ASSERT_EQ(out.size(), c.want.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, c.want[i].first) << i;
            // A key press other than Alt is judged by its character, and everything else by its
            // virtual key.
            if (out[i].kind == Kind::KeyDown && out[i].vk != VK_MENU)
                EXPECT_EQ(out[i].ansiChar, c.want[i].second ? 0x100 | c.want[i].second : 0) << i;
            else
                EXPECT_EQ(out[i].vk, c.want[i].second) << i;
        }
    }
}

TEST(SdlEventTranslator, MouseAndWindowInLogicalPixels) {
    SdlEventTranslator t;
    t.setScale(2);
    // The starting size differs from the 320 by 200 that comes later, so the first size change is
    // a real one.
    t.setScreenSize(300, 200);
    SDL_Event down{}, motion{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 11;
    down.button.y = 20;
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = -1;  // captured, outside the window
    motion.motion.y = 5;
    auto out = Translate(t, {down, motion, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 641, 400),
                             Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 401),  // same logical size
                             Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_CLOSE)});
    // Six events give five: 641 by 400 and 640 by 401 both halve to 320 by 200, so the second
    // brings no Resize.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].kind, Kind::MouseDown);
    EXPECT_EQ(out[0].button, 1);
    EXPECT_EQ(out[0].x, 5);
    EXPECT_EQ(out[0].y, 10);
    EXPECT_EQ(out[1].kind, Kind::MouseMove);
    // Halving rounds down and not towards zero. Plain integer division would turn -1 into 0 and
    // put the pointer inside the window.
    EXPECT_EQ(out[1].x, -1);
    EXPECT_EQ(out[1].y, 2);
    EXPECT_EQ(out[2].kind, Kind::Resize);
    EXPECT_EQ(out[2].width, 320);
    EXPECT_EQ(out[2].height, 200);
    EXPECT_EQ(out[3].kind, Kind::FocusLost);
    EXPECT_EQ(out[4].kind, Kind::Close);
}

// Positive y is a turn up and positive x a turn to the right, unless the direction says that the
// desktop has flipped them.
SDL_Event WheelEvent(int x, int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Both of the wheel's directions come as notches at the pointer, turned
// back when the desktop flips them; a turn of neither makes no event.
TEST(SdlEventTranslator, TheWheelGivesNotchesUpAndSideways) {
    SdlEventTranslator t;
    auto out = Translate(t, {WheelEvent(0, 2, false), WheelEvent(-1, 0, false),
                             WheelEvent(1, 1, true), WheelEvent(0, 0, false)});
    ASSERT_EQ(out.size(), 3u);
    for (const InputEvent &e : out) EXPECT_EQ(e.kind, Kind::Wheel);
    EXPECT_EQ(out[0].notches, 2);
    EXPECT_EQ(out[0].sidewaysNotches, 0);
    EXPECT_EQ(out[1].notches, 0);
    EXPECT_EQ(out[1].sidewaysNotches, -1);
    // The flip applies to both axes: 1 and 1 come out as -1 and -1.
    EXPECT_EQ(out[2].notches, -1);
    EXPECT_EQ(out[2].sidewaysNotches, -1);
}

}  // namespace
}  // namespace win
