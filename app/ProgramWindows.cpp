#include "app/ProgramWindows.h"

#include "chip/ChipPort.h"
#include "platform/Dialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/WindowGeometry.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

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

RunOptions RunOptionsOf(const QCommandLineParser& parser) {
    return {.VirtualChip = parser.isSet(VirtualChipOption()),
            .Monitor = parser.isSet(MonitorOption()),
            .Sound = !parser.isSet(NoSoundOption())};
}

ProgramWindows::ProgramWindows(const ProgramFiles& files, Dialogs& dialogs, RunOptions options)
    : options_(options) {
    // The port box's "virtual" reaches the program's own chip through this port; the chip
    // keeps its memory in the program's folder.
    auto port = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>(), files.chipMemory);
    ChipPort& chipPort = *port;
    window_ = std::make_unique<frmUtility>(files, dialogs, std::move(port));
    window_->TellAtUnload([&chipPort, &dialogs] {
        if (const std::optional<std::string> failure = chipPort.TakeChipMemoryFailure())
            (void)dialogs.Ask(std::string(ChipMemoryNotSavedMessage) + *failure, "Tellomat",
                              DialogButtons::OK);
    });
    if (options_.VirtualChip)
        window_->UseVirtualChipForThisRun();
    monitor_ = std::make_unique<frmChipMonitor>(
        chipPort, dialogs, MonitorSound{.Settings = files.settings, .SoundOn = options_.Sound});
    monitor_->OpenBeside(window_.get());
    monitorKey_ = std::make_unique<MonitorKey>(*monitor_);
}

void ProgramWindows::Show() {
    window_->show();
    CenterOnScreen(window_.get());
    if (options_.Monitor)
        monitor_->ShowMonitor();
}
