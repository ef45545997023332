// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipStreamDecoder.h"
#include "link/ChipLink.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/link/RecordingSerialPort.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A real ChipLink on a real pseudo-terminal, with the main window's side (port box text,
// flow box, stored baud rate, port box colour) as plain members a test sets and reads:
//
//     ScriptedDialogs dialogs;
//     LinkOnPty chip(dialogs);             // port box holds the pty's slave, flow ticked
//     chip.link.SendToChip("\x80\x81", true);
//     ASSERT_TRUE(chip.pty.WaitForBytes(2));    // or chip.WaitUntilSent()
//     EXPECT_EQ(chip.Events(), (std::vector{ChipEvent::Sound(128), ChipEvent::Sound(129)}));
//
// Windows under test take chip.link as their ChipLink&.
// How many of the characters written before `moment` a line at `baudRate` (10 bits a
// character) still had to send then: what the chip's 16-byte port would hold.
[[nodiscard]] int QueuedOnLineAt(const std::vector<RecordingSerialPort::Written>& writes,
                                 RecordingSerialPort::Clock::time_point moment, int baudRate);
// The most characters ever queued ahead of such a line when one more was written.
[[nodiscard]] int DeepestQueueOnLine(const std::vector<RecordingSerialPort::Written>& writes,
                                     int baudRate);

struct LinkOnPty {
    explicit LinkOnPty(Dialogs& dialogs);
    LinkOnPty(const LinkOnPty&) = delete;
    LinkOnPty& operator=(const LinkOnPty&) = delete;

    PseudoTerminal pty;
    std::string portText;    // the port box's text; starts as the pty's slave
    bool flowControl = true; // "Use Flow Control"
    std::string baudRate = "9600";
    // Where the stored rate comes from when set (a settings file); otherwise baudRate.
    std::function<std::string()> readBaudRate;
    std::vector<PortBoxState> paints; // every colour the port box was given, in order
    std::string advice;               // the port box's advice as last shown
    RecordingSerialPort* port;        // owned by the link: its opens and written characters
    ChipLink link;

    // Runs the event loop until no send has anything left to hand to the port; true when so.
    bool WaitUntilSent(std::chrono::milliseconds timeout = PseudoTerminal::Patience) {
        return PseudoTerminal::WaitUntil([this] { return !link.Sending(); }, timeout);
    }
    // Sends, and runs the event loop until the link reports the send's end: how it ended, or
    // nothing when no report came in time.
    std::optional<SendEnd> SendAndWait(const std::string& text, bool isPhrase);

    // The characters the link has handed to the port, from the `from`-th on: the exact record
    // of what was sent, complete once the sends have ended, where the far end sees bytes only
    // as they arrive.
    [[nodiscard]] std::string Written(std::size_t from = 0) const;
    // What the chip has received so far, decoded.
    [[nodiscard]] std::vector<ChipEvent> Events() const { return DecodeChipStream(pty.Bytes()); }
    // How many characters a line at `baudRate` (10 bits a character) still had to send at
    // `moment`, of those written before it: what the chip's 16-byte port would hold.
    [[nodiscard]] int QueuedOnLineAt(PseudoTerminal::Clock::time_point moment, int baudRate) const {
        return ::QueuedOnLineAt(port->writes, moment, baudRate);
    }
    // The most characters ever queued ahead of such a line when one more was written.
    [[nodiscard]] int DeepestQueueOnLine(int baudRate) const {
        return ::DeepestQueueOnLine(port->writes, baudRate);
    }

    // The port box's colour now (white before anything was painted).
    [[nodiscard]] PortBoxState Colour() const {
        return paints.empty() ? PortBoxState::White : paints.back();
    }
};
