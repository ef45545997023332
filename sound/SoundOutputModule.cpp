// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry: the program loads this module, and libpulse with it, when it
// first wants a sound output.
#include "sound/SoundOutput.h"

#include <type_traits>

extern "C" [[gnu::visibility("default")]] SoundOutputDevice* TellomatOpenSoundOutput(PcmPull pull) {
    return new SoundOutput(std::move(pull));
}

// The program calls it through this type.
static_assert(std::is_same_v<decltype(&TellomatOpenSoundOutput), OpenSoundOutputCall>);
