// SPDX-License-Identifier: GPL-3.0-or-later
// How long the two EEPROM windows take to open and to close. Both read every key of their
// settings when they open and write every key back when they close; the settings file is
// replaced safely (written beside it, flushed to the disk, renamed over it) once for all the
// keys of a closing, not once a key (99 keys for the event configuration). Opening and
// closing are timed apart, in a fresh folder under the system's temporary folder; prints the
// median and the spread. The same again with the settings file grown to 5 MB and 50 MB by a
// section of other keys, beside the floors measured in the same run: one read and parse of
// the file, and one safe replacement of it with its own bytes (each window reads the file once
// when it opens, and reads, edits and replaces it once when it closes).
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "bench/support/IdleLink.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "files/AtomicFile.h"
#include "files/ProfileIndex.h"
#include "files/SettingsFile.h"
#include "program/RunState.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Opens a window made by `make` and closes it with Done, `runs` times; each opening and each
// closing timed on its own.
template <typename Window>
void Measure(const char* name, int runs, const std::function<std::unique_ptr<Window>()>& make) {
    std::vector<double> openings;
    std::vector<double> closings;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        std::unique_ptr<Window> window = make();
        window->show();
        QCoreApplication::processEvents();
        const auto shown = Clock::now();
        window->accept();
        const auto closed = Clock::now();
        openings.push_back(MillisecondsOf(shown - start));
        closings.push_back(MillisecondsOf(closed - shown));
        window.reset();
        QCoreApplication::processEvents();
    }
    std::printf("%s:\n", name);
    PrintSpread("opening (read settings, show)", SpreadOf(openings), "ms", 34);
    PrintSpread("closing (write settings back)", SpreadOf(closings), "ms", 34);
}

} // namespace

// A settings file of about `bytes` bytes: the windows' own keys, then a section of other keys
// that they read past.
std::string SettingsOfSize(std::size_t bytes) {
    std::string content = "[Serial]\nPort=virtual\nFlowControl=1\n[EEPROM]\n";
    for (int i = 0; i < 16; ++i)
        content += "Phrase" + std::to_string(i) + "=\\IY \\EH \\P6\n";
    content += "[Archive]\n";
    for (std::size_t n = 0; content.size() < bytes; ++n)
        content += "Entry" + std::to_string(n) + "=a value of the kind a hand-edited file holds\n";
    return content;
}

void MeasureFloors(const std::filesystem::path& file, int runs) {
    std::vector<double> parses;
    std::vector<double> replacements;
    for (int i = 0; i < runs; ++i) {
        parses.push_back(TimeMilliseconds([&] {
            const std::string content = ReadWholeFile(file).value_or(std::string());
            const ProfileIndex index(content);
            (void)index.Find("EEPROM", "Phrase0");
        }));
        const std::string content = ReadWholeFile(file).value_or(std::string());
        replacements.push_back(TimeMilliseconds([&] { (void)WriteFileAtomically(file, content); }));
    }
    std::printf("floors:\n");
    PrintSpread("one read and parse of the file", SpreadOf(parses), "ms", 34);
    PrintSpread("one safe replacement of the file", SpreadOf(replacements), "ms", 34);
}

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tellomat-eeprom-bench-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    struct Size {
        const char* name;
        std::size_t bytes;
        int runs;
    };
    const Size sizes[] = {{"small", 0, 20}, {"5 MB", 5'000'000, 7}, {"50 MB", 50'000'000, 3}};
    for (const Size& size : sizes) {
        SettingsFile settings(folder / "Tellomat.ini");
        DictionaryFile dictionary(folder / "Tellomat.Dic");
        RunState state;
        AnsweringDialogs dialogs(DialogAnswer::OK);
        const std::unique_ptr<ChipLink> link = MakeIdleLink(dialogs);
        if (!WriteFileAtomically(settings.Path(), SettingsOfSize(size.bytes))) {
            std::fprintf(stderr, "cannot write %s\n", settings.Path().c_str());
            return 1;
        }

        std::printf("\nSettings file of %s (%ju bytes) in %s\n", size.name,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(settings.Path())),
                    folder.c_str());
        MeasureFloors(settings.Path(), size.runs);
        Measure<frmButtons>("frmButtons (99 keys)", size.runs,
                            [&] { return std::make_unique<frmButtons>(*link, dialogs, settings); });
        Measure<frmEEPROM>("frmEEPROM (16 keys)", size.runs, [&] {
            return std::make_unique<frmEEPROM>(*link, dialogs, state, dictionary, settings);
        });
    }
    std::filesystem::remove_all(folder);
    return 0;
}
