// A connection to the X server that breaks (the server ends, the link to a
// remote one drops) is reported to the program instead of Xlib's default,
// which ends the process with exit(): the destructors that then run talk
// to the dead connection and never return.
#pragma once

namespace win {

// From now on a broken connection calls lost() on the thread that found
// it, inside the Xlib call that failed; lost must not return (Xlib would
// end the process). Xlib's handler is the process's: opening a display
// later keeps it.
void CatchLostX11Connection(void (*lost)());

}  // namespace win
