// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The monotonic clock in nanoseconds, as the first-paint probe writes it.
inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// A program run as a child of the benchmark, with a pipe on which it reports: its write end
// is left open in the child and named to it by TELLOMAT_PROBE_FD, as the first-paint probe and
// the benchmarks' child modes expect. The child is killed when the object goes.
class ChildProcess {
  public:
    // Starts `program` with `arguments` and the benchmark's environment plus `extra`
    // ("NAME=value" each); Started() tells whether it ran.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& extra) {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0)
            return;
        report_ = ends[0];
        std::vector<std::string> environment = extra;
        environment.push_back("TELLOMAT_PROBE_FD=" + std::to_string(ends[1]));
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<std::string> line{program};
        line.insert(line.end(), arguments.begin(), arguments.end());
        const std::vector<char*> argv = Pointers(line);
        const std::vector<char*> envp = Pointers(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        started_ = MonotonicNanoseconds();
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (report_ >= 0)
            close(report_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool Started() const { return pid_ > 0; }
    [[nodiscard]] pid_t Pid() const { return pid_; }
    // The monotonic clock just before the child was started, in nanoseconds.
    [[nodiscard]] long long StartedAt() const { return started_; }

    // The next line the child reports, or nothing when it reports none within the time.
    [[nodiscard]] std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{report_, POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[256];
            const ssize_t got = read(report_, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Ends the child now.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    int report_ = -1;
    long long started_ = 0;
    std::string buffer_;
};

// Reports a line on the pipe a ChildProcess gave this program, if it gave one.
inline void ReportToParent(const std::string& line) {
    if (const char* named = std::getenv("TELLOMAT_PROBE_FD")) {
        const std::string text = line + "\n";
        (void)!write(std::atoi(named), text.data(), text.size());
    }
}

// What a process has used so far: the times any of its threads was switched out, by waiting
// (voluntary) or by the scheduler, which together count its wake-ups, and its processor time.
struct ProcessUse {
    long long SwitchesOut = 0;
    double ProcessorMilliseconds = 0;
    // Each thread's switches, by its thread id and name ("1234 QDBusConnection").
    std::map<std::string, long long> SwitchesOfThread;
};

inline std::optional<ProcessUse> ProcessUseOf(pid_t pid) {
    ProcessUse use;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        std::string name;
        long long switches = 0;
        while (std::getline(status, line)) {
            if (line.rfind("Name:", 0) == 0)
                name = line.substr(line.find_first_not_of(" \t", 5));
            for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"})
                if (line.rfind(key, 0) == 0)
                    switches += std::atoll(line.c_str() + std::string(key).size());
        }
        use.SwitchesOut += switches;
        const std::string id = task.path().filename().string();
        // The window thread is the one whose id is the process's.
        if (id == std::to_string(pid))
            name += " (window thread)";
        use.SwitchesOfThread[id + " " + name] = switches;
    }
    if (error)
        return std::nullopt;
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return std::nullopt;
    use.ProcessorMilliseconds = static_cast<double>(used.tv_sec) * 1e3 + used.tv_nsec / 1e6;
    return use;
}
