// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SpeechNeeded.h"

#include "chipfacts/LineRates.h"
#include "chipmodel/PacedFeed.h"
#include "serial/SerialPortName.h"
#include "speech/SpeechEngine.h"

#include <algorithm>
#include <chrono>

std::string SpeechEngineMissing() {
    const std::string failure = SpeechEngine::Shared().StartFailure();
    return failure.empty() ? failure : "the speech engine cannot start: " + failure;
}

std::string SpeechMissingFor(std::span<const ChipActivity> played) {
    const bool speech = std::ranges::any_of(played, [](const ChipActivity& activity) {
        return activity.What == ChipActivity::Kind::Sound && IsAllophone(KindOfCode(activity.Code));
    });
    return speech ? SpeechEngineMissing() : std::string();
}

std::string SpeechMissingOnLine(const ChipSendLine& line, const std::string& codes) {
    if (!line.Sound ||
        SerialDeviceName(line.PortText, ThisPlatformsPortNaming()) != VirtualChipPortName)
        return {};
    // The engine is asked first: started, it spares the run of the model.
    if (SpeechEngineMissing().empty())
        return {};
    // As far as wav writes a phrase that never ends.
    return SpeechMissingFor(PlayedOnFreshChip(codes, DefaultBaudRate, std::chrono::minutes(10)));
}
