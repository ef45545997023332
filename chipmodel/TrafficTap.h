// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipNote.h"
#include "chipmodel/ChipStreamDecoder.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// What the program writes to a real port, decoded as the chip would read it, for the monitor.
// It decodes only while someone watches: a long send with the monitor closed costs nothing
// but a test per byte. What nobody takes is kept up to NotesKept, the oldest dropped first.
class TrafficTap {
  public:
    static constexpr std::size_t NotesKept = 20'000;

    // Watching starts a fresh reading: what was written meanwhile was not decoded.
    void Watch(bool watching);
    [[nodiscard]] bool Watching() const { return watching_; }

    // A character handed to the port.
    void Written(char character);
    // Something the port did of itself ("port closed: 6 bytes not sent"); kept even while
    // nobody watches, since it happens seldom and matters.
    void Tell(std::string meaning);

    // What was noted since the last call, in order.
    [[nodiscard]] std::vector<ChipNote> Take();

  private:
    [[nodiscard]] ChipDuration Now() const;
    void Keep(ChipNote note);

    bool watching_ = false;
    ChipStreamDecoder decoder_;
    std::deque<ChipNote> notes_;
    std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};
