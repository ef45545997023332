#pragma once

#include <filesystem>

// The three files the program keeps in its folder (or in the folder given with --data-dir).
struct ProgramFiles {
    std::filesystem::path settings;   // "Tellomat.ini"
    std::filesystem::path dictionary; // "Tellomat.Dic"
    std::filesystem::path presets;    // "QVSounds.txt"

    bool operator==(const ProgramFiles&) const = default;
};

[[nodiscard]] ProgramFiles ProgramFilesIn(const std::filesystem::path& folder);
