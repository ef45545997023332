// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <sys/types.h>

// The most memory a process has held in RAM since it started (its peak resident set, VmHWM in
// /proc/<pid>/status), in megabytes; nothing when the process is gone.
inline std::optional<double> PeakResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024; // given in kilobytes
    return std::nullopt;
}
