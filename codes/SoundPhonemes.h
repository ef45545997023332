// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// Each speech sound of the chip (the allophones and diphthongs, codes 128 to 199) with the
// espeak-ng phonemes (voice "en-us", ASCII names) that sound like it in an example word of its
// palette tooltip. The front and back, initial and final forms of a consonant are the same
// espeak-ng consonant. Taken from the example words, not from the look of the names: the chip's
// AY is espeak-ng's "a" (hat), its AW is "O:" (fall), its OH is "0" (hot).
struct SoundPhonemes {
    std::string_view sound;       // the mnemonic without its backslash, "IY"
    std::string_view phonemes;    // espeak-ng's phoneme names, separated by blanks, "j E"
    std::string_view exampleWord; // a tooltip word whose phonemes hold them, "Yes"
};

// One row for every speech code, in code order.
[[nodiscard]] std::span<const SoundPhonemes> SoundPhonemeTable();

// The row of a sound's mnemonic (without backslash, upper case), or null.
[[nodiscard]] const SoundPhonemes* FindSoundPhonemes(std::string_view sound);
