// SPDX-License-Identifier: MIT
// The resource script parser: a recursive descent over the tokens, one
// function per statement (the tokens, values and expressions are read by
// ScriptReader). Contents:
//   - menus, accelerator tables, dialogs and their controls, icons
//   - the directives: #define, #include and the headers it reads
//   - the script and resource names
#include "core/resources/ResourceScript.h"

#include <cctype>
#include <set>

#include "core/resources/ScriptReader.h"
#include "win/constants.h"

namespace win {
namespace {

// Bounds an icon at 256 * 256 = 65536 pixels.
const int kMaxIconSide = 256;

// One Parser reads the tokens of one script or one header. A statement that cannot be read ends
// the whole parse: fail and failAt do not return but leave by a ScriptError, which is why the code
// after them never handles the bad token.
class Parser : ScriptReader {
public:
    // headers may be null; every #include then fails as naming no header.
    Parser(const std::vector<ScriptToken> &tokens, ScriptDefinitions *defined,
           ScriptHeaderLookup headers)
        : ScriptReader(tokens, defined), headers_(headers) {}

    void parseScript(ResourceSet *out) {
        while (peek().kind != ScriptToken::Kind::End) {
            if (isPunct(peek(), '#'))
                parseDirective(false);
            else
                parseResource(out);
        }
    }

    // A header holds #define lines (and #pragma once) and nothing else, so
    // that C++ code can include it too.
    void parseHeader() {
        while (peek().kind != ScriptToken::Kind::End) {
            if (!isPunct(peek(), '#')) failAt(peek(), "a #define (a header only defines names)");
            parseDirective(true);
        }
    }

private:
    // ---- menus

    void parseMenuItems(std::vector<MenuItemTemplate> *items, int depth, const std::string &what) {
        // Depth 0 is the menu bar, depth 1 the inside of a popup; nothing deeper is accepted.
        // `what` only names the block in error messages.
        openBlock(what);
        while (!closesBlock(what)) {
            const ScriptToken &tok = peek();
            // The bar takes popups alone, so a MENUITEM directly in it is refused here, before the
            // branches below that would accept it.
            if (depth == 0 && !isKeyword(tok, "POPUP"))
                failAt(tok, "POPUP or END in the menu bar " + what);
            if (isKeyword(tok, "POPUP")) {
                take();
                // FIXME: cascading popups are not drawn or tracked yet.
                if (depth > 0) fail(tok.line, "a popup holds MENUITEMs only, not another POPUP");
                MenuItemTemplate popup;
                popup.isPopup = true;
                popup.text = expectString("the popup's text");
                parseMenuOptions(&popup);
                // The popup's own block is read into it before it is moved into the list, so the
                // list receives it complete.
                parseMenuItems(&popup.popup, depth + 1, "the popup \"" + popup.text + "\"");
                items->push_back(std::move(popup));
            } else if (isKeyword(tok, "MENUITEM")) {
                take();
                MenuItemTemplate item;
                // A separator takes neither text, id nor options.
                if (isKeyword(peek(), "SEPARATOR")) {
                    take();
                    item.separator = true;
                } else {
                    item.text = expectString("the item's text");
                    expectComma("the item's text");
                    // The range check makes the cast to WORD lossless.
                    item.id = static_cast<WORD>(parseValue("the item's id", 0, 0xFFFF));
                    parseMenuOptions(&item);
                }
                items->push_back(std::move(item));
            } else {
                failAt(tok, "MENUITEM, POPUP or END in " + what);
            }
        }
    }

    // Reads options until something else comes, and leaves that token for the caller.
    void parseMenuOptions(MenuItemTemplate *item) {
        for (;;) {
            // The comma before an option may be left out, but one that is present must be followed
            // by an option. `"Cut", 5, GRAYED CHECKED` sets both flags, while `"Cut", 5,` followed
            // by the next MENUITEM fails.
            bool comma = acceptPunct(',');
            const ScriptToken &tok = peek();
            if (isKeyword(tok, "GRAYED"))
                item->grayed = true;
            else if (isKeyword(tok, "INACTIVE"))
                item->disabled = true;
            else if (isKeyword(tok, "CHECKED"))
                item->checked = true;
            else if (comma)
                failAt(tok, "GRAYED, INACTIVE or CHECKED after ','");
            else
                return;
            take();
        }
    }

    // ---- accelerator tables

    void parseAccelerators(AcceleratorTemplate *table) {
        std::string what = "the accelerator table '" + table->name + "'";
        openBlock(what);
        while (!closesBlock(what)) {
            // Each entry reads: key, command [, flag]... The key is a quoted character or a
            // number.
            AcceleratorEntry e;
            const ScriptToken &key = peek();
            if (key.kind == ScriptToken::Kind::String) {
                take();
                // Text that is not exactly one character becomes 0, which is no letter or digit,
                // so "" and "ab" fail the same test as "?".
                unsigned char c =
                    key.text.size() == 1 ? static_cast<unsigned char>(key.text[0]) : 0;
                // The limit of 0x80 keeps out bytes that some locales count as letters.
                if (!(c < 0x80 && std::isalnum(c)))
                    fail(key.line,
                         "a key in quotes must be one letter or digit; other keys go by their VK_ "
                         "name");
                // The virtual-key codes of letters and digits are their upper-case ASCII codes:
                // "s" and "S" both give 0x53. Case therefore does not imply Shift; only the SHIFT
                // flag sets it.
                e.key = static_cast<WORD>(std::toupper(c));
            } else {
                e.key = static_cast<WORD>(parseValue("the virtual-key code", 1, 255));
            }
            expectComma("the key");
            e.command = static_cast<WORD>(parseValue("the command", 0, 0xFFFF));
            while (acceptPunct(',')) {
                const ScriptToken &flag = take();
                // Accepted without effect: every entry is a virtual key already, so VIRTKEY adds
                // nothing.
                if (isKeyword(flag, "VIRTKEY") || isKeyword(flag, "NOINVERT")) continue;
                if (isKeyword(flag, "SHIFT"))
                    e.shift = true;
                else if (isKeyword(flag, "CONTROL"))
                    e.control = true;
                else if (isKeyword(flag, "ALT"))
                    e.alt = true;
                else if (isKeyword(flag, "ASCII"))
                    fail(flag.line,
                         "only virtual-key entries are supported; write the key's VK_ name");
                else
                    failAt(flag, "VIRTKEY, SHIFT, CONTROL, ALT or NOINVERT");
            }
            table->entries.push_back(e);
        }
    }

    // ---- dialogs and their controls

    void parseDialog(DialogTemplate *d) {
        // The four numbers come first, then STYLE and CAPTION in either order, then the block of
        // controls. When one of the two is repeated, the last stands.
        d->x = parseShort("the dialog's x");
        expectComma("the dialog's x");
        d->y = parseShort("the dialog's y");
        expectComma("the dialog's y");
        d->width = parseShort("the dialog's width");
        expectComma("the dialog's width");
        d->height = parseShort("the dialog's height");
        // Stands only when no STYLE follows.
        d->style = WS_POPUP | WS_DLGFRAME;
        for (;;) {
            if (isKeyword(peek(), "STYLE")) {
                take();
                // Starts from 0 and not from d->style, so a STYLE replaces the default above
                // instead of adding to it.
                d->style = parseStyle(0);
            } else if (isKeyword(peek(), "CAPTION")) {
                take();
                d->caption = expectString("the caption");
            } else {
                break;
            }
        }
        // Checked before openBlock so that the message can also name STYLE and CAPTION, which were
        // still possible here.
        if (!isKeyword(peek(), "BEGIN") && !isPunct(peek(), '{'))
            failAt(peek(), "STYLE, CAPTION or BEGIN in the dialog '" + d->name + "'");
        std::string what = "the dialog '" + d->name + "'";
        openBlock(what);
        while (!closesBlock(what)) d->controls.push_back(parseControl());
    }

    // What a short keyword stands for: the window class, the style added to kChildStyle, and
    // whether a text comes before the id.
    struct ShortForm {
        const char *keyword;
        const char *className;
        DWORD style;
        bool hasText;
    };
    static constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;

    // A control statement: CONTROL, ICON or one of the short forms.
    ControlTemplate parseControl() {
        // The keyword is consumed here, so the functions called below start at the first operand.
        const ScriptToken &tok = take();
        if (isKeyword(tok, "CONTROL")) return parseGeneralControl();
        if (isKeyword(tok, "ICON")) return parseIconControl();
        if (const ShortForm *form = shortFormOf(tok)) return parseShortForm(*form);
        failAt(tok, "a control statement (CONTROL, LTEXT, PUSHBUTTON, EDITTEXT, ...) or END");
    }

    // The table entry for the keyword, or nullptr when the token is no short form. The table is
    // static, so the pointer stays good.
    static const ShortForm *shortFormOf(const ScriptToken &tok) {
        static const ShortForm kForms[] = {
            {"LTEXT", "static", SS_LEFT, true},
            {"CTEXT", "static", SS_CENTER, true},
            {"RTEXT", "static", SS_RIGHT, true},
            {"PUSHBUTTON", "button", BS_PUSHBUTTON, true},
            {"DEFPUSHBUTTON", "button", BS_DEFPUSHBUTTON, true},
            {"CHECKBOX", "button", BS_CHECKBOX, true},
            {"RADIOBUTTON", "button", BS_RADIOBUTTON, true},
            {"GROUPBOX", "button", BS_GROUPBOX, true},
            {"EDITTEXT", "edit", ES_LEFT, false},
            {"LISTBOX", "listbox", 0, false},
            {"SCROLLBAR", "scrollbar", SBS_HORZ, false},
        };
        for (const ShortForm &form : kForms)
            if (isKeyword(tok, form.keyword)) return &form;
        return nullptr;
    }

    // CONTROL "text", id, class, style, x, y, width, height
    ControlTemplate parseGeneralControl() {
        // Here the style is required and stands before the rectangle; in the short forms it is
        // optional and comes last.
        ControlTemplate c;
        c.text = expectString("the control's text");
        expectComma("the control's text");
        c.id = parseShort("the control's id");
        expectComma("the control's id");
        const ScriptToken &cls = take();
        if (cls.kind != ScriptToken::Kind::String && cls.kind != ScriptToken::Kind::Name)
            failAt(cls, "the control's class");
        if (cls.text.empty()) fail(cls.line, "the control's class is empty");
        // Lower case, as in the short-form table, so that a class written "BUTTON" and a
        // PUSHBUTTON end up with the same class name.
        c.className = LowerCase(cls.text);
        expectComma("the control's class");
        c.style = parseStyle(kChildStyle);
        expectComma("the control's style");
        parseRect(&c);
        return c;
    }

    // ICON name, id, x, y [, width, height [, style]]: a static showing an
    // icon resource, named or numbered ("#7").
    ControlTemplate parseIconControl() {
        ControlTemplate c;
        const ScriptToken &name = take();
        if (name.kind == ScriptToken::Kind::Number)
            c.text = "#" + std::to_string(name.number);
        else if (name.kind == ScriptToken::Kind::String || name.kind == ScriptToken::Kind::Name)
            c.text = name.text;
        else
            failAt(name, "the icon's name");
        c.className = "static";
        expectComma("the icon's name");
        c.id = parseShort("the control's id");
        expectComma("the control's id");
        c.x = parseShort("the control's x");
        expectComma("the control's x");
        c.y = parseShort("the control's y");
        c.style = kChildStyle | SS_ICON;
        // Width and height come as a pair, and a style can only follow them. `ICON 7, 1, 10, 10`
        // stops before this and keeps the template's default size.
        if (acceptPunct(',')) {
            c.width = parseShort("the control's width");
            expectComma("the control's width");
            c.height = parseShort("the control's height");
            if (acceptPunct(',')) c.style = parseStyle(c.style);
        }
        return c;
    }

    // KEYWORD ["text",] id, x, y, width, height [, style]
    ControlTemplate parseShortForm(const ShortForm &form) {
        // `PUSHBUTTON "OK", 1, 10, 20, 50, 14` gives class "button", text "OK", id 1, position
        // (10, 20), size 50 by 14 and the style kChildStyle | BS_PUSHBUTTON. An EDITTEXT starts
        // directly at the id.
        ControlTemplate c;
        c.className = form.className;
        if (form.hasText) {
            c.text = expectString("the control's text");
            expectComma("the control's text");
        }
        c.id = parseShort("the control's id");
        expectComma("the control's id");
        parseRect(&c);
        // Set before the optional style is read, because parseStyle is handed it as the starting
        // value.
        c.style = kChildStyle | form.style;
        if (acceptPunct(',')) c.style = parseStyle(c.style);
        return c;
    }

    // Takes no comma after the height: CONTROL ends there, while a short form may go on to a
    // style.
    void parseRect(ControlTemplate *c) {
        c->x = parseShort("the control's x");
        expectComma("the control's x");
        c->y = parseShort("the control's y");
        expectComma("the control's y");
        c->width = parseShort("the control's width");
        expectComma("the control's width");
        c->height = parseShort("the control's height");
    }

    // ---- icons

    // The colours the pixel characters of an icon stand for.
    struct Palette {
        uint32_t colour[256] = {};
        // Needed beside colour because 0 is a valid colour (black) and cannot also mean "not
        // defined".
        bool known[256] = {};
    };

    // width, height BEGIN (PALETTE "c" = colour, ... | "row of pixels")... END
    void parseIcon(IconTemplate *icon) {
        // Both sides are known before the block opens, so each row can be checked against them as
        // it is read.
        icon->width = static_cast<int>(parseValue("the icon's width", 1, kMaxIconSide));
        expectComma("the icon's width");
        icon->height = static_cast<int>(parseValue("the icon's height", 1, kMaxIconSide));
        std::string what = "the icon '" + icon->name + "'";
        openBlock(what);
        Palette palette;
        int rows = 0;
        while (!closesBlock(what)) {
            const ScriptToken &tok = take();
            // PALETTE may also stand between rows. Colours are looked up when a row is read, so
            // redefining a character changes only the rows after it.
            if (isKeyword(tok, "PALETTE")) {
                parsePalette(&palette);
                continue;
            }
            if (tok.kind != ScriptToken::Kind::String)
                failAt(tok, "PALETTE, a row of pixels in quotes or END");
            // Rows are counted from 1, as the messages tell them. A surplus row fails inside the
            // call, so the check after the loop can only find too few.
            addPixelRow(icon, tok, ++rows, palette);
        }
        // The END just taken is where the missing rows were due.
        if (rows != icon->height)
            fail(previous().line, "the icon '" + icon->name + "' has " + std::to_string(rows) +
                                      " rows; its height is " + std::to_string(icon->height));
    }

    // "c" = colour, ...; '.' is kept for the transparent pixel.
    void parsePalette(Palette *palette) {
        // At least one entry is required; each comma promises another.
        do {
            const ScriptToken &ch = take();
            if (ch.kind != ScriptToken::Kind::String || ch.text.size() != 1)
                failAt(ch, "a palette character in quotes, such as \"k\"");
            if (ch.text[0] == '.') fail(ch.line, "'.' is the transparent pixel and has no colour");
            if (!acceptPunct('=')) failAt(peek(), "'=' after the palette character");
            // A plain char may be negative for bytes from 0x80 up; the cast keeps the index within
            // 0 to 255.
            uint8_t index = static_cast<uint8_t>(ch.text[0]);
            palette->colour[index] = static_cast<uint32_t>(parseValue("the colour", 0, 0xFFFFFF));
            palette->known[index] = true;
        } while (acceptPunct(','));
    }

    // Row number `row` of the icon, exactly as wide as the icon, of
    // characters the palette knows.
    void addPixelRow(IconTemplate *icon, const ScriptToken &tok, int row, const Palette &palette) {
        // The row number and width are checked before anything is stored, so the pixel lists
        // cannot outgrow width * height.
        if (row > icon->height)
            fail(tok.line,
                 "the icon has more rows than its height of " + std::to_string(icon->height));
        if (static_cast<int>(tok.text.size()) != icon->width)
            fail(tok.line, "row " + std::to_string(row) + " has " +
                               std::to_string(tok.text.size()) + " pixels; the icon is " +
                               std::to_string(icon->width) + " wide");
        for (char ch : tok.text) {
            uint8_t index = static_cast<uint8_t>(ch);
            // '.' needs no palette entry, and parsePalette refuses to give it one.
            bool clear = ch == '.';
            if (!clear && !palette.known[index])
                fail(tok.line, std::string("row ") + std::to_string(row) + " uses '" + ch +
                                   "', which no PALETTE statement gives a colour");
            // The 0 only fills the place of a transparent pixel. Both lists must grow together,
            // since DrawIconImage uses one index, row * width + col, for the two.
            icon->pixels.push_back(clear ? 0 : palette.colour[index]);
            icon->transparent.push_back(clear);
        }
    }

    // ---- the directives

    // A directive and what follows it stand on one line, as in C.
    const ScriptToken &takeOnLine(int line, const std::string &expected) {
        if (peek().line != line)
            fail(line, "expected " + expected + " on the line of the '#', found " +
                           DescribeToken(peek()));
        return take();
    }

    void parseDirective(bool inHeader) {
        const int line = take().line;
        const ScriptToken &word = takeOnLine(line, "define, include or pragma");
        if (word.kind != ScriptToken::Kind::Name)
            failAt(word, "define, include or pragma after '#'");
        if (word.text == "define") {
            const ScriptToken &name = takeOnLine(line, "the name to define");
            if (name.kind != ScriptToken::Kind::Name) failAt(name, "the name to define");
            // Line ends are not tokens, so without this check a #define lacking a value would take
            // its value from the next line.
            if (peek().line != line) fail(line, "#define " + name.text + " has no value");
            // The range spans both signed and unsigned 32-bit values, so -1 and 0xFFFFFFFF are
            // both accepted.
            int64_t value = parseValue("the value of " + name.text, -0x80000000LL, 0xFFFFFFFFLL);
            // The check above covers only where the value starts. An expression such as `1 +`
            // continued on the next line is caught here, by its last token.
            if (previous().line != line)
                fail(previous().line, "the value of " + name.text + " runs past its line");
            // The name is defined only after its value has been read, so a definition cannot use
            // itself.
            define(name, value);
        } else if (word.text == "include") {
            const ScriptToken &file = takeOnLine(line, "the header's name");
            if (file.kind != ScriptToken::Kind::String)
                failAt(file, "the header's name in double quotes");
            // Inclusion is one level deep, which also rules out headers that include each other in
            // a circle.
            if (inHeader) fail(line, "a header cannot include another");
            readHeader(file);
        } else if (word.text == "pragma" && peek().line == line && peek().text == "once" &&
                   peek().kind == ScriptToken::Kind::Name) {
            take();  // a header's definitions may be read twice: they agree
        } else {
            fail(line,
                 "unknown directive '#" + word.text + "' (known: #define, #include, #pragma once)");
        }
    }

    // Reads the header a script includes; its errors are told at the
    // #include, with their line in the header.
    void readHeader(const ScriptToken &file) {
        // A missing lookup function and an unknown header end in the same error.
        const char *text = headers_ ? headers_(file.text.c_str()) : nullptr;
        if (!text) fail(file.line, "there is no header \"" + file.text + "\" to include");
        std::vector<ScriptToken> tokens;
        int line = 0;
        std::string why;
        // The header is split into tokens of its own, so `line` counts within the header and not
        // within the script.
        if (!TokenizeScript(text, &tokens, &line, &why)) failInHeader(file, line, why);
        try {
            // The inner parser shares this one's definitions, which is how the header's names
            // reach the rest of the script. It gets no header lookup, as a header includes
            // nothing.
            Parser(tokens, definitions(), nullptr).parseHeader();
        } catch (const ScriptError &e) {
            // Told again from here, because e.line is a line of the header and would be misleading
            // as a line of the script.
            failInHeader(file, e.line, e.message);
        }
    }

    [[noreturn]] void failInHeader(const ScriptToken &file, int line, const std::string &why) {
        fail(file.line, "in \"" + file.text + "\", line " + std::to_string(line) + ": " + why);
    }

    // ---- the script and resource names

    void parseResource(ResourceSet *out) {
        // Reads a name, a type and the body. A number is a name too: 7 becomes "#7", the form in
        // which ResourceNameOf asks for it.
        const ScriptToken &nameTok = take();
        std::string name;
        if (nameTok.kind == ScriptToken::Kind::Name || nameTok.kind == ScriptToken::Kind::String)
            name = nameTok.text;
        else if (nameTok.kind == ScriptToken::Kind::Number)
            name = "#" + std::to_string(nameTok.number);
        else
            failAt(nameTok, "the name of a resource");
        if (name.empty()) fail(nameTok.line, "a resource's name cannot be empty");
        const ScriptToken &type = take();
        // A type in quotes or a number becomes "", which matches none of the kinds and fails
        // below.
        std::string kind = UpperCase(type.kind == ScriptToken::Kind::Name ? type.text : "");
        if (kind != "MENU" && kind != "ACCELERATORS" && kind != "DIALOG" && kind != "ICON")
            failAt(type, "MENU, ACCELERATORS, DIALOG or ICON after the name '" + name + "'");
        // The kind is part of the key, so a MENU and an ICON may share a name, while the menus
        // "Main" and "MAIN" clash. This covers one script only; across scripts the registry lets
        // the later one replace the earlier.
        if (!seen_.insert(kind + ":" + LowerCase(name)).second)
            fail(nameTok.line, "a second " + LowerCase(kind) + " resource named '" + name + "'");
        if (kind == "MENU") {
            MenuTemplate m;
            m.name = name;
            parseMenuItems(&m.items, 0, "'" + name + "'");
            // Pushed only once the body has parsed; the other kinds do the same.
            out->menus.push_back(std::move(m));
        } else if (kind == "ACCELERATORS") {
            AcceleratorTemplate a;
            a.name = name;
            parseAccelerators(&a);
            out->accelerators.push_back(std::move(a));
        } else if (kind == "DIALOG") {
            DialogTemplate d;
            d.name = name;
            parseDialog(&d);
            out->dialogs.push_back(std::move(d));
        } else {
            IconTemplate icon;
            icon.name = name;
            parseIcon(&icon);
            out->icons.push_back(std::move(icon));
        }
    }

    std::set<std::string> seen_;  // "TYPE:lower-case name" of every resource so far
    ScriptHeaderLookup headers_;
};

}  // namespace

// Splits the script into tokens, then parses them. On failure *out is left empty and the reason,
// with its line, goes to error, which may be null; on success error is not touched.
bool ParseResourceScript(const std::string &script, ResourceSet *out, std::string *error,
                         ScriptHeaderLookup headers) {
    *out = ResourceSet();
    std::vector<ScriptToken> tokens;
    int line = 0;
    std::string why;
    if (!TokenizeScript(script, &tokens, &line, &why)) {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    // Filled apart from *out, so that resources read before an error do not reach the caller.
    ResourceSet set;
    try {
        // Lives for this one call: names defined in one script are unknown in the next, which must
        // define or include them itself.
        ScriptDefinitions defined;
        Parser(tokens, &defined, headers).parseScript(&set);
    } catch (const ScriptError &e) {
        if (error) *error = "line " + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    *out = std::move(set);
    return true;
}

// Tells a number carried in the pointer from a real string by its value: 7 gives "#7", null gives
// an empty name, and anything above 0xFFFF is read as text. The string "#7" therefore names the
// same resource as the number 7.
std::string ResourceNameOf(const char *name) {
    uintptr_t value = reinterpret_cast<uintptr_t>(name);
    if (value == 0) return "";
    if (value <= 0xFFFF) return "#" + std::to_string(value);
    return name;
}

}  // namespace win
