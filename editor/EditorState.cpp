// SPDX-License-Identifier: MIT
// The one definition of the editor's global state.
#include "EditorState.h"

EditorState editor;
