// Placeholder main until the core lands.
#include "win/win.h"
int main() { return WinMain(1, 0, (LPSTR) "", 1); }
