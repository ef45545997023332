// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LineModel.h"

#include <algorithm>

LineModel::LineModel(int baudRate)
    : characterTime_(std::chrono::duration_cast<Clock::duration>(::CharacterTime(baudRate))) {}

void LineModel::CharacterWritten(Clock::time_point now) {
    lineFreeAt_ = std::max(lineFreeAt_, now) + characterTime_;
}

void LineModel::OutputDropped(Clock::time_point now) {
    lineFreeAt_ = std::min(lineFreeAt_, now + characterTime_);
}

int LineModel::QueuedAt(Clock::time_point now) const {
    if (lineFreeAt_ <= now)
        return 0;
    const auto left = lineFreeAt_ - now;
    // Rounded up: a character partly sent is still in the port.
    return static_cast<int>((left + characterTime_ - Clock::duration(1)) / characterTime_);
}

LineModel::Clock::time_point LineModel::FewerThanAt(int limit) const {
    // Fewer than `limit` queued once no more than (limit - 1) character times are left.
    return lineFreeAt_ - characterTime_ * std::max(limit - 1, 0);
}
