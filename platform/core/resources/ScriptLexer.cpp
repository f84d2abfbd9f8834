// SPDX-License-Identifier: MIT
#include "core/resources/ScriptLexer.h"

#include <cctype>

#include "core/text/Windows1252.h"

namespace win {
namespace {

// Cuts a script's bytes into tokens in one pass from front to back. The main loop alternates
// between skipping blanks and comments and reading one token, whose first character decides its
// kind. Position and line count are shared by these steps, so a step that moves past a line break
// has to count it. A step that fails stores its line and reason and returns false, which ends the
// pass; a successful pass ends with an End token, and ScriptReader depends on that token being
// there.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Serves decimal numbers as well: a letter digit gives 10 to 15, which number() rejects when the
// base is 10. -1 marks a character that is a digit in neither base.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    explicit Lexer(const std::string &s) : s_(s) {}

    // errorLine and error are written only on failure; the tokens read before the error then
    // remain in the list.
    bool run(std::vector<ScriptToken> *tokens, int *errorLine, std::string *error) {
        for (;;) {
            if (!skipBlanksAndComments()) break;
            // Tested after the skipping, so an empty script or one of nothing but comments still
            // yields its End token, on the line reached by then.
            if (pos_ >= s_.size()) {
                ScriptToken end;
                end.line = line_;
                tokens->push_back(end);
                return true;
            }
            ScriptToken t;
            t.line = line_;
            if (!next(&t)) break;
            tokens->push_back(std::move(t));
        }
        *errorLine = errorLine_;
        *error = error_;
        return false;
    }

private:
    bool fail(int line, std::string why) {
        errorLine_ = line;
        error_ = std::move(why);
        return false;
    }

    bool skipBlanksAndComments() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && peek(1) == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else if (c == '/' && peek(1) == '*') {
                // Kept for the error message: when a comment is never closed, line_ has already
                // run on to the end of the script.
                int start = line_;
                // Both opening characters are passed at once, so the opening star cannot also
                // serve as the closing one. Comments do not nest; the first closing mark ends the
                // comment.
                pos_ += 2;
                for (;;) {
                    if (pos_ >= s_.size())
                        return fail(start, "a comment opened with /* is never closed");
                    if (s_[pos_] == '*' && peek(1) == '/') break;
                    if (s_[pos_] == '\n') ++line_;
                    ++pos_;
                }
                pos_ += 2;
            } else {
                return true;
            }
        }
        return true;
    }

    // Past the end this gives NUL, which is neither a comment mark nor a hexadecimal digit, so
    // callers need no bounds check of their own.
    char peek(size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

    bool next(ScriptToken *t) {
        char c = s_[pos_];
        if (IsNameStart(c)) {
            size_t start = pos_;
            while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
            t->kind = ScriptToken::Kind::Name;
            t->text = s_.substr(start, pos_ - start);
            return true;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return number(t);
        if (c == '"') return string(t);
        // A std::string made from the literal leaves out its terminating NUL, so a NUL byte in the
        // script is reported as unexpected. The minus sign is a token of its own: -1 arrives as
        // two tokens, and parseTerm applies the sign.
        if (std::string(",|(){}=-#").find(c) != std::string::npos) {
            t->kind = ScriptToken::Kind::Punct;
            t->text = std::string(1, c);
            ++pos_;
            return true;
        }
        std::string shown = std::isprint(static_cast<unsigned char>(c))
                                ? "'" + std::string(1, c) + "'"
                                : "byte " + std::to_string(static_cast<unsigned char>(c));
        return fail(line_, "unexpected character " + shown);
    }

    bool number(ScriptToken *t) {
        size_t start = pos_;
        int base = 10;
        if (s_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
        }
        uint64_t value = 0;
        size_t digits = 0;
        // Runs over name characters, not just digits, so that 12ab is an error and not the number
        // 12 followed by a name. The message quotes the text up to the first bad character, here
        // 12a.
        while (pos_ < s_.size() && IsNameChar(s_[pos_])) {
            int d = HexValue(s_[pos_]);
            if (d < 0 || d >= base)
                return fail(line_, "malformed number '" + s_.substr(start, pos_ + 1 - start) + "'");
            value = value * base + d;
            // Tested after each digit, so value is at most 0xFFFFFFFF before the next
            // multiplication and the 64-bit product cannot overflow. 4294967295 passes, 4294967296
            // fails.
            if (value > 0xFFFFFFFFull)
                return fail(line_, "the number '" + s_.substr(start, pos_ + 1 - start) +
                                       "...' does not fit in 32 bits");
            ++digits;
            ++pos_;
        }
        // Reached only after 0x, because a decimal number starts at a digit that the loop has
        // counted.
        if (digits == 0) return fail(line_, "'0x' must be followed by hexadecimal digits");
        t->kind = ScriptToken::Kind::Number;
        t->number = static_cast<int64_t>(value);
        t->text = s_.substr(start, pos_ - start);
        return true;
    }

    // A string's raw bytes are UTF-8 (ASCII in practice) and become ANSI;
    // escapes give ANSI bytes directly.
    bool string(ScriptToken *t) {
        int start = line_;
        ++pos_;
        std::string out, raw;
        // Plain bytes gather in raw and are converted together, since one character may take
        // several UTF-8 bytes: é is C3 A9 in the script and the single byte E9 in the token.
        auto flush = [&] {
            out += Utf8ToAnsi(raw);
            raw.clear();
        };
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == '\n')
                return fail(start, "a string is not closed before the end of its line");
            char c = s_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                raw += c;
                continue;
            }
            // Text before the escape goes out first to keep the order. The escape's byte then
            // bypasses raw, because \xE9 is an ANSI byte already and would not be valid UTF-8 by
            // itself.
            flush();
            // A backslash as the script's last byte gives NUL here and ends in the default case as
            // an unknown escape.
            char e = pos_ < s_.size() ? s_[pos_++] : '\0';
            switch (e) {
                case 't':
                    out += '\t';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '"':
                    out += '"';
                    break;
                case 'x': {
                    int hi = HexValue(peek(0)), lo = HexValue(peek(1));
                    if (hi < 0 || lo < 0)
                        return fail(line_, "\\x must be followed by two hexadecimal digits");
                    pos_ += 2;
                    // \x41 gives 4 * 16 + 1 = 65, the letter A.
                    out += static_cast<char>(hi * 16 + lo);
                    break;
                }
                default:
                    return fail(line_,
                                std::string("unknown escape '\\") +
                                    (std::isprint(static_cast<unsigned char>(e)) ? std::string(1, e)
                                                                                 : "?") +
                                    "' in a string (known: \\t \\n \\\\ \\\" \\xNN)");
            }
        }
        flush();
        t->kind = ScriptToken::Kind::String;
        t->text = std::move(out);
        return true;
    }

    // A reference, so the script must outlive the Lexer; the temporary in TokenizeScript meets
    // this.
    const std::string &s_;
    size_t pos_ = 0;
    int line_ = 1;
    int errorLine_ = 0;
    std::string error_;
};

}  // namespace

bool TokenizeScript(const std::string &script, std::vector<ScriptToken> *tokens, int *errorLine,
                    std::string *error) {
    tokens->clear();
    return Lexer(script).run(tokens, errorLine, error);
}

std::string DescribeToken(const ScriptToken &t) {
    switch (t.kind) {
        case ScriptToken::Kind::Name:
            return "'" + t.text + "'";
        case ScriptToken::Kind::Number:
            return "the number " + t.text;
        case ScriptToken::Kind::String: {
            // Shortened before tabs are spelled out, so the limit counts bytes of the string
            // itself and a \t in the message is never cut in half.
            std::string shown = t.text.size() > 24 ? t.text.substr(0, 24) + "..." : t.text;
            std::string escaped;
            for (char c : shown) escaped += c == '\t' ? std::string("\\t") : std::string(1, c);
            return "the string \"" + escaped + "\"";
        }
        case ScriptToken::Kind::Punct:
            return "'" + t.text + "'";
        case ScriptToken::Kind::End:
            return "the end of the script";
    }
    return "?";
}

}  // namespace win
