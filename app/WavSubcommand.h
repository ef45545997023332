#pragma once

#include <iosfwd>
#include <string>

// `tellomat wav`: what a fresh virtual chip plays of `codes` (the bytes Say It would send),
// fed as a flow-controlled line feeds it so that none is lost however long the phrase, written
// as a WAV file atomically: the old file stays whole when the write fails. Made as fast as the
// renderer goes, not in real time. Failures are told on `err`; returns the exit code.
int WriteChipWav(const std::string& codes, const std::string& file, std::ostream& err);
