// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/ChildWork.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ends what the child writes, so that a result cut short (the child killed on its way) is
// told from a whole one, whoever reaps the child.
constexpr std::string_view WholeMark = "\nwhole\n";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

[[noreturn]] void RunChild(int fd, pid_t parent, const std::function<std::string()>& work) {
    // The program's handlers end the program's own work (its files, its event loop), not this.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal, SIG_DFL);
    std::signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    const std::string result = work();
    const bool written = WriteAll(fd, result) && WriteAll(fd, WholeMark);
    // No exit handlers: they belong to the program.
    _exit(written ? 0 : 1);
}

} // namespace

std::optional<std::string> ResultOfChild(const std::function<std::string()>& work,
                                         std::chrono::milliseconds limit) {
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(pipeEnds[1], parent, work);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool overdue = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            overdue = true;
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (overdue)
        kill(child, SIGKILL);
    // Another part of the program may reap children of its own with a wider net: the mark,
    // not the exit status, tells whether the result is whole.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (overdue || bytes.size() < WholeMark.size() ||
        std::string_view(bytes).substr(bytes.size() - WholeMark.size()) != WholeMark)
        return std::nullopt;
    bytes.resize(bytes.size() - WholeMark.size());
    return bytes;
}
