// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// How often the threads of this process named `name` have been switched out, willingly (to
// sleep or wait) or not, since they started: a thread that sleeps while idle is not switched
// at all meanwhile. -1 when there is no such thread.
inline long long ThreadSwitches(const std::string& name) {
    long long total = -1;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string named;
        std::getline(comm, named);
        if (named != name)
            continue;
        total = std::max(total, 0LL);
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            for (const std::string key :
                 {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"})
                if (line.starts_with(key))
                    total += std::stoll(line.substr(key.size()));
        }
    }
    return total;
}
