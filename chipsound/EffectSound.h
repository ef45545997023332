// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipsound/SoundPcm.h"

#include <utility>

// The chip's sound effects (robot sounds, alarms, beeps, biological sounds, touch tones and
// the three odd sounds, codes 200 to 254) made on the PC. The chip's own recordings are not
// known to the program, so each effect is synthesized to the character its palette cell
// names: a beep a steady tone, an alarm a sweep, a robot a stepping buzz, a biological sound a
// chirp or a breath, a touch tone the telephone's two tones. Within a group each code has
// parameters of its own, so no two sound alike. The result depends on nothing but its
// arguments (the noise is seeded by the code), so the same effect renders the same samples.

[[nodiscard]] bool IsSoundEffect(int code);

// The effect `code` filling `samples` samples at `level` (0 to 1 of full scale). A code that
// is no effect renders silence.
[[nodiscard]] PcmSamples RenderEffect(int code, std::size_t samples, double level);

// The two frequencies in hertz of touch tone D0 to D11: D0 to D9 the telephone digits, D10
// the star and D11 the hash key.
[[nodiscard]] std::pair<double, double> TouchToneFrequencies(int digit);
