// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/SpeechLengths.h"

#include <array>

namespace {

// In code order from 128, as the code table lists the sounds.
constexpr std::array<int, 72> Milliseconds{{
    // Vowels: IY IH EY EH AY AX UX AW OH OW UH UW
    160,
    90,
    170,
    100,
    140,
    90,
    150,
    170,
    140,
    170,
    90,
    160,
    // Resonants and nasals: MM NE NO NGE NGO LE LO WW
    90,
    80,
    80,
    90,
    90,
    80,
    80,
    80,
    // R sounds: RR IYRR EYRR AXRR AWRR OWRR
    80,
    190,
    190,
    160,
    190,
    190,
    // Diphthongs: EYIY OHIY OWIY OHIH IYEH EHLE IYUW AXUW IHWW AYWW OWWW
    180,
    200,
    200,
    190,
    170,
    150,
    190,
    200,
    160,
    200,
    180,
    // Voiced fricatives: JH VV ZZ ZH DH
    110,
    90,
    100,
    100,
    90,
    // Voiced stops: BE BO EB OB DE DO ED OD GE GO EG OG
    60,
    60,
    70,
    70,
    60,
    60,
    70,
    70,
    70,
    70,
    70,
    70,
    // Voiceless fricatives: CH HE HO WH FF SE SO SH TH
    120,
    90,
    90,
    90,
    110,
    120,
    120,
    120,
    100,
    // Voiceless stops: TT TU TS KE KO EK OK PE PO
    70,
    70,
    120,
    80,
    80,
    80,
    80,
    80,
    80,
}};

} // namespace

std::chrono::milliseconds SpeechLength(int code) {
    static_assert(Milliseconds.size() == LastSpeechCode - FirstSpeechCode + 1);
    if (!IsSpeechCode(code))
        return {};
    return std::chrono::milliseconds(
        Milliseconds[static_cast<std::size_t>(code - FirstSpeechCode)]);
}
