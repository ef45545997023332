// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <streambuf>

// A subcommand's standard output, written to the descriptor itself so that the first failed
// write is kept with its reason: by the time a buffered stream finds out, the system's errno
// is long gone (and std::cout tells no reason at all). After a failure nothing more is
// written and the stream it backs goes bad, so a long listing stops early instead of
// formatting lines nobody gets.
class CheckedOutput final : public std::streambuf {
  public:
    explicit CheckedOutput(int descriptor) : descriptor_(descriptor) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~CheckedOutput() override;
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Writes out what is held and closes the descriptor (where a file system may report a
    // failure of its own). Returns the errno of the first failure, 0 when all went out.
    int Finish();

  protected:
    int_type overflow(int_type character) override;
    int sync() override;

  private:
    bool WriteHeld();

    int descriptor_;
    int failure_ = 0;
    bool wrote_ = false;
    bool finished_ = false;
    std::array<char, 64 * 1024> buffer_{};
};
