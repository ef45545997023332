// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundOutputDevice.h"

#include <memory>

// The PC's default sound output, from the sound module. The module, and Qt Multimedia and the
// sound server's libraries with it, is loaded by the first call and stays for the rest of the
// run: linked into the program they would be loaded and set up at every start, the many runs
// that never hear the virtual chip too. Nothing when the module cannot be loaded (then there is
// no sound output, and the rest of the program works as ever). Call it on the thread that runs
// the Qt event loop.
[[nodiscard]] std::unique_ptr<SoundOutputDevice> OpenSoundOutput(PcmPull pull);

// True once the sound module has been asked for in this run.
[[nodiscard]] bool SoundOutputLoaded();

// The end of a run, once everything is written and closed: returns the exit code, or ends the
// process with it at once when the sound module was loaded. Qt Multimedia takes its connection
// to the sound server down at exit while libpulse's own thread may still be reading from it,
// and libpulse then aborts now and then (an assertion in pa_pdispatch_run); the system closes
// the connection instead.
[[nodiscard]] int EndOfRun(int exitCode);
