// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The least a paced send can cost: a loop that writes one byte at a time to the port, never
// more than the chip's 16 ahead of a model of the line, and sleeps until the model has room.
// It runs as a process of its own (this benchmark started again with FloorOption), so that
// its processor time is measured the way the program's is: the whole process's.
struct FloorSendFigures {
    double LoopSeconds = 0;    // processor time of the process during the loop
    double ProcessSeconds = 0; // of the whole process, start and end included (from outside)
    double WallSeconds = 0;    // of the loop
    bool Ran = false;
};

inline constexpr const char* FloorOption = "--floor-send";

// The child's side: `--floor-send DEVICE RATE COUNT`; prints its loop's processor and wall
// seconds on standard output.
int RunFloorSend(int argc, char** argv);

// Runs the floor loop on the device at the rate for `count` bytes and waits for it.
[[nodiscard]] FloorSendFigures MeasureFloorSend(const std::string& device, int rate,
                                                std::size_t count);
