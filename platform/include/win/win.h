// SPDX-License-Identifier: MIT
// The window system's interface, as the application sees it.
#pragma once
#include "win/constants.h"
#include "win/gdi.h"
#include "win/host.h"
#include "win/kernel.h"
#include "win/types.h"
#include "win/user.h"

// The application's entry, called by the layer's main.
SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);

// The application's resource scripts (menus, accelerator tables, dialog
// templates, icons), a list of texts ended by a null pointer. The
// application defines it, as it defines WinMain; the layer reads the
// scripts the first time it looks up a resource.
const char *const *ApplicationResourceScripts(void);
// The text of a header that the application's scripts include (#include
// "CommandIds.h"), by its name; a null pointer for a name it has none of.
// The application defines it beside ApplicationResourceScripts.
const char *ApplicationResourceHeader(const char *name);
