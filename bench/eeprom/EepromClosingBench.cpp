// How long the two EEPROM windows take to open and to close. Both read every key of their
// settings when they open and write every key back when they close; the settings file is
// replaced safely (written beside it, flushed to the disk, renamed over it) once for all the
// keys of a closing, not once a key (99 keys for the event configuration). Opening and
// closing are timed apart, in a fresh folder under the system's temporary folder; prints the
// median and the spread.
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "bench/support/IdleLink.h"
#include "codes/CodeTable.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "platform/ProgramFont.h"
#include "platform/RunState.h"
#include "platform/SettingsFile.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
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

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    LoadCodeTable();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tellomat-eeprom-bench-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    {
        SettingsFile settings(folder / "Tellomat.ini");
        DictionaryFile dictionary(folder / "Tellomat.Dic");
        RunState state;
        AnsweringDialogs dialogs(DialogAnswer::OK);
        const std::unique_ptr<ChipLink> link = MakeIdleLink(dialogs);
        for (int i = 0; i < 16; ++i)
            settings.WriteIniSetting("EEPROM", "Phrase" + std::to_string(i), "\\IY \\EH \\P6");

        constexpr int Runs = 20;
        std::printf("Settings file in %s\n", folder.c_str());
        Measure<frmButtons>("frmButtons (99 keys)", Runs,
                            [&] { return std::make_unique<frmButtons>(*link, dialogs, settings); });
        Measure<frmEEPROM>("frmEEPROM (16 keys)", Runs, [&] {
            return std::make_unique<frmEEPROM>(*link, dialogs, state, dictionary, settings);
        });
    }
    std::filesystem::remove_all(folder);
    return 0;
}
