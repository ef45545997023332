// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

// The files the program keeps in its folder (or in the folder given with --data-dir).
struct ProgramFiles {
    std::filesystem::path settings;   // "Tellomat.ini"
    std::filesystem::path dictionary; // "Tellomat.Dic"
    std::filesystem::path presets;    // "QVSounds.txt"
    std::filesystem::path chipMemory; // "VirtualChip.bin": the virtual chip's 256 bytes

    bool operator==(const ProgramFiles&) const = default;
};

[[nodiscard]] ProgramFiles ProgramFilesIn(const std::filesystem::path& folder);

// What decides where the files live.
struct ProgramFolders {
    std::filesystem::path executable;   // the folder of the running executable
    std::filesystem::path installedBin; // the bin folder of the prefix the program was built for
    std::filesystem::path perUser;      // the user's data folder for the program
    std::optional<std::filesystem::path> dataDir; // given with --data-dir
};

// An installed copy runs from the bin folder of its prefix, or from a folder that ends with
// it (a staging DESTDIR). Decided by place alone: as root every folder is writable.
[[nodiscard]] bool IsInstalledCopy(const std::filesystem::path& executableFolder,
                                   const std::filesystem::path& installedBin);

// --data-dir wins; an installed copy keeps its files in the per-user folder, any other copy
// (a build folder, a portable folder) beside its executable.
[[nodiscard]] std::filesystem::path ProgramFilesFolder(const ProgramFolders& folders);
