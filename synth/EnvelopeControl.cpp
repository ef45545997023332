// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/EnvelopeControl.h"

#include "chipfacts/SynthRegisterMap.h"

// Adds the two flags to the type's number: Triangle with both flags set gives 2 + 128 + 64 = 194,
// which still fits the byte.
std::uint8_t EnvelopeControlValue(std::optional<EnvelopeType> type, bool oneHalfEnveloped,
                                  bool enveloped) {
    int value = static_cast<int>(type.value_or(EnvelopeType::Saw));
    if (oneHalfEnveloped)
        value += EnvelopedNoise;
    if (enveloped)
        value += EnvelopedTones;
    return static_cast<std::uint8_t>(value);
}
