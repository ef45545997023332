// SPDX-License-Identifier: GPL-3.0-or-later
#include "chip/SoundKinds.h"

#include "codes/CodeNumbers.h"
#include "codes/PauseLengths.h"
#include "codes/SpeechLengths.h"

#include <array>

namespace {

using std::chrono::milliseconds;

struct KindLength {
    SoundKind kind;
    std::string_view name;
    int milliseconds; // for the effects: the length of one; speech sounds have their own
};

// Entry uses the enumerator's value as the index and does not compare the kind field, so two
// swapped rows would give wrong names and lengths without an error. The 0 for pauses and speech
// sounds is not used, as BaseLength returns their lengths before it reads the table.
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

} // namespace

// The first match wins. Voice controls and REPEAT are settled before the parameter test, which
// would turn any of them that takes a parameter into a Command.
SoundKind KindOfCode(int code) {
    if (code >= FirstPauseCode && code <= LastPauseCode)
        return SoundKind::Pause;
    if (code == WaitCode)
        return SoundKind::Wait;
    if (code >= VolumeCode && code <= BendCode)
        return SoundKind::VoiceControl;
    if (code == RepeatCode)
        return SoundKind::Modifier;
    if (CodeTakesParameter(code) || code == ResetCode)
        return SoundKind::Command;
    // The rest follow the code table's ranges.
    struct Range {
        int first, last;
        SoundKind kind;
    };
    // Both ends belong to a range and no two ranges overlap, so their order does not matter: 209
    // is a robot sound, 210 an alarm.
    static constexpr std::array<Range, 17> ranges{{
        {7, 8, SoundKind::Modifier},
        {14, 15, SoundKind::Modifier},
        {18, 18, SoundKind::Modifier},
        {128, 139, SoundKind::Vowel},
        {140, 147, SoundKind::Resonant},
        {148, 153, SoundKind::RSound},
        {154, 164, SoundKind::Diphthong},
        {165, 169, SoundKind::VoicedFricative},
        {170, 181, SoundKind::VoicedStop},
        {182, 190, SoundKind::VoicelessFricative},
        {191, 199, SoundKind::VoicelessStop},
        {200, 209, SoundKind::Robot},
        {210, 219, SoundKind::Alarm},
        {220, 229, SoundKind::Beep},
        {230, 239, SoundKind::Biological},
        {240, 251, SoundKind::TouchTone},
        {252, 254, SoundKind::Miscellaneous},
    }};
    for (const Range& range : ranges)
        if (code >= range.first && code <= range.last)
            return range.kind;
    return SoundKind::Unknown;
}

std::string_view SoundKindName(SoundKind kind) {
    return Entry(kind).name;
}

// Compares enumerator order, so any kind placed between Vowel and VoicelessStop counts as speech.
bool IsAllophone(SoundKind kind) {
    return kind >= SoundKind::Vowel && kind <= SoundKind::VoicelessStop;
}

ChipDuration BaseLength(int code) {
    const SoundKind kind = KindOfCode(code);
    if (kind == SoundKind::Pause)
        return milliseconds(PauseLengthOf(code));
    // Each speech sound has its own length, which the speech renderer fits its sound to.
    if (IsAllophone(kind))
        return SpeechLength(code);
    // Modifiers, commands and unknown codes get 0 here. An alarm gets 500 ms, which converts to
    // 500,000 microseconds on return.
    return milliseconds(Entry(kind).milliseconds);
}
