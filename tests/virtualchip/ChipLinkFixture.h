// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ChipLink.h"
#include "serial/QtSerialPort.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ScriptedDialogs.h"
#include "virtualchip/ChipPort.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// The main window's link on its chip port: it sends to whatever the port box (portText)
// names, the virtual chip or a pseudo-terminal standing in for a real port, with the flow
// control and baud rate the tests set. A window's fixture holds it beside its window.
class LinkOnChipPort {
  public:
    explicit LinkOnChipPort(Dialogs& dialogs)
        : link(MakePort(), dialogs,
               ChipLinkControls{
                   .PortText = [this] { return portText; },
                   .FlowControl = [this] { return flowControl; },
                   .BaudRate = [this] { return baudRate; },
                   .PaintPortBox = [this](PortBoxState state) { colour = state; },
                   .ShowPortAdvice = {},
               }) {}
    LinkOnChipPort(const LinkOnChipPort&) = delete;
    LinkOnChipPort& operator=(const LinkOnChipPort&) = delete;

    // The chip's thread posts no window events of its own, so the waits look again every
    // millisecond too.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = PseudoTerminal::Patience) {
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil(condition, timeout);
    }

    std::string portText = "virtual";
    bool flowControl = false;
    std::string baudRate = "19200";
    PortBoxState colour = PortBoxState::White;
    ChipPort* port = nullptr;
    ChipLink link;

  private:
    std::unique_ptr<SerialPort> MakePort() {
        auto made = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>());
        port = made.get();
        return made;
    }
};

// The dialogs are made before the link that is given them.
struct ChipLinkDialogs {
    ScriptedDialogs dialogs;
};

// The link alone, for the tests of the virtual chip behind it.
class ChipLinkFixture : public testing::Test, protected ChipLinkDialogs, protected LinkOnChipPort {
  protected:
    ChipLinkFixture() : LinkOnChipPort(dialogs) {}
};
