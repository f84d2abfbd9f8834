// SPDX-License-Identifier: MIT
#include "core/resources/ScriptReader.h"

#include <cctype>

#include "core/resources/ScriptConstants.h"

namespace win {
namespace {

// Gives a script parser its view of the token list: a position that moves forward, tests and
// demands for the next token, and a small recursive evaluator for numbers and styles. A failed
// demand throws ScriptError, so code after it can rely on the token having been there. Evaluation
// gathers set and cleared bits separately, and the public-facing parse functions then check the
// range and narrow the type. Names are resolved against the platform's constants first and the
// script's definitions second.
const int kMaxExpressionDepth = 16;

}  // namespace

std::string UpperCase(const std::string &s) {
    std::string r = s;
    for (char &c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string LowerCase(const std::string &s) {
    std::string r = s;
    for (char &c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// ---- tokens

const ScriptToken &ScriptReader::peek(size_t ahead) const {
    size_t i = pos_ + ahead;
    // Looking too far ahead gives the End token again, so a statement cut short is reported
    // instead of read out of bounds. The list must not be empty, which a successful TokenizeScript
    // ensures.
    return i < t_.size() ? t_[i] : t_.back();
}

const ScriptToken &ScriptReader::take() {
    // Refers into the token list, not to the position, so it stays valid after pos_ moves on.
    const ScriptToken &tok = peek();
    if (pos_ < t_.size() - 1) ++pos_;  // the final End token stays
    return tok;
}

const ScriptToken &ScriptReader::previous() const {
    return t_[pos_ > 0 ? pos_ - 1 : 0];
}

void ScriptReader::fail(int line, const std::string &message) const {
    throw ScriptError{line, message};
}

void ScriptReader::failAt(const ScriptToken &tok, const std::string &expected) const {
    fail(tok.line, "expected " + expected + ", found " + DescribeToken(tok));
}

bool ScriptReader::isKeyword(const ScriptToken &tok, const char *keyword) {
    // Only the token is converted, so keyword must be passed in upper case.
    return tok.kind == ScriptToken::Kind::Name && UpperCase(tok.text) == keyword;
}

bool ScriptReader::isPunct(const ScriptToken &tok, char c) {
    return tok.kind == ScriptToken::Kind::Punct && tok.text[0] == c;
}

bool ScriptReader::acceptPunct(char c) {
    if (!isPunct(peek(), c)) return false;
    take();
    return true;
}

void ScriptReader::expectComma(const std::string &after) {
    if (!acceptPunct(',')) failAt(peek(), "',' after " + after);
}

void ScriptReader::openBlock(const std::string &what) {
    if (isKeyword(peek(), "BEGIN") || isPunct(peek(), '{')) {
        take();
        return;
    }
    failAt(peek(), "BEGIN (or '{') to open " + what);
}

// False takes nothing: the next token belongs to the block's contents and is left for the caller.
bool ScriptReader::closesBlock(const std::string &what) {
    const ScriptToken &tok = peek();
    if (isKeyword(tok, "END") || isPunct(tok, '}')) {
        take();
        return true;
    }
    if (tok.kind == ScriptToken::Kind::End) fail(tok.line, what + " is not closed: END is missing");
    return false;
}

std::string ScriptReader::expectString(const std::string &what) {
    if (peek().kind != ScriptToken::Kind::String) failAt(peek(), what + " in double quotes");
    return take().text;
}

// ---- values and style expressions

// term := '-' term | number | constant | '(' expression ')' | NOT term
void ScriptReader::parseTerm(StyleBits *bits, bool allowNot, int depth) {
    // Each '(', '-' and NOT adds one level. Sixteen nested parentheses are accepted and a
    // seventeenth is refused, which bounds the recursion whatever the script holds.
    if (depth > kMaxExpressionDepth) fail(peek().line, "the expression is nested too deeply");
    const ScriptToken &tok = take();
    if (isKeyword(tok, "NOT")) {
        if (!allowNot) fail(tok.line, "NOT belongs in a style, not in a number");
        StyleBits inner;
        parseTerm(&inner, false, depth + 1);
        // The bits are only noted here and removed in parseStyle, so a NOT works the same before
        // or after the term that sets them.
        bits->cleared |= inner.set;
        return;
    }
    if (isPunct(tok, '-')) {
        StyleBits inner;
        parseTerm(&inner, false, depth + 1);
        // Negation covers one term and the result is joined by OR, not added: 4 | -1 is -1.
        bits->set |= -inner.set;
        return;
    }
    if (isPunct(tok, '(')) {
        StyleBits inner = parseExpression(allowNot, depth + 1);
        if (!acceptPunct(')'))
            failAt(peek(), "')' to close the '(' on line " + std::to_string(tok.line));
        bits->set |= inner.set;
        bits->cleared |= inner.cleared;
        return;
    }
    if (tok.kind == ScriptToken::Kind::Number) {
        bits->set |= tok.number;
        return;
    }
    if (tok.kind == ScriptToken::Kind::Name) {
        int64_t value;
        // define refuses platform names, so this order never hides a script's definition.
        if (!LookUpScriptConstant(tok.text, &value)) {
            auto defined = defined_.find(tok.text);
            if (defined == defined_.end()) fail(tok.line, "unknown constant '" + tok.text + "'");
            value = defined->second;
        }
        bits->set |= value;
        return;
    }
    failAt(tok, "a number or a constant name");
}

// expression := term { '|' term }
ScriptReader::StyleBits ScriptReader::parseExpression(bool allowNot, int depth) {
    StyleBits bits;
    parseTerm(&bits, allowNot, depth);
    while (acceptPunct('|')) parseTerm(&bits, allowNot, depth);
    return bits;
}

int64_t ScriptReader::parseValue(const std::string &what, int64_t minimum, int64_t maximum) {
    // Noted before parsing, since the next token may stand on a later line once the expression is
    // taken.
    int line = peek().line;
    int64_t v = parseExpression(false).set;
    if (v < minimum || v > maximum)
        fail(line, what + " " + std::to_string(v) + " is out of range (" + std::to_string(minimum) +
                       " to " + std::to_string(maximum) + ")");
    return v;
}

SHORT ScriptReader::parseShort(const std::string &what) {
    return static_cast<SHORT>(parseValue(what, -32768, 32767));
}

DWORD ScriptReader::parseStyle(DWORD defaults) {
    int line = peek().line;
    StyleBits bits = parseExpression(true);
    // Negative values down to -0x80000000 are let through and wrap in the cast below, so -1
    // becomes 0xFFFFFFFF.
    if (bits.set < -0x80000000LL || bits.set > 0xFFFFFFFFLL)
        fail(line, "the style does not fit in 32 bits");
    // Clearing comes last so that NOT also reaches the defaults: with WS_CHILD | WS_VISIBLE
    // (0x50000000), WS_TABSTOP | NOT WS_VISIBLE gives 0x50010000 and then 0x40010000.
    return static_cast<DWORD>((defaults | bits.set) & ~bits.cleared);
}

void ScriptReader::define(const ScriptToken &name, int64_t value) {
    int64_t known;
    if (LookUpScriptConstant(name.text, &known))
        fail(name.line, "'" + name.text + "' is a constant of the platform and cannot be defined");
    // emplace keeps an existing entry, so a repeated definition is compared with the first value
    // and never overwrites it.
    auto [it, added] = defined_.emplace(name.text, value);
    if (!added && it->second != value)
        fail(name.line, "'" + name.text + "' is defined as " + std::to_string(it->second) +
                            " already, here as " + std::to_string(value));
}

}  // namespace win
