// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "chipmodel/ChipModel.h"

#include <string>
#include <vector>

// What a fresh chip plays of `bytes` when a flow-controlled line at `baudRate` carries them:
// one character time before each byte, and a byte the chip does not take yet waiting on the
// line while chip time goes on, so none is lost however long the phrase. The chip then plays
// to its end, to a WAIT, or to `longest` chip time at most (a phrase that calls itself never
// ends); `cut`, when given, tells whether `longest` ended it. The chip starts with `memory`
// when given (its stored phrases), otherwise with a fresh one.
[[nodiscard]] std::vector<ChipActivity> PlayedOnFreshChip(const std::string& bytes, int baudRate,
                                                          ChipDuration longest, bool* cut = nullptr,
                                                          const ChipMemory* memory = nullptr);
