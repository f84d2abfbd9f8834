// SPDX-License-Identifier: MIT
// The tokens of a resource script: names, numbers, strings and the
// punctuation , | ( ) { } = - #, each with the line it stands on. The
// lexical rules are described in ResourceScript.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace win {

struct ScriptToken {
    enum class Kind { Name, Number, String, Punct, End };
    Kind kind = Kind::End;
    std::string text;  // a name as written, a string's bytes (ANSI), the punctuation mark
    int64_t number = 0;
    int line = 1;
};

// Splits a script into tokens, ending with one token of kind End. False,
// with the line and the reason, for text that is no token.
bool TokenizeScript(const std::string &script, std::vector<ScriptToken> *tokens, int *errorLine,
                    std::string *error);

// How a token is named in an error message: the name, "the number 12",
// the string "...", "','" or "the end of the script".
std::string DescribeToken(const ScriptToken &token);

}  // namespace win
