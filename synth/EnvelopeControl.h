// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// The envelope types of the window's options, by option index.
enum class EnvelopeType { Saw = 0, Sine = 1, Triangle = 2, Square = 3 };

// The envelope control register's byte: the type in bits 0 and 1, 64 for "Enveloped" (the
// tone generators), 128 for "One Half Enveloped" (the noise generators). No type selected
// counts as "Saw"; once the window has opened one always is.
[[nodiscard]] std::uint8_t EnvelopeControlValue(std::optional<EnvelopeType> type,
                                                bool oneHalfEnveloped, bool enveloped);
