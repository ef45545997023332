// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "files/Dialogs.h"
#include "link/ChipLink.h"
#include "tests/link/RecordingSerialPort.h"
#include "virtualchip/ChipPort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window's link on the virtual chip, the port's writes noted.
struct LinkOnVirtualChip {
    explicit LinkOnVirtualChip(Dialogs& dialogs)
        : link(MakePort(), dialogs,
               ChipLinkControls{
                   .PortText = [] { return std::string("virtual"); },
                   .FlowControl = [this] { return flowControl; },
                   .BaudRate = [this] { return baudRate; },
                   .PaintPortBox = {},
                   .ShowPortAdvice = {},
               }) {}

    std::unique_ptr<SerialPort> MakePort() {
        auto recording = std::make_unique<RecordingSerialPort>();
        writes = recording.get();
        auto made = std::make_unique<ChipPort>(std::move(recording));
        port = made.get();
        return made;
    }
    VirtualChip& Chip() { return *port->Chip(); }

    bool flowControl = false;
    std::string baudRate = "9600";
    RecordingSerialPort* writes = nullptr;
    ChipPort* port = nullptr;
    ChipLink link;
};

// Runs window events until the condition holds, looking again every millisecond.
inline bool RunEventsUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QTimer tick;
    tick.start(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One send to a fresh virtual chip, as rates against the line's rate from the first byte to
// the last: the chip taking them off its master, and the link handing them to the port.
struct VirtualChipSendRates {
    double Taken = 0;
    double HandedOver = 0;
};

// Sends `bytes` (at least two) at `rate` baud without flow control, every question answered
// as `dialogs` answers it; nothing when the chip did not take them all in twice the line's
// time and a few seconds more. The port is opened before the send, so the open is not timed.
inline std::optional<VirtualChipSendRates> SendToVirtualChip(Dialogs& dialogs,
                                                             const std::string& bytes, int rate) {
    using namespace std::chrono;
    LinkOnVirtualChip chip(dialogs);
    chip.baudRate = std::to_string(rate);
    chip.link.SendToChip("", true);
    chip.Chip().NoteTakeTimes(true);
    chip.writes->writes.clear();
    chip.link.SendToChip(bytes, true);
    const double line = (static_cast<double>(bytes.size()) - 1) * 10.0 / rate;
    const auto patience = milliseconds(static_cast<long long>(2000 * line) + 5000);
    RunEventsUntil([&] { return chip.Chip().TakeTimes().size() >= bytes.size(); }, patience);
    const auto taken = chip.Chip().TakeTimes();
    const auto& written = chip.writes->writes;
    if (taken.size() < bytes.size() || written.size() < 2)
        return std::nullopt;
    return VirtualChipSendRates{
        .Taken = line / duration<double>(taken.back() - taken.front()).count(),
        .HandedOver = line / duration<double>(written.back().At - written.front().At).count(),
    };
}

// Sends what `bytesAt` gives for each of the rates 2400 to 19200 baud to a fresh virtual chip
// `runs` times, and prints the spread of both rates at each.
inline void PrintVirtualChipSendRates(const std::function<std::string(int rate)>& bytesAt,
                                      int runs) {
    for (const int rate : {2400, 4800, 9600, 19200}) {
        const std::string bytes = bytesAt(rate);
        std::vector<double> taken, handed;
        for (int run = 0; run < runs; ++run) {
            AnsweringDialogs dialogs(DialogAnswer::Yes);
            const auto rates = SendToVirtualChip(dialogs, bytes, rate);
            if (!rates) {
                std::printf("  %d baud: not every byte was taken\n", rate);
                continue;
            }
            taken.push_back(rates->Taken);
            handed.push_back(rates->HandedOver);
        }
        PrintSpread(std::to_string(rate) + " baud, taken by the chip", SpreadOf(taken),
                    "of the line", 40, 4);
        PrintSpread(std::to_string(rate) + " baud, handed to the port", SpreadOf(handed),
                    "of the line", 40, 4);
    }
}
