// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChipOnTerminal.h"

#include "cli/Subcommands.h"
#include "monitor/MonitorText.h"
#include "serial/TerminalSettings.h"
#include "signals/SignalNotice.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipSoundOutput.h"
#include "virtualchip/VirtualChip.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// How often the line's settings and the memory file are looked at, and notes taken should
// the chip's own call come late.
constexpr int LookMilliseconds = 100;

} // namespace

int RunChipOnTerminal(const ChipOnTerminalOptions& options, std::ostream& out, std::ostream& err) {
    // The chip serves the programs on its terminal whether or not anybody reads its account:
    // a reader that goes away (`tellomat chip | head -1`) ends the printing, not the chip,
    // whose output stream stops at the first failed write.
    std::signal(SIGPIPE, SIG_IGN);
    ChipMemoryFile memory(options.MemoryFile);
    VirtualChip chip(&memory);
    // The chip's time runs from its start, in step with the clock.
    const auto started = std::chrono::steady_clock::now();
    if (!chip.IsOpen()) {
        err << "tellomat chip: the virtual chip cannot start: the system gives it no "
               "pseudo-terminal\n";
        return SubcommandFailed;
    }
    if (const std::optional<std::string> reason = memory.FreshStartReason())
        err << "tellomat chip: " << *reason << "\n";
    // Heard on the PC's sound output where there is one, unless --no-sound.
    ChipSoundOutput sound(chip, options.Sound);
    // The terminal holds one set of settings for all who open it: the rate set here stands
    // until the other program sets its own.
    if (!SetTerminalBaudRate(chip.SlaveName(), options.BaudRate)) {
        err << "tellomat chip: the line rate " << options.BaudRate << " cannot be set on "
            << chip.SlaveName() << "\n";
        return SubcommandFailed;
    }

    int signalNumber = 0;
    const SignalNotice notice([&](int number) {
        if (signalNumber == 0)
            signalNumber = number;
        QCoreApplication::exit(0);
    });

    std::optional<std::pair<int, bool>> lineShown;
    // A chip that does not own the folder's memory says so at once, and so its unsaved writes
    // need no more words.
    bool memoryFailureTold = false;
    if (const std::optional<std::string> inUse = memory.InUseElsewhere()) {
        err << "tellomat chip: " << *inUse << "; this chip runs on a copy it does not save\n";
        memoryFailureTold = true;
    }
    const auto show = [&] {
        const ChipLook look = chip.Look();
        const ChipDuration now =
            std::chrono::duration_cast<ChipDuration>(std::chrono::steady_clock::now() - started);
        std::vector<ChipNote> notes = NotesOf(chip.TakeTraffic());
        // A change of the line's settings goes among the notes at the time it was seen.
        if (const std::pair<int, bool> line{look.BaudRate, look.FlowControl}; lineShown != line) {
            lineShown = line;
            const auto later = std::find_if(notes.begin(), notes.end(),
                                            [&](const ChipNote& note) { return note.At > now; });
            notes.insert(later, {now, {}, "line: " + LineSettingsInWords(line.first, line.second)});
        }
        for (const ChipNote& note : notes)
            out << TrafficLine(note, "") << "\n";
        out.flush();
        if (std::optional<std::string> failure = memory.TakeWriteFailure();
            failure && !memoryFailureTold) {
            memoryFailureTold = true;
            err << "tellomat chip: " << ChipMemoryNotSaved(*failure, false) << "\n";
        }
    };

    // The chip's thread tells of new notes; they are printed in this one.
    QObject printer;
    chip.SetNotesArrived([&printer, &show] {
        QMetaObject::invokeMethod(
            &printer, [&show] { show(); }, Qt::QueuedConnection);
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &printer, show);
    look.start(LookMilliseconds);

    // Told only now that it is all hooked up: a program may open the device at once.
    out << chip.SlaveName() << "\n" << std::flush;
    show();
    (void)QCoreApplication::exec();

    chip.SetNotesArrived({});
    look.stop();
    memory.Flush();
    show();
    return 128 + signalNumber;
}
