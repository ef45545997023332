// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/LineRates.h"

#include <chrono>

// A model of the serial line: each character takes ten bit times (start bit, eight data bits,
// stop bit) and the line sends one after the other. It tells how many of the characters
// written are not yet on the wire, which a pseudo-terminal or a driver that does not report
// its queue cannot tell.
class LineModel {
  public:
    using Clock = std::chrono::steady_clock;

    explicit LineModel(int baudRate = DefaultBaudRate);

    // The time one character takes on the line.
    [[nodiscard]] Clock::duration CharacterTime() const { return characterTime_; }

    // A character was handed to the port at `now`.
    void CharacterWritten(Clock::time_point now);

    // The port discarded what it held at `now`: only the character on the wire goes on.
    void OutputDropped(Clock::time_point now);

    // Characters written and not yet fully sent at `now` (the one on the wire counts).
    [[nodiscard]] int QueuedAt(Clock::time_point now) const;

    // The earliest time at which fewer than `limit` characters are queued.
    [[nodiscard]] Clock::time_point FewerThanAt(int limit) const;

  private:
    Clock::duration characterTime_;
    Clock::time_point lineFreeAt_{}; // when the last character written has left the line
};
