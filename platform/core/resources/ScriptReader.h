// SPDX-License-Identifier: MIT
// Reading the tokens of a resource script: looking ahead, taking, the
// block words, and the values and style expressions the statements hold.
// Errors are thrown as ScriptError, with their line; ParseResourceScript
// catches them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/resources/ScriptLexer.h"
#include "win/types.h"

namespace win {

struct ScriptError {
    int line;
    std::string message;
};

// The names a script and the headers it includes give values with
// #define, shared by every reader of that script.
using ScriptDefinitions = std::map<std::string, int64_t>;

class ScriptReader {
public:
    ScriptReader(const std::vector<ScriptToken> &tokens, ScriptDefinitions *defined)
        : t_(tokens), defined_(*defined) {}

protected:
    // ---- tokens
    const ScriptToken &peek(size_t ahead = 0) const;
    const ScriptToken &take();
    const ScriptToken &previous() const;  // the token taken last
    [[noreturn]] void fail(int line, const std::string &message) const;
    // "expected <expected>, found <the token>"
    [[noreturn]] void failAt(const ScriptToken &tok, const std::string &expected) const;

    static bool isKeyword(const ScriptToken &tok, const char *keyword);  // any case
    static bool isPunct(const ScriptToken &tok, char c);
    bool acceptPunct(char c);
    void expectComma(const std::string &after);
    void openBlock(const std::string &what);  // BEGIN or {
    // True (and taken) at END or '}'; an error at the end of the script.
    bool closesBlock(const std::string &what);
    std::string expectString(const std::string &what);

    // ---- values and style expressions
    // A number expression in [minimum, maximum]; what names it in errors.
    int64_t parseValue(const std::string &what, int64_t minimum, int64_t maximum);
    SHORT parseShort(const std::string &what);
    // A style expression over the bits a statement adds by itself.
    DWORD parseStyle(DWORD defaults);
    // Gives a name its value for the rest of the script: not a platform
    // constant's name, and a second definition only with the same value.
    void define(const ScriptToken &name, int64_t value);
    ScriptDefinitions *definitions() const { return &defined_; }

private:
    // The bits an expression sets and the bits its NOT terms take away.
    struct StyleBits {
        int64_t set = 0;
        int64_t cleared = 0;
    };
    void parseTerm(StyleBits *bits, bool allowNot, int depth);
    StyleBits parseExpression(bool allowNot, int depth = 0);

    const std::vector<ScriptToken> &t_;
    size_t pos_ = 0;
    ScriptDefinitions &defined_;
};

std::string UpperCase(const std::string &s);
std::string LowerCase(const std::string &s);

}  // namespace win
