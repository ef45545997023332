// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "cli/ChipSend.h"

#include <span>
#include <string>

// The command line's word when speech is due and the speech engine cannot start ("the speech
// engine cannot start: REASON"), so that no subcommand hands over silence for speech as if it
// were done. Sound effects, touch tones and the synthesizer need no engine.

// For the proposals of Say Data: empty when the engine started.
[[nodiscard]] std::string SpeechEngineMissing();

// For what a chip played: empty when none of it is speech or the engine started.
[[nodiscard]] std::string SpeechMissingFor(std::span<const ChipActivity> played);

// For codes sent on a line: only the virtual chip, heard with sound on, makes speech (a real
// chip speaks by itself). What it plays is judged as a fresh chip plays the codes.
[[nodiscard]] std::string SpeechMissingOnLine(const ChipSendLine& line, const std::string& codes);
