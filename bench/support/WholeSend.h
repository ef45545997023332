// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ChipLink.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <string>

// Sends the text and runs the event loop until the link reports the send's end, as a caller
// that waits for it does; returns when the report came.
inline std::chrono::steady_clock::time_point SendWhole(ChipLink& link, const std::string& text,
                                                       bool isPhrase) {
    bool ended = false;
    auto at = std::chrono::steady_clock::now();
    link.SendToChip(text, isPhrase, {nullptr, [&](SendEnd) {
                                         ended = true;
                                         at = std::chrono::steady_clock::now();
                                     }});
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return at;
}
