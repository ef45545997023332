// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

// Benchmarks run on the offscreen platform unless another one is asked for; call before the
// QApplication is made.
inline void UseOffscreenPlatformUnlessSet() {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// A fresh folder of the benchmark's own under the system's temporary folder; nothing when
// none can be made.
inline std::optional<std::filesystem::path> MakeBenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tellomat-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    return std::filesystem::path(pattern);
}

// Answers every message box with the same button and every input box and save-file question
// with the empty text, so a benchmark never stops for a question.
class AnsweringDialogs : public Dialogs {
  public:
    explicit AnsweringDialogs(DialogAnswer answer) : answer_(answer) {}
    DialogAnswer Ask(const std::string&, const std::string&, DialogButtons) override {
        return answer_;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string SaveFileName(const std::string&, const std::string&, const std::string&) override {
        return {};
    }

  private:
    DialogAnswer answer_;
};
