// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/link/LinkOnPty.h"

#include "chipfacts/LineRates.h"

#include <algorithm>

namespace {

// Notes the raw pointer before ownership moves into the link, so `keep` is good only while the
// link holds the port.
std::unique_ptr<RecordingSerialPort> NewPort(RecordingSerialPort*& keep) {
    auto port = std::make_unique<RecordingSerialPort>();
    keep = port.get();
    return port;
}

} // namespace

// Relies on the member order: `pty` exists before its slave name is read, and `port` is declared
// before `link`, whose initializer fills it. The callbacks read the members at each call, so a
// test can change them between sends.
LinkOnPty::LinkOnPty(Dialogs& dialogs)
    : portText(pty.SlaveName()),
      link(NewPort(port), dialogs,
           ChipLinkControls{
               .PortText = [this] { return portText; },
               .FlowControl = [this] { return flowControl; },
               .BaudRate = [this] { return readBaudRate ? readBaudRate() : baudRate; },
               .PaintPortBox = [this](PortBoxState state) { paints.push_back(state); },
               .ShowPortAdvice = [this](const std::string& text) { advice = text; },
           }) {}

std::optional<SendEnd> LinkOnPty::SendAndWait(const std::string& text, bool isPhrase) {
    std::optional<SendEnd> ended;
    link.SendToChip(text, isPhrase, {nullptr, [&ended](SendEnd how) { ended = how; }});
    (void)PseudoTerminal::WaitUntil([&] { return ended.has_value(); });
    // Still empty when the wait ran out, which is why WaitUntil's own answer can be dropped.
    return ended;
}

std::string LinkOnPty::Written(std::size_t from) const {
    std::string characters;
    for (std::size_t i = from; i < port->writes.size(); ++i)
        characters += port->writes[i].Character;
    return characters;
}

int QueuedOnLineAt(const std::vector<RecordingSerialPort::Written>& writes,
                   RecordingSerialPort::Clock::time_point moment, int baudRate) {
    // The line sends each character from when it was written or when the one before it has
    // left, whichever is later.
    const auto character = CharacterTime(baudRate);
    // The clock's epoch, so that the first write's own time wins the max.
    RecordingSerialPort::Clock::time_point lineFree{};
    for (const auto& written : writes)
        if (written.At <= moment)
            lineFree = std::max(lineFree, written.At) + character;
    if (lineFree <= moment)
        return 0;
    // Rounds up, since a character partly sent still counts: with 1 ms a character, 1.5 ms left
    // gives 2, and exactly 2 ms gives 2, not 3.
    return static_cast<int>((lineFree - moment + character - std::chrono::nanoseconds(1)) /
                            character);
}

// Replays the writes in order and measures the queue just after each one, the only moments at
// which it can grow. No writes give 0.
int DeepestQueueOnLine(const std::vector<RecordingSerialPort::Written>& writes, int baudRate) {
    RecordingSerialPort::Clock::time_point lineFree{};
    int deepest = 0;
    for (const auto& written : writes) {
        lineFree = std::max(lineFree, written.At) + CharacterTime(baudRate);
        // Includes the character just written, so a write to an idle line counts 1 and three at
        // the same instant reach 3.
        const auto ahead = lineFree - written.At;
        deepest = std::max(deepest, static_cast<int>((ahead + CharacterTime(baudRate) -
                                                      std::chrono::nanoseconds(1)) /
                                                     CharacterTime(baudRate)));
    }
    return deepest;
}
