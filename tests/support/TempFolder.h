// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

    // Writes bytes to a file in the folder, replacing it.
    void Write(const std::string& name, const std::string& content) const;
    // The bytes of a file in the folder; empty when it is missing.
    [[nodiscard]] std::string Read(const std::string& name) const;
    [[nodiscard]] bool Exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
};
