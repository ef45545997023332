// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "chipsound/ChipSoundStream.h"

#include <chrono>
#include <optional>

// A live chip's speech is said in the groups the whole stream would be said in, so it waits for
// a group's sounds (ChipSoundStream::SpeechAwaitingContext) before making it, for as long as
// that is not heard.

// How far the live chip plays its model ahead to tell what it would play next: beyond a whole
// group of speech sounds at a slow speed, so that a group is known before it must be made.
inline constexpr ChipDuration SoundForesight = std::chrono::seconds(5);

// A speech sound whose group is not known whole may be made up to this much later than it
// starts while bytes still arrive: the first sound of a phrase comes while the rest is still
// on the line. The output then starts that much later.
inline constexpr ChipDuration ContextWait = std::chrono::milliseconds(30);

// A group that follows a sound waits only while the output has more than this still to play
// before it (what waits for the sound output, the device's own buffer besides): enough to make
// the group and hand it over, so that waiting is never heard as a gap.
inline constexpr ChipDuration ContextMargin = std::chrono::milliseconds(20);

// The chip time up to which the sound is made now: `lead` ahead of the chip's time `chipNow`,
// or only up to a speech group still waiting for its sounds while it may wait; `queued` is
// how much sound waits for the output.
[[nodiscard]] ChipDuration MadeUpTo(ChipDuration chipNow, ChipDuration lead,
                                    const std::optional<ChipSoundStream::SpeechWait>& awaiting,
                                    bool lineBusy, ChipDuration queued);
