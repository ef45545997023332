// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SynthRegisters.h"

// Searches the constant table, so the view returned stays valid all run.
std::string_view SynthRegisterName(int number) {
    for (const SynthRegister& entry : SynthRegisters)
        if (entry.number == number)
            return entry.name;
    return {};
}
