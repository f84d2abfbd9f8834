// SPDX-License-Identifier: MIT
// DlgDirList and DlgDirSelect: a dialog's list box and static text over
// the directory listing (core/files/DirectoryListing.h).
//
// DlgDirList(dialog, path text, listBox, static, attributes) moves into the
// directory the path text names, fills the list box (0: none) with the entries
// the listing gives, in its order, shows the current directory in the
// static (0: none; a path wider than the static shows its end after
// "...") and leaves the bare pattern in path text, which is never longer than
// what it held. A path text that cannot be listed gives 0 and changes nothing.
//
// DlgDirSelect(dialog, out, listBox) copies the selected entry into out:
// a file's name, or for a directory, "[..]" or a pseudo-drive the path to
// move there followed by "/" (the result is then nonzero). The path can
// be as long as the file system's paths: out must hold OFS_MAXPATHNAME
// bytes. Without a selection out is left as it was and the result is 0.
#include <cstring>
#include <string>

#include "core/System.h"
#include "core/files/DirectoryListing.h"
#include "core/text/SystemFont.h"
#include "win/win.h"

namespace {

// The path as it fits in the static: its end, from a '/' where one is
// near, after "...".
std::string FitPath(HWND label, const std::string &path) {
    win::WindowManager &wm = win::Sys().windows;
    size_t columns = static_cast<size_t>(wm.clientRect(wm.get(label)).width() /
                                         win::SystemFont::Get().cellWidth());
    if (path.size() <= columns || columns <= 3) return path;
    std::string tail = path.substr(path.size() - (columns - 3));
    size_t slash = tail.find('/');
    if (slash != std::string::npos && slash > 0) tail.erase(0, slash);
    return "..." + tail;
}

}  // namespace

SHORT DlgDirList(HWND dialog, LPSTR pathPattern, SHORT listBoxId, SHORT staticId, WORD attributes) {
    if (!IsWindow(dialog) || !pathPattern) return 0;
    HWND list = listBoxId ? GetDlgItem(dialog, listBoxId) : 0;
    HWND label = staticId ? GetDlgItem(dialog, staticId) : 0;
    if ((listBoxId && !list) || (staticId && !label)) return 0;
    std::string pathText = pathPattern;
    win::DirectoryListing listing;
    if (!win::ListDirectory(pathText, attributes, listing)) return 0;
    if (list) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        // Appended, not sorted in: the listing's order (files, then
        // directories, then drives) is the one to show.
        for (const std::string &entry : listing.entries)
            SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                        PointerToLParam(entry.c_str()));
    }
    if (label) SetWindowText(label, FitPath(label, listing.currentDirectory).c_str());
    std::memcpy(pathPattern, pathText.c_str(), pathText.size() + 1);
    return 1;
}

BOOL DlgDirSelect(HWND dialog, LPSTR out, SHORT listBoxId) {
    HWND list = GetDlgItem(dialog, listBoxId);
    if (!list || !out) return FALSE;
    LONG selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return FALSE;
    LONG length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length == LB_ERR) return FALSE;
    std::string entry(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(selected), PointerToLParam(entry.data()));
    entry.resize(static_cast<size_t>(length));
    std::string text;
    bool directory = win::DecodeListEntry(entry, text);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return directory ? TRUE : FALSE;
}
