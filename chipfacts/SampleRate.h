// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The virtual chip's sound as the PC plays it: 16-bit signed mono samples at 22,050 a second.
inline constexpr int PcmSampleRate = 22050;
