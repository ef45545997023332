// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

// The progress of a long send as the command line shows it on a terminal: one line, drawn
// again in place with a carriage return, and wiped at the end so that what follows starts
// on a clean line.

// "[#########----------]  120 of 300 characters, 0:03 left", no wider than `columns` less
// one (a line that fills the last column wraps on some terminals); 80 columns when 0.
[[nodiscard]] std::string SendProgressLine(std::size_t sent, std::size_t total,
                                           std::chrono::seconds left, int columns);

// The time the rest takes at the rate the characters have gone so far; before the first one,
// at the line's rate, one character a `characterTime`.
[[nodiscard]] std::chrono::seconds SendTimeLeft(std::size_t sent, std::size_t total,
                                                std::chrono::nanoseconds elapsed,
                                                std::chrono::nanoseconds characterTime);

// Draws the line on a stream and wipes it.
class ProgressLine {
  public:
    explicit ProgressLine(std::ostream& out) : out_(out) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Replaces the line shown by this one.
    void Draw(const std::string& line);
    // Wipes the line shown, if any, and leaves the cursor at the start of the empty line.
    void Clear();

  private:
    std::ostream& out_;
    std::size_t shown_ = 0; // the width of the line on the terminal, 0 for none
};
