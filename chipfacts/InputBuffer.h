// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chip's input buffer: the sound codes it has been sent (each with its parameter byte)
// wait there until they are played. Without flow control a sender cannot tell when it is
// full, so a phrase of this many codes or more may lose some of those after the buffer's
// last.
inline constexpr int InputBufferSize = 64;
