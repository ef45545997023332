// SPDX-License-Identifier: GPL-3.0-or-later
// How long the phrase editor takes to open: building its controls (some two hundred palette
// cells), setting the defaults, showing it and letting the first events run. Prints the
// figures; with --screenshot FILE also saves a picture of the opened window.
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "bench/support/IdleLink.h"
#include "dictionary/DictionaryFile.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "windowkit/ProgramFont.h"
#include "windowkit/QtDialogs.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    std::string screenshot;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--screenshot")
            screenshot = argv[i + 1];

    RunState state;
    QtDialogs dialogs;
    const std::unique_ptr<ChipLink> link = MakeIdleLink(dialogs);
    DictionaryFile dictionary(std::filesystem::temp_directory_path() / "Tellomat.Dic");
    SettingsFile settings(std::filesystem::temp_directory_path() / "Tellomat.ini");

    constexpr int Openings = 30;
    std::vector<double> milliseconds;
    for (int i = 0; i < Openings; ++i) {
        const auto start = std::chrono::steady_clock::now();
        {
            frmPhrase window(*link, dialogs, state, dictionary, settings);
            window.show();
            QCoreApplication::processEvents();
            if (i == 0 && !screenshot.empty())
                window.grab().save(QString::fromStdString(screenshot));
            const auto shown = std::chrono::steady_clock::now();
            milliseconds.push_back(MillisecondsOf(shown - start));
        }
        QCoreApplication::processEvents();
    }
    std::printf("frmPhrase opening (construct, defaults, show, first events), %d openings:\n",
                Openings);
    std::printf("  %-13s %.2f ms\n", "first", milliseconds.front());
    PrintSpread("every opening", SpreadOf(milliseconds), "ms", 13);
    return 0;
}
