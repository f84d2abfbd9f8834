// SPDX-License-Identifier: MIT
// Hands out the 16-bit handles of one kind of object (windows, device
// contexts and brushes, menus). Fresh numbers go first, in rising order; a
// released handle is given out again only once every number of the range
// has been used, the one released longest ago first. So a handle that a
// program keeps after its object is gone names nothing (and the calls given
// it fail) for as long as the range allows, instead of naming the very next
// object made.
#pragma once
#include <deque>

#include "win/types.h"

namespace win {

class HandleRing {
public:
    HandleRing(HANDLE first, HANDLE last) : first_(first), last_(last), next_(first) {}

    // A handle not in use; 0 when every one of the range is.
    HANDLE acquire() {
        if (next_ != 0) {
            HANDLE h = next_;
            next_ = next_ == last_ ? 0 : static_cast<HANDLE>(next_ + 1);
            return h;
        }
        if (released_.empty()) return 0;
        HANDLE h = released_.front();
        released_.pop_front();
        return h;
    }
    void release(HANDLE h) { released_.push_back(h); }
    // Every handle free again; the next one given out is the first.
    void clear() {
        next_ = first_;
        released_.clear();
    }
    // The highest handle given out so far plus one (the size a table
    // indexed by handle needs).
    size_t end() const { return next_ == 0 ? size_t{last_} + 1 : size_t{next_}; }

private:
    HANDLE first_, last_;
    HANDLE next_;  // the next fresh number; 0 once all were given out
    std::deque<HANDLE> released_;
};

}  // namespace win
