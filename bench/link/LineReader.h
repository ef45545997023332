// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <vector>

// The far end of a pseudo-terminal, read by a process of its own, so that none of its work or
// wake-ups lands in the sending process that a benchmark measures. The child is this same
// benchmark program started again with LineReaderOption; it stamps every byte that arrives at
// the master with the time it was read (the steady clock is one clock for every process).
class LineReader {
  public:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        unsigned char Byte;
        Clock::time_point At;
    };

    // What main() looks for first: the benchmark then runs as the reader and returns.
    static constexpr const char* LineReaderOption = "--line-reader";
    // The child's side: reads the master on descriptor 3 and answers on standard output what
    // standard input asks; ends when standard input closes.
    static int RunChild();

    // Starts the reader on the given master descriptor.
    explicit LineReader(int master);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    [[nodiscard]] bool IsRunning() const { return child_ > 0; }

    // Waits until `count` bytes have arrived since the last collection, or the time is up;
    // returns what arrived and forgets it.
    std::vector<Arrival> Collect(std::size_t count, std::chrono::milliseconds timeout);

  private:
    pid_t child_ = -1;
    int ask_ = -1;    // to the child's standard input
    int answer_ = -1; // from the child's standard output
};

// The program's own path, for starting it again in another mode: main() notes its argv[0]
// (not /proc/self/exe, which under valgrind is valgrind's tool).
void RememberThisProgram(const char* argv0);
[[nodiscard]] const char* ThisProgram();
