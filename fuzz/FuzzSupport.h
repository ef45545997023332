// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput; libFuzzer calls it
// with inputs it makes up, the replay program of the ordinary builds with the checked-in
// corpus.

// Stops the run when a property of the code under test does not hold. The abort is reported
// as a crash, and libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition) FuzzCheck((condition), #condition, __FILE__, __LINE__)
void FuzzCheck(bool holds, const char* condition, const char* file, int line);

// The input as bytes.
[[nodiscard]] inline std::string_view InputBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut into `count` fields at its first count - 1 NUL bytes: the last field takes
// the rest, fields the input is too short for are empty. Seeds stay readable this way.
[[nodiscard]] std::vector<std::string_view> InputFields(std::string_view input, std::size_t count);

// A folder of this process for the targets that work on real files, removed when the process
// ends. It lies in /dev/shm where the machine has it: the program flushes every file it
// writes to disk, which costs nothing there.
[[nodiscard]] const std::filesystem::path& ScratchFolder();

// Writes the bytes to a file in the scratch folder (not through the code under test) and
// returns its path.
std::filesystem::path WriteScratchFile(const std::string& name, std::string_view content);
