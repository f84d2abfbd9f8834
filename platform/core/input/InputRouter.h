// SPDX-License-Identifier: MIT
// The routing of queued input: the window a key or pointer event goes to
// is chosen when the queue reaches it (see QueuedMessage).
#pragma once
#include "core/message/MessageQueue.h"

namespace win {

// Gives a queued input event its window and message from the focus, the
// capture and the windows on the screen now; false drops it (no window, or
// a press on a disabled one). Sends no message.
bool RouteQueuedInput(QueuedMessage &q);
// A press taken from the queue activates its top-level window; false when
// the target window did not survive that.
bool ActivateForPress(HWND target);

}  // namespace win
