// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/SoundKinds.h"

#include "chipfacts/ChipCodes.h"
#include "chipfacts/SpeechSounds.h"
#include "codes/PauseLengths.h"
#include "codes/SpeechLengths.h"

#include <array>

namespace {

using std::chrono::milliseconds;

// Sorts chip codes into kinds and gives each kind a name and each code a base length. KindOfCode
// does the sorting, by fixed codes and ranges first and then by the speech and effect tables,
// whose families are translated by two switches. SoundKindName and BaseLength read the resulting
// kind's row in one constant table, though pauses and speech sounds take their lengths from
// elsewhere. Nothing here changes at run time.
struct KindLength {
    SoundKind kind;
    std::string_view name;
    int milliseconds; // for the effects: the length of one; speech sounds have their own
};

// The rows must stand in the order of the SoundKind enumerators, because Entry uses the
// enumerator's value as the index and does not compare the `kind` field: Beep is 15, so row 15
// must be the beep row. A kind added to the enum needs its row at the same place and a larger
// array size.
constexpr std::array<KindLength, 20> Kinds{{
    {SoundKind::Pause, "pause", 0},
    {SoundKind::Modifier, "modifier", 0},
    {SoundKind::Wait, "wait", 0},
    {SoundKind::VoiceControl, "voice control", 0},
    {SoundKind::Command, "command", 0},
    {SoundKind::Vowel, "vowel", 0},
    {SoundKind::Resonant, "resonant or nasal", 0},
    {SoundKind::RSound, "R sound", 0},
    {SoundKind::Diphthong, "diphthong", 0},
    {SoundKind::VoicedFricative, "voiced fricative", 0},
    {SoundKind::VoicedStop, "voiced stop", 0},
    {SoundKind::VoicelessFricative, "voiceless fricative", 0},
    {SoundKind::VoicelessStop, "voiceless stop", 0},
    {SoundKind::Robot, "robot sound", 250},
    {SoundKind::Alarm, "alarm", 500},
    {SoundKind::Beep, "beep", 150},
    {SoundKind::Biological, "biological sound", 400},
    {SoundKind::TouchTone, "touch tone", 100},
    {SoundKind::Miscellaneous, "miscellaneous sound", 600},
    {SoundKind::Unknown, "unknown code", 0},
}};

const KindLength& Entry(SoundKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}

SoundKind KindOfSpeech(SpeechFamily family) {
    switch (family) {
    case SpeechFamily::Vowel:
        return SoundKind::Vowel;
    case SpeechFamily::Resonant:
        return SoundKind::Resonant;
    case SpeechFamily::RSound:
        return SoundKind::RSound;
    case SpeechFamily::Diphthong:
        return SoundKind::Diphthong;
    case SpeechFamily::VoicedFricative:
        return SoundKind::VoicedFricative;
    case SpeechFamily::VoicedStop:
        return SoundKind::VoicedStop;
    case SpeechFamily::VoicelessFricative:
        return SoundKind::VoicelessFricative;
    case SpeechFamily::VoicelessStop:
        return SoundKind::VoicelessStop;
    }
    return SoundKind::Unknown;
}

SoundKind KindOfEffect(EffectFamily family) {
    switch (family) {
    case EffectFamily::Robot:
        return SoundKind::Robot;
    case EffectFamily::Alarm:
        return SoundKind::Alarm;
    case EffectFamily::Beep:
        return SoundKind::Beep;
    case EffectFamily::Biological:
        return SoundKind::Biological;
    case EffectFamily::TouchTone:
        return SoundKind::TouchTone;
    case EffectFamily::Miscellaneous:
        return SoundKind::Miscellaneous;
    }
    return SoundKind::Unknown;
}

} // namespace

// The first test that matches decides, so the order matters where a code could satisfy more than
// one. A code that no test or table claims is Unknown.
SoundKind KindOfCode(int code) {
    if (code >= FirstPauseCode && code <= LastPauseCode)
        return SoundKind::Pause;
    if (code == WaitCode)
        return SoundKind::Wait;
    if (code >= VolumeCode && code <= BendCode)
        return SoundKind::VoiceControl;
    if (code == RepeatCode)
        return SoundKind::Modifier;
    // Voice controls and REPEAT have already returned above, so a code that takes a parameter and
    // gets this far counts as a command.
    if (CodeTakesParameter(code) || code == ResetCode)
        return SoundKind::Command;
    if (code == FastCode || code == SlowCode || code == StressCode || code == RelaxCode ||
        code == SoftCode)
        return SoundKind::Modifier;
    if (const SpeechSoundRow* sound = SpeechSoundRowOfCode(code))
        return KindOfSpeech(sound->family);
    for (const EffectCodes& effects : EffectFamilies)
        if (effects.Holds(code))
            return KindOfEffect(effects.family);
    return SoundKind::Unknown;
}

std::string_view SoundKindName(SoundKind kind) {
    return Entry(kind).name;
}

bool IsAllophone(SoundKind kind) {
    // Relies on the speech kinds standing together in the enum, from Vowel to VoicelessStop;
    // another kind placed between them would count as an allophone too.
    return kind >= SoundKind::Vowel && kind <= SoundKind::VoicelessStop;
}

ChipDuration BaseLength(int code) {
    const SoundKind kind = KindOfCode(code);
    if (kind == SoundKind::Pause)
        return milliseconds(PauseLengthOf(code));
    // Each speech sound has its own length, which the speech renderer fits its sound to.
    if (IsAllophone(kind))
        return SpeechLength(code);
    // Effects get their kind's length, so a beep gives 150 ms, held as 150,000 microseconds;
    // settings, commands, WAIT and unknown codes give zero.
    return milliseconds(Entry(kind).milliseconds);
}
