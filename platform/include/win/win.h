// The window system's interface, as the application sees it.
#pragma once
#include "win/types.h"
#include "win/constants.h"
#include "win/kernel.h"
#include "win/gdi.h"
#include "win/user.h"

// The application's entry, called by the layer's main.
SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);
