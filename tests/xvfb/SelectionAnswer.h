// SPDX-License-Identifier: MIT
// The answer every small X client of the tests gives a selection request:
// a SelectionNotify naming the property that holds the conversion, or None
// for a target it does not offer.
#pragma once
#include <X11/Xlib.h>

inline void AnswerSelectionRequest(Display *display, const XSelectionRequestEvent &request,
                                   Atom property) {
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.time = request.time;
    answer.xselection.property = property;
    XSendEvent(display, request.requestor, False, 0, &answer);
    XFlush(display);
}
