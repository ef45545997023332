#pragma once

#include "chip/ChipPort.h"
#include "link/ChipLink.h"
#include "platform/QtSerialPort.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// The main window's link on its chip port: it sends to whatever the port box (portText)
// names, the virtual chip or a pseudo-terminal standing in for a real port, with the flow
// control and baud rate the tests set.
class ChipLinkFixture : public testing::Test {
  protected:
    ChipLinkFixture()
        : link(MakePort(), dialogs,
               ChipLinkControls{
                   .PortText = [this] { return portText; },
                   .FlowControl = [this] { return flowControl; },
                   .BaudRate = [this] { return baudRate; },
                   .PaintPortBox = [this](PortBoxState state) { colour = state; },
                   .ShowPortAdvice = {},
               }) {}

    // The chip's thread posts no window events of its own, so the waits look again every
    // millisecond too.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = PseudoTerminal::Patience) {
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil(condition, timeout);
    }

    ScriptedDialogs dialogs;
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
