// SPDX-License-Identifier: MIT
#include "core/window/WindowManager.h"

#include <algorithm>
#include <cctype>

#include "core/Invariant.h"
#include "core/menu/MenuBar.h"
#include "core/text/SystemFont.h"
#include "win/constants.h"

namespace win {
namespace {

// Windows live in a vector of slots indexed by handle, while the tree, the stacking order, focus
// and capture refer to them by handle. create fills a slot and joins the window to its parent's
// children or the top-level list; unlink reverses both. Geometry rests on layout, which cuts a
// window's rectangle into its parts; the origin functions, clientClip and windowFromPoint combine
// its results along the chain of parents. Class names pass through Lower both when stored and when
// looked up, so their case does not matter.
std::string Lower(const std::string &s) {
    std::string r = s;
    for (char &c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Subtracts b from a, adding the up to four pieces that remain to out.
void Subtract(const PixelRect &a, const PixelRect &b, std::vector<PixelRect> &out) {
    PixelRect i = a.intersect(b);
    if (i.empty()) {
        out.push_back(a);
        return;
    }
    // The strips above and below take a's full width and the side pieces only the height between,
    // so no pieces overlap. Taking {2,3,5,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10},
    // {0,3,2,6} and {5,3,10,6}.
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

}  // namespace

int CaptionBarHeight() {
    return SystemFont::Get().cellHeight() + 3;
}

ATOM WindowManager::registerClass(const WindowClass &cls) {
    std::string key = Lower(cls.name);
    auto &kind = cls.builtIn ? builtInClasses_ : classes_;
    if (kind.count(key) || nextAtom_ == 0) return 0;  // 0: every atom was given out
    // The registry owns this copy and windows keep a bare pointer to it, so an entry must outlive
    // the windows of its class.
    kind[key] = std::make_unique<WindowClass>(cls);
    ATOM atom = nextAtom_;
    // After 0xFFFF the number wraps to 0, which blocks further registration until clear. From
    // 0xC000 up that allows 16384 classes, built-in ones included.
    nextAtom_ = static_cast<ATOM>(nextAtom_ + 1);
    return atom;
}

bool WindowManager::registerBuiltIn(const char *name, WNDPROCFN proc, WORD style, HCURSOR cursor,
                                    HBRUSH background) {
    WindowClass cls;
    cls.name = name;
    cls.style = style;
    cls.proc = proc;
    cls.cursor = cursor;
    cls.background = background;
    cls.builtIn = true;
    return registerClass(cls) != 0;
}

const WindowClass *WindowManager::findClass(const std::string &name) const {
    auto it = classes_.find(Lower(name));
    return it == classes_.end() ? findBuiltInClass(name) : it->second.get();
}

const WindowClass *WindowManager::findBuiltInClass(const std::string &name) const {
    auto it = builtInClasses_.find(Lower(name));
    return it == builtInClasses_.end() ? nullptr : it->second.get();
}

Window *WindowManager::create(const WindowClass &cls, const std::string &text, DWORD style,
                              PixelRect rect, HWND parentOrOwner, WORD id) {
    if (parentOrOwner && !CORE_CHECK(find(parentOrOwner))) return nullptr;  // the caller checked
    HWND h = handles_.acquire();
    if (!h) return nullptr;
    // Everything that allocates comes before the window joins any list, so
    // that memory running out leaves no trace of it.
    std::unique_ptr<Window> w;
    // The reference stays good when slots_ grows below: resizing moves the owning pointers, not
    // the Window objects that hold the children. A child needs a non-zero parent here.
    std::vector<HWND> &siblings =
        (style & WS_CHILD) ? get(parentOrOwner).children : topLevels_;
    try {
        if (slots_.size() < handles_.end()) slots_.resize(handles_.end());  // slot 0 stays "none"
        w = std::make_unique<Window>();
        w->text = text;
        if (!(style & WS_CHILD))
            w->surface = std::make_unique<Framebuffer>(std::max(rect.width(), 1),
                                                       std::max(rect.height(), 1));
        if (style & WS_VSCROLL) w->verticalBar = std::make_unique<ScrollBarState>();
        // Room is reserved now so that the push_back after the try block cannot throw.
        siblings.reserve(siblings.size() + 1);
    } catch (const std::bad_alloc &) {
        // The handle is the one thing to give back, as no list knows the window yet.
        handles_.release(h);
        return nullptr;
    }
    w->handle = h;
    w->windowClass = &cls;
    w->style = style;
    w->id = id;
    w->rect = rect;
    if (w->isChild())
        w->parent = parentOrOwner;
    else
        w->owner = parentOrOwner;
    siblings.push_back(h);
    slots_[h] = std::move(w);
    ++live_;
    return slots_[h].get();
}

void WindowManager::unlink(Window &w) {
    // Kept in a local because w itself is freed when its slot is reset below. Children are not
    // touched, so they have to be unlinked beforehand, as DestroyTree does.
    HWND h = w.handle;
    if (w.parent) {
        if (Window *parent = find(w.parent)) {
            auto &siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
        }
    } else {
        topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), h), topLevels_.end());
    }
    if (focus_ == h) focus_ = 0;
    if (capture_ == h) capture_ = 0;
    if (frame_ == h) frame_ = 0;
    slots_[h].reset();
    handles_.release(h);
    --live_;
}

Window *WindowManager::find(HWND h) const {
    // Slot 0 is never a window, and a freed slot holds null. The pointer returned stays valid
    // until the window is unlinked, even if slots_ grows.
    if (h == 0 || h >= slots_.size()) return nullptr;
    return slots_[h].get();
}

Window &WindowManager::get(HWND h) const {
    // What a release build hands out after the check has reported: a
    // window in no tree, made afresh each time, so nothing it is given
    // survives.
    static Window detached;
    if (Window *w = find(h); CORE_CHECK(w)) return *w;
    detached = Window();
    return detached;
}

void WindowManager::bringToTop(HWND h) {
    // The end of the list is the top of the stack. A child's handle is not in it, so the call then
    // does nothing.
    auto it = std::find(topLevels_.begin(), topLevels_.end(), h);
    if (it == topLevels_.end()) return;
    topLevels_.erase(it);
    topLevels_.push_back(h);
}

HWND WindowManager::topLevelOf(HWND h) const {
    const Window *w = find(h);
    while (w && w->parent) w = find(w->parent);
    return w ? w->handle : 0;
}

bool WindowManager::isDescendant(HWND ancestor, HWND h) const {
    // The walk starts at h itself, so a window counts as its own descendant. It follows parent and
    // not owner, so an owned popup is not a descendant of its owner.
    for (const Window *w = find(h); w; w = find(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

bool WindowManager::isShowing(HWND h) const {
    for (const Window *w = find(h); w; w = find(w->parent))
        if (!w->visible) return false;
    // An unknown handle skips the loop altogether and must still give false.
    return find(h) != nullptr;
}

bool WindowManager::isEnabledChain(HWND h) const {
    for (const Window *w = find(h); w; w = find(w->parent))
        if (!w->enabled) return false;
    return find(h) != nullptr;
}

// Parts are cut from the outside in: border, caption, menu bar, then scroll bar, and the client
// area is what remains. A 200 by 100 popup with a caption, DS_MODALFRAME, a scroll bar, no menu
// and a 16-pixel cell has border 4, caption {4,4,196,23}, bar {179,23,196,96} and client
// {4,23,179,96}.
NonClientLayout WindowManager::layout(const Window &w) const {
    NonClientLayout l;
    int width = w.rect.width(), height = w.rect.height();
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the comparison asks for both;
    // a plain test would accept either.
    bool caption = !w.isChild() && (w.style & WS_POPUP) && (w.style & WS_CAPTION) == WS_CAPTION;
    if (w.isChild()) {
        if (w.style & WS_BORDER) l.border = 1;
    } else if (caption) {
        l.border = (w.style & DS_MODALFRAME) ? kDialogFrame : 1;
    } else if (w.style & WS_DLGFRAME && !(w.style & WS_BORDER)) {
        l.border = kDialogFrame;
    } else if (w.style & (WS_BORDER | WS_DLGFRAME) && w.handle != frame_) {
        l.border = 1;
    }
    // The limits keep a tiny window from turning inside out: at width 5 and border 4 the right
    // edge is 4, not 1, which leaves an empty area.
    PixelRect inner{l.border, l.border, std::max(l.border, width - l.border),
                    std::max(l.border, height - l.border)};
    if (caption) {
        int bottom = std::min(inner.bottom, inner.top + CaptionBarHeight());
        l.caption = {inner.left, inner.top, inner.right, bottom};
        inner.top = bottom;
    }
    int menuHeight = (!w.isChild() && w.menu) ? MenuBarHeight(w.menu) : 0;
    if (menuHeight) {
        l.menuBar = {inner.left, inner.top, inner.right,
                     std::min(inner.bottom, inner.top + menuHeight)};
        inner.top = l.menuBar.bottom;
    }
    if (w.verticalBar) {
        int left = std::max(inner.left, inner.right - kScrollBarSize);
        l.verticalBar = {left, inner.top, inner.right, inner.bottom};
        inner.right = left;
    }
    l.client = inner;
    return l;
}

PixelRect WindowManager::clientRect(const Window &w) const {
    PixelRect c = layout(w).client;
    return {0, 0, c.width(), c.height()};
}

void WindowManager::surfaceOrigin(const Window &w, int *x, int *y) const {
    // Ends the recursion with clientSurfaceOrigin and sets both outputs, so callers need not
    // initialise them.
    if (!w.parent) {
        *x = 0;
        *y = 0;
        return;
    }
    // A child's position counts from the parent's client area, so that area's offset comes first,
    // level by level up to the top-level window.
    clientSurfaceOrigin(get(w.parent), x, y);
    *x += w.rect.left;
    *y += w.rect.top;
}

void WindowManager::clientSurfaceOrigin(const Window &w, int *x, int *y) const {
    surfaceOrigin(w, x, y);
    PixelRect c = layout(w).client;
    *x += c.left;
    *y += c.top;
}

void WindowManager::clientScreenOrigin(const Window &w, int *x, int *y) const {
    clientSurfaceOrigin(w, x, y);
    // Surface coordinates start at the top-level window's corner; adding its rectangle's position
    // makes them screen coordinates.
    const Window &top = get(topLevelOf(w.handle));
    *x += top.rect.left;
    *y += top.rect.top;
}

std::vector<PixelRect> WindowManager::clientClip(const Window &w, const PixelRect &area) const {
    int ox, oy;
    clientSurfaceOrigin(w, &ox, &oy);
    PixelRect visible = area.intersect(clientRect(w)).offset(ox, oy);
    // Clips to each ancestor in turn, in surface coordinates; the walk ends at the top-level
    // window, whose parent is 0.
    for (const Window *a = find(w.parent); a && !visible.empty(); a = find(a->parent)) {
        int ax, ay;
        clientSurfaceOrigin(*a, &ax, &ay);
        visible = visible.intersect(clientRect(*a).offset(ax, ay));
    }
    std::vector<PixelRect> pieces;
    if (visible.empty()) return pieces;
    pieces.push_back(visible);
    for (HWND c : w.children) {
        const Window &child = get(c);
        // A paintThrough child is not cut out, so the parent can draw beneath it.
        if (!child.visible || child.paintThrough) continue;
        PixelRect cr = child.rect.offset(ox, oy);
        std::vector<PixelRect> next;
        // Each child is cut from what the earlier ones left, so the pieces stay disjoint.
        for (const PixelRect &p : pieces) Subtract(p, cr, next);
        pieces.swap(next);
    }
    return pieces;
}

HWND WindowManager::childAt(const Window &parent, int x, int y) const {
    // Goes backwards because children are kept bottom first; where two overlap, the later one is
    // hit.
    for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
        const Window &c = get(*it);
        if (c.visible && c.rect.contains(x, y)) return c.handle;
    }
    return 0;
}

HWND WindowManager::windowFromPoint(int x, int y, bool *inClient) const {
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        const Window *w = find(*it);
        if (!w->visible || !w->rect.contains(x, y)) continue;
        int lx = x - w->rect.left, ly = y - w->rect.top;  // window coordinates
        for (;;) {
            PixelRect c = layout(*w).client;
            // On the border, caption, menu bar or scroll bar the search stops at this window, so
            // its children are not tried.
            if (!c.contains(lx, ly)) {
                *inClient = false;
                return w->handle;
            }
            HWND child = childAt(*w, lx - c.left, ly - c.top);
            if (!child) {
                *inClient = true;
                return w->handle;
            }
            const Window &cw = get(child);
            // Moves the point into the child's window coordinates: 50 with the client area at 4
            // and the child at 10 becomes 36.
            lx = lx - c.left - cw.rect.left;
            ly = ly - c.top - cw.rect.top;
            w = &cw;
        }
    }
    *inClient = false;
    return 0;
}

std::vector<HWND> WindowManager::allWindows() const {
    std::vector<HWND> out;
    std::vector<HWND> stack(topLevels_.rbegin(), topLevels_.rend());
    while (!stack.empty()) {
        HWND h = stack.back();
        stack.pop_back();
        out.push_back(h);
        const Window &w = get(h);
        // Children are pushed in reverse, so the stack hands them out bottom first, each followed
        // by its own subtree.
        for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

void WindowManager::clear() {
    // Windows go before the classes, since they point to them. No messages are sent, so procedures
    // do not learn of it.
    slots_.clear();
    handles_.clear();
    topLevels_.clear();
    classes_.clear();
    builtInClasses_.clear();
    focus_ = capture_ = frame_ = 0;
    live_ = 0;
    nextAtom_ = kFirstAtom;
}

}  // namespace win
