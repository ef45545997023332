// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundOutputDevice.h"

#include <memory>

// The PC's default sound output, from the sound module. The module, and the sound server's
// library with it, is loaded by the first call and stays for the rest of the run: linked into
// the program they would be loaded and set up at every start, the many runs that never hear the
// virtual chip too. Nothing when the module cannot be loaded (then there is no sound output,
// and the rest of the program works as ever). The output pulls its samples on a thread of its
// own.
[[nodiscard]] std::unique_ptr<SoundOutputDevice> OpenSoundOutput(PcmPull pull);

// True once the sound module has been asked for in this run.
[[nodiscard]] bool SoundOutputLoaded();

// The end of a run, once everything is written and closed: returns the exit code, or ends the
// process with it at once when the sound module was loaded. A sound output still open at exit
// would have its connection to the sound server taken down by the process's own ending while
// libpulse's thread may still be reading from it, which libpulse answers with an abort now and
// then (an assertion in pa_pdispatch_run); the system closes the connection instead.
[[nodiscard]] int EndOfRun(int exitCode);
