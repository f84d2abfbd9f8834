// SPDX-License-Identifier: MIT
// The icons the program has loaded, named by handles, and the icons the
// system provides (IDI_APPLICATION). An icon is loaded once: a second
// LoadIcon of the name returns the same handle.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/draw/Canvas.h"
#include "core/resources/Resources.h"

namespace win {

class IconTable {
public:
    HICON load(const IconTemplate &t);
    // A system icon by its number (32512 for IDI_APPLICATION), or 0.
    HICON system(WORD number);
    const IconTemplate *find(HICON h) const;
    void clear();

private:
    HICON add(const std::string &key, const IconTemplate &t);

    std::vector<IconTemplate> icons_;     // handle = index + 1
    std::map<std::string, HICON> byKey_;  // "program:<lower-case name>" or "system:<number>"
};

// The picture of an icon handle (LoadIcon), or nullptr.
const IconTemplate *IconImage(HICON icon);
// Draws an icon with its top left corner at (x, y); its transparent
// pixels leave what lies below.
void DrawIconImage(Canvas &c, int x, int y, const IconTemplate &icon);

}  // namespace win
