// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"
#include "link/ScpStrings.h"

#include <initializer_list>
#include <string>
#include <vector>

// Bytes of the stream from their values.
inline std::string CodeBytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += CodeByte(value);
    return bytes;
}

// Stored phrases that play, nest themselves too deep and call themselves without a sound, an
// event configuration, registers and memory (some of them not there), commands that break,
// the voice codes, the modifiers, pauses, delays, effects and unknown codes, WAIT and a stop,
// and far more than the buffer holds: each part is sent after the chip has played out the
// one before.
inline std::vector<std::string> MixedStream() {
    // Phrase 0 plays two vowels, 1 plays itself, 2 calls itself, 3 delays and plays 0.
    const std::string phrases[] = {
        CodeBytes({16, 19, 22, 25, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}),
        CodeBytes({128, 131, 255}),
        CodeBytes({PlayCode, 1, 255}),
        CodeBytes({CallCode, 2, 255}),
        CodeBytes({DelayCode, 3, PlayCode, 0, 200, 255}),
    };
    std::string image;
    for (const std::string& part : phrases)
        image += part;
    EventConfigurationBytes events;
    events.Events.fill(0xD0);
    events.Events[3] = 37;
    events.PowerUpEvent = 0xF0;
    events.Configuration238 = 0xC8;
    events.Configuration239 = 0x98;
    std::string overrun;
    for (int i = 0; i < 30; ++i)
        overrun += CodeBytes({128 + i % 20, 128 + i % 20, PitchCode, i});
    overrun += RegisterWrite(7, 10);
    for (int i = 0; i < 20; ++i)
        overrun += CodeBytes({140});
    // Codes that keep coming while the buffer is full: one fits each time a sound ends.
    std::string overrunWhilePlaying;
    for (int i = 0; i < 150; ++i)
        overrunWhilePlaying += CodeBytes({i % 7 == 3 ? 135 : 170});
    return {
        EepromPhraseImageWrite(image) + EventConfigurationWrite(events),
        RegisterWrite(7, 96) + RegisterWrite(3, 12) + RegisterWrite(15, 400) +
            RegisterWrite(40, 5) + DetuneWrite(0x80) + MemoryByteWrite(300, 0x42) + "\\0Q" +
            CodeBytes({128}) + "\\0VX" + "\\0W" + CodeBytes({1, 2, 3, 4, 5}) + "\\07J 9",
        CodeBytes({PitchCode,  55,         FastCode,  RepeatCode, 3,  128,       SlowCode,
                   StressCode, RelaxCode,  SoftCode,  131,        0,  5,         DelayCode,
                   11,         200,        245,       100,        60, SpeedCode, 200,
                   140,        VolumeCode, 9,         BendCode,   4,  PCtrlCode, 3,
                   POutCode,   1,          ResetCode, 150}),
        CodeBytes({PlayCode, 0, PlayCode, 3, PlayCode, 1, PlayCode, 2, PlayCode, 20, CallCode, 17,
                   CallCode, 0, 131}),
        CodeBytes({WaitCode, 128, 129}),
        StopAndResetString() + CodeBytes({128}) + StopString(),
        overrun,
        overrunWhilePlaying,
    };
}
