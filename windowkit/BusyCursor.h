// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The busy mouse pointer for as long as the object lives. It lets no window events run: work
// long enough for the user to see the pointer runs in steps from the event loop (or off the
// window thread) and keeps the object for the whole run, so the window repaints and other
// handlers (Shut Up) run between the steps, never inside one.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
