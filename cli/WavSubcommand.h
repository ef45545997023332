// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

// `tellomat wav`: what a fresh virtual chip plays of `codes` (the bytes Say It would send),
// fed as a flow-controlled line feeds it so that none is lost however long the phrase, written
// as a WAV file atomically: the old file stays whole when the write fails. The file "-" is
// `out`, standard output; the whole phrase is rendered first, so the WAV's header holds its
// sizes. Made as fast as the renderer goes, not in real time. SIGINT, SIGTERM and SIGHUP end
// it at once with 128 and the signal's number, the file left as it was. Failures are told on
// `err`; returns the exit code.
//
// The chip starts with the memory kept in `chipMemory` (VirtualChip.bin), as the virtual chip
// does, so that PLAY and CALL play its stored phrases. A phrase that plays nothing at all (no
// sound, pause or delay) writes no file.
int WriteChipWav(const std::string& codes, const std::string& file,
                 const std::filesystem::path& chipMemory, std::ostream& out, std::ostream& err);
