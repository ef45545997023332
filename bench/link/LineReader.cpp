// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/link/LineReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a second process that reads the master and stamps its bytes, and talks to it over two
// pipes. The constructor forks and starts this program again as the child, which gathers arrivals
// whether or not anyone is asking. Collect writes one Question and blocks until the child answers
// with a count followed by that many Records; the child then starts again from nothing. Questions
// and answers strictly alternate, and closing the question pipe is what ends the child.
constexpr int MasterDescriptor = 3;

// One question: how many bytes to wait for, and for how long at most.
struct Question {
    std::uint64_t Count;
    std::int64_t TimeoutMilliseconds;
};

// One arrival as it crosses the pipe.
struct Record {
    // Records cross the pipe as raw memory, padding included, which works because both ends are
    // the same program with the same layout.
    std::int64_t Nanoseconds;
    std::uint8_t Byte;
};

// A pipe may deliver less than was asked for, so this loops until the full size is in. End of file
// gives false even after a partial read; size 0 gives true without reading, as for an answer with
// no records.
bool ReadWhole(int descriptor, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = read(descriptor, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteWhole(int descriptor, const void* from, std::size_t size) {
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = write(descriptor, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

std::int64_t NanosecondsOf(LineReader::Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// Reads what the master holds now, stamping each byte; false once the master is gone.
bool ReadMaster(std::vector<Record>& arrivals) {
    unsigned char bytes[256];
    const ssize_t got = read(MasterDescriptor, bytes, sizeof bytes);
    if (got <= 0)
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    // One stamp serves the whole read, so up to 256 bytes that were waiting together share the
    // same time.
    const std::int64_t now = NanosecondsOf(LineReader::Clock::now());
    for (ssize_t i = 0; i < got; ++i)
        arrivals.push_back({now, bytes[i]});
    return true;
}

} // namespace

namespace {
std::string thisProgram = "/proc/self/exe";
} // namespace

// Resolves the path against the current folder now, so that a later change of folder does not
// matter. If that fails, the default stays in place.
void RememberThisProgram(const char* argv0) {
    if (char* whole = realpath(argv0, nullptr)) {
        thisProgram = whole;
        std::free(whole);
    }
}

const char* ThisProgram() {
    return thisProgram.c_str();
}

int LineReader::RunChild() {
    std::vector<Record> arrivals;
    // Room for 65,536 records up front, so that growing the vector does not delay the stamping of
    // ordinary runs.
    arrivals.reserve(1 << 16);
    bool masterOpen = true;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {MasterDescriptor, POLLIN, 0}};
        // Once the master is gone only standard input is polled; a hung-up descriptor would
        // otherwise wake poll again and again.
        if (poll(fds, masterOpen ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (masterOpen && fds[1].revents)
            masterOpen = ReadMaster(arrivals);
        if (!fds[0].revents)
            continue;
        Question question{};
        if (!ReadWhole(STDIN_FILENO, &question, sizeof question))
            return 0; // the benchmark is done
        const auto deadline =
            Clock::now() + std::chrono::milliseconds(question.TimeoutMilliseconds);
        // Bytes gathered before the question count too, and a count of 0 skips the wait. The
        // answer can exceed the count: with 1,990 held and 2,000 wanted, a read of 20 makes it
        // 2,010.
        while (masterOpen && arrivals.size() < question.Count && Clock::now() < deadline) {
            pollfd master{MasterDescriptor, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The cast drops the fraction, so 0.4 ms left would become a poll of 0 and a busy
            // loop; adding one makes it 1 ms.
            if (poll(&master, 1, static_cast<int>(left.count()) + 1) > 0)
                masterOpen = ReadMaster(arrivals);
        }
        const std::uint64_t count = arrivals.size();
        if (!WriteWhole(STDOUT_FILENO, &count, sizeof count) ||
            !WriteWhole(STDOUT_FILENO, arrivals.data(), arrivals.size() * sizeof(Record)))
            return 1;
        arrivals.clear();
    }
}

LineReader::LineReader(int master) {
    int ask[2];
    int answer[2];
    // Close-on-exec keeps these ends out of other programs started later; a stray copy of the
    // question end would keep the child from seeing its input close.
    if (pipe2(ask, O_CLOEXEC) != 0)
        return;
    if (pipe2(answer, O_CLOEXEC) != 0) {
        close(ask[0]);
        close(ask[1]);
        return;
    }
    char* const arguments[] = {const_cast<char*>(ThisProgram()),
                               const_cast<char*>(LineReaderOption), nullptr};
    child_ = fork();
    if (child_ == 0) {
        // Only calls that are safe between fork and exec; dup2 clears close-on-exec.
        if (dup2(ask[0], STDIN_FILENO) < 0 || dup2(answer[1], STDOUT_FILENO) < 0 ||
            dup2(master, MasterDescriptor) < 0)
            _exit(127);
        execv(arguments[0], arguments);
        _exit(127);
    }
    close(ask[0]);
    // Without this, a child that died would leave Collect waiting forever instead of reading end
    // of file.
    close(answer[1]);
    ask_ = ask[1];
    answer_ = answer[0];
    if (child_ < 0) {
        close(ask_);
        close(answer_);
        ask_ = answer_ = -1;
    }
}

LineReader::~LineReader() {
    // Closed before the wait below: the child returns only when its input ends, so waiting first
    // would hang.
    if (ask_ >= 0)
        close(ask_);
    if (answer_ >= 0)
        close(answer_);
    if (child_ > 0)
        waitpid(child_, nullptr, 0);
}

std::vector<LineReader::Arrival> LineReader::Collect(std::size_t count,
                                                     std::chrono::milliseconds timeout) {
    std::vector<Arrival> arrivals;
    const Question question{count, timeout.count()};
    std::uint64_t arrived = 0;
    // With no child, or one that has ended its answers, the result is empty, the same as when
    // nothing arrived.
    if (ask_ < 0 || !WriteWhole(ask_, &question, sizeof question) ||
        !ReadWhole(answer_, &arrived, sizeof arrived))
        return arrivals;
    std::vector<Record> records(arrived);
    if (!ReadWhole(answer_, records.data(), records.size() * sizeof(Record)))
        return arrivals;
    arrivals.reserve(records.size());
    for (const Record& record : records)
        arrivals.push_back(
            {record.Byte, Clock::time_point(std::chrono::nanoseconds(record.Nanoseconds))});
    return arrivals;
}
