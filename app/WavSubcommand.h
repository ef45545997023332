#pragma once

#include <iosfwd>
#include <string>

// `tellomat wav`: what a fresh virtual chip plays of `codes` (the bytes Say It would send),
// fed as a flow-controlled line feeds it so that none is lost however long the phrase, written
// as a WAV file atomically: the old file stays whole when the write fails. The file "-" is
// `out`, standard output; the whole phrase is rendered first, so the WAV's header holds its
// sizes. Made as fast as the renderer goes, not in real time. SIGINT, SIGTERM and SIGHUP end
// it at once with 128 and the signal's number, the file left as it was. Failures are told on
// `err`; returns the exit code.
int WriteChipWav(const std::string& codes, const std::string& file, std::ostream& out,
                 std::ostream& err);
