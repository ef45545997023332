// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"

#include "files/Dialogs.h"
#include "serial/QtSerialPort.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipPort.h"
#include "windowkit/AfterFirstPaint.h"
#include "windowkit/WindowGeometry.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// Made at first use and then shared, so that adding the option and asking whether it was set use
// the same object.
const QCommandLineOption& VirtualChipOption() {
    static const QCommandLineOption option(
        QStringLiteral("virtual-chip"),
        QStringLiteral("Use the virtual chip for this run; the stored port stays as it is."));
    return option;
}

const QCommandLineOption& MonitorOption() {
    static const QCommandLineOption option(
        QStringLiteral("monitor"),
        QStringLiteral("Open the Quelvox Chip Monitor at start (Ctrl+M opens it any time)."));
    return option;
}

const QCommandLineOption& NoSoundOption() {
    static const QCommandLineOption option(
        QStringLiteral("no-sound"),
        QStringLiteral("The virtual chip plays in silence for this run (the monitor's Sound box "
                       "mutes it any time)."));
    return option;
}

} // namespace

void AddRunOptions(QCommandLineParser& parser) {
    parser.addOption(VirtualChipOption());
    parser.addOption(MonitorOption());
    parser.addOption(NoSoundOption());
}

// Needs a parser that AddRunOptions has prepared and that has parsed. The sound option is a
// negative: --no-sound given makes Sound false, left out it stays true.
RunOptions RunOptionsOf(const QCommandLineParser& parser) {
    return {.VirtualChip = parser.isSet(VirtualChipOption()),
            .Monitor = parser.isSet(MonitorOption()),
            .Sound = !parser.isSet(NoSoundOption())};
}

ProgramWindows::ProgramWindows(const ProgramFiles& files, Dialogs& dialogs, RunOptions options)
    : dialogs_(dialogs),
      options_(options), monitorSound_{.Settings = files.settings, .SoundOn = options.Sound} {
    // The port box's "virtual" reaches the program's own chip through this port; the chip
    // keeps its memory in the program's folder.
    auto port = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>(), files.chipMemory);
    // Borrowed before the move empties `port`: the window's link owns the port, and port_ is valid
    // only as long as window_ lives.
    port_ = port.get();
    window_ = std::make_unique<frmUtility>(files, dialogs, std::move(port));
    // Called once, as the main window closes, after the link has closed the port and the settings
    // were written.
    window_->TellAtUnload([this] {
        if (const std::optional<std::string> failure = port_->TakeChipMemoryFailure())
            (void)dialogs_.Ask(ChipMemoryNotSaved(*failure), "Tellomat", DialogButtons::OK);
    });
    if (options_.VirtualChip)
        window_->UseVirtualChipForThisRun();
    // The monitor must be there to hear the chip's first notes; once built, it takes this
    // call over.
    port_->SetChipMade([this](VirtualChip&) { (void)Monitor(); });
    // The key filter installs itself on the application object, so that must exist before this and
    // outlive it.
    monitorKey_ = std::make_unique<MonitorKey>([this] { Monitor().ShowMonitor(); });
    window_->Link().SetNoteListener(
        [this](const std::string& note) { Monitor().AddProgramNote(note); });
}

// Members go in reverse order of declaration: the key, the monitor, then the window with the port.
ProgramWindows::~ProgramWindows() {
    // The port goes with the main window, after the monitor: nothing may build one meanwhile.
    port_->SetChipMade({});
    // A note told while the members go would otherwise call Monitor() on a monitor already
    // destroyed.
    window_->Link().SetNoteListener({});
}

// Every way to the monitor comes through here, so whichever asks first builds it and the others
// get the same one.
frmChipMonitor& ProgramWindows::Monitor() {
    if (!monitor_) {
        monitor_ = std::make_unique<frmChipMonitor>(*port_, dialogs_, monitorSound_);
        monitor_->KeepClearOf(window_.get());
    }
    return *monitor_;
}

void ProgramWindows::Show() {
    window_->show();
    CenterOnScreen(window_.get());
    // Asked for, the monitor opens at once; otherwise it is only built, hidden, once the main
    // window has been painted.
    if (options_.Monitor)
        Monitor().ShowMonitor();
    else
        AfterFirstPaint(window_.get(), [this] { (void)Monitor(); });
}
