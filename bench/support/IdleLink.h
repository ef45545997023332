// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Dialogs.h"
#include "link/ChipLink.h"
#include "serial/QtSerialPort.h"

#include <memory>
#include <string>

// A link for a benchmark that opens windows and sends nothing: its port (port 1 at 9600
// baud, flow control ticked) is opened by a send only, so it never is.
inline std::unique_ptr<ChipLink> MakeIdleLink(Dialogs& dialogs) {
    return std::make_unique<ChipLink>(
        std::make_unique<QtSerialPort>(), dialogs,
        ChipLinkControls{.PortText = [] { return std::string("1"); },
                         .FlowControl = [] { return true; },
                         .BaudRate = [] { return std::string("9600"); },
                         .PaintPortBox = [](PortBoxState) {},
                         .ShowPortAdvice = [](const std::string&) {}});
}
