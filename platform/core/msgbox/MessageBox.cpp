// SPDX-License-Identifier: MIT
// MessageBox: a modal dialog made from MessageBoxTemplate. Enter chooses
// the default button (the focus starts on it), Escape Cancel where there
// is one (and OK in a box with only OK), the buttons' mnemonics (Y, N, ...)
// choose them, and Tab and the arrow keys move between them. Without an
// owner the box is centred on the screen, otherwise over its owner. A box
// that finds no memory is made again from a reserve kept for it.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/System.h"
#include "core/dialog/DialogManager.h"
#include "core/dialog/ModalDialog.h"
#include "core/msgbox/MessageBoxLayout.h"

namespace win {
namespace {

struct BoxState {
    WORD type = MB_OK;
    WORD defaultId = IDOK;
};

// Address space held back for the boxes (never touched, so it costs no
// memory): a box that tells of a shortage is needed when the shortage has
// taken everything else. Let go of when a box cannot be made without it,
// taken again after the box.
class BoxReserve {
public:
    BoxReserve() { take(); }
    bool release() {
        if (!block_) return false;
        std::free(block_);
        block_ = nullptr;
        return true;
    }
    void take() {
        if (!block_) block_ = std::malloc(kBytes);
    }

private:
    static constexpr size_t kBytes = size_t(1) << 20;
    void *block_ = nullptr;
};
BoxReserve reserve;

bool HasButton(WORD type, WORD id) {
    auto buttons = MessageBoxButtons(type);
    return std::any_of(buttons.begin(), buttons.end(),
                       [id](const MessageBoxButton &b) { return b.id == id; });
}

BOOL MessageBoxProc(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam) {
    DialogData *d = DialogDataOf(dialog);
    switch (message) {
        case WM_INITDIALOG: {
            d->context = LParamToPointer(lParam);
            const BoxState *box = static_cast<const BoxState *>(d->context);
            FocusDialogControl(GetDlgItem(dialog, static_cast<SHORT>(box->defaultId)), false);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            const BoxState *box = static_cast<const BoxState *>(d->context);
            WORD id = wParam;
            if (id == IDCANCEL && !HasButton(box->type, IDCANCEL)) {
                // Escape: OK where it is the only answer, else nothing.
                if ((box->type & 0x000F) == MB_OK) EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (HasButton(box->type, id)) EndDialog(dialog, static_cast<SHORT>(id));
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace
}  // namespace win

namespace {

// The box's answer; -1 when it could not be made.
SHORT ShowBox(HWND owner, LPCSTR text, LPCSTR caption, WORD type) {
    using namespace win;
    BoxState box;
    box.type = type;
    DialogTemplate t;
    try {
        t = MessageBoxTemplate(text ? text : "", caption ? caption : "Error", type,
                               &box.defaultId, Sys().screen.width(), Sys().screen.height());
    } catch (const std::bad_alloc &) {
        return -1;
    }
    DialogPlacement placement =
        owner ? DialogPlacement::CenterOverOwner : DialogPlacement::CenterOnScreen;
    return RunDialogBox(t, owner, MessageBoxProc, placement, PointerToLParam(&box));
}

}  // namespace

SHORT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, WORD type) {
    SHORT result = ShowBox(owner, text, caption, type);
    if (result < 0 && win::reserve.release()) result = ShowBox(owner, text, caption, type);
    win::reserve.take();
    return result < 0 ? 0 : result;
}
