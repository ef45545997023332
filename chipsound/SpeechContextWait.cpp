// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SpeechContextWait.h"

#include <algorithm>

// Holds the sound back at the start of the awaited speech only while all the waiting conditions
// are met; otherwise, and never beyond it, the full lead applies.
ChipDuration MadeUpTo(ChipDuration chipNow, ChipDuration lead,
                      const std::optional<ChipSoundStream::SpeechWait>& awaiting, bool lineBusy,
                      ChipDuration queued) {
    const ChipDuration until = chipNow + lead;
    const bool waits = lineBusy && awaiting && chipNow < awaiting->start + ContextWait &&
                       (!awaiting->followsSound || queued > ContextMargin);
    return waits ? std::min(until, awaiting->start) : until;
}
