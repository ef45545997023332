// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// For a job that runs without an event loop (writing a WAV): while it lives, SIGINT, SIGTERM
// and SIGHUP end the program at once with 128 and the signal's number, as an interrupted send
// ends, and first remove the file named last, the temporary file being written, so that no
// half-written one stays behind. Going away puts back the handlers it found. One at a time.
class ExitOnSignal {
  public:
    ExitOnSignal();
    ~ExitOnSignal();
    ExitOnSignal(const ExitOnSignal&) = delete;
    ExitOnSignal& operator=(const ExitOnSignal&) = delete;

    // The file a signal removes from now on; an empty path for none.
    void RemoveOnSignal(const std::filesystem::path& file);

  private:
    // Each name stays until the end, as a handler on another thread may be reading an
    // earlier one while the next is named.
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<struct sigaction> earlier_;
};
