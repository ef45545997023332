// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "chipmodel/ChipModel.h"
#include "chipmodel/ChipNote.h"
#include "virtualchip/VirtualChip.h"

#include <optional>
#include <string>
#include <vector>

// The chip monitor's texts and `tellomat chip`'s lines, built from what the chip heard, did
// and holds: the chip tells it as values, and the words are made here, by those who show them.

// The line a monitor lists for one thing the chip heard or did, with the bytes it came as;
// nothing for what is told by the line of the command that did it (IsListed).
[[nodiscard]] std::optional<ChipNote> NoteOf(const ChipActivity& activity);

// The lines of a stretch of the chip's activity, in order.
[[nodiscard]] std::vector<ChipNote> NotesOf(const std::vector<ChipActivity>& activity);

// What is played, in the monitor's words: "plays IY (128) vowel for 130 ms", with the
// modifiers applied and the stored phrase it comes from; empty for what plays nothing.
[[nodiscard]] std::string PlayedInWords(const ChipActivity& activity);

// What the chip does now: "IY (128) vowel" while it plays (with "in stored phrase 3" when it
// comes from one), "waiting (WAIT)", or "silent".
[[nodiscard]] std::string PlayStateInWords(const ChipPlayState& state);

// One line of the traffic view: time, bytes and meaning, with the source in front for what
// went to a real port ("port").
// "   12.345 s  \07J 96NX  register 7 <- 96 (Master Volume)".
[[nodiscard]] std::string TrafficLine(const ChipNote& note, const char* source);

// The stored phrases with their start and length, the detune byte, the sixteen events and
// power-up, and the configuration, one per line.
[[nodiscard]] std::string DecodedMemoryText(const ChipMemory& memory);

// The line's settings as the chip's side reads them: "2400 baud, RTS/CTS", "not set, no flow
// control" (0 baud: a rate the chip does not know).
[[nodiscard]] std::string LineSettingsInWords(int baudRate, bool flowControl);

// The registers by name, the voice settings, the pending modifiers, the output pins, the
// input buffer, what plays and the line's settings, one per line.
[[nodiscard]] std::string ChipStateText(const ChipLook& look);
