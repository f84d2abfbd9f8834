// SPDX-License-Identifier: MIT
// Helpers for the tests of the clipboard and block commands: the
// clipboard's bytes as the program left them or as another program put
// them, numbered documents, and the keys of the block commands.
#pragma once
#include <string>
#include <vector>

#include "editor/editing/EditingTestSupport.h"

namespace block_test {

// Every byte of the clipboard's CF_TEXT block, as many as GlobalSize gives;
// "<no text>" when the clipboard holds none.
std::string ClipboardBytes();
// Puts exactly these bytes on the clipboard as its CF_TEXT block (no NUL
// is added), as another program could.
void PutClipboardBytes(const std::string &bytes);
// "line 0", "line 1", ...
std::vector<std::string> Numbered(int n);
// The CF_TEXT the editor makes of these lines: each with CR LF, one NUL.
std::string CfText(const std::vector<std::string> &lines);

// The keys of marking and of the block commands, pressed in order.
enum Key { kShiftUp, kShiftDown, kUp, kDown, kCut, kCopy, kPaste, kMove, kDuplicate, kDeselect };
void Press(Key key);
void Press(const std::vector<Key> &keys);

}  // namespace block_test
