#pragma once

// The busy mouse pointer for as long as the object lives. Pending window events run after
// the pointer changes either way, so the window repaints and other handlers (Shut Up) can
// run in the middle of the work.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
