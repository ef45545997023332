// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeTable.h"

#include "chipfacts/ChipCodes.h"
#include "chipfacts/SpeechSounds.h"

#include <array>
#include <cstddef>
#include <unordered_map>

namespace {

using Table = std::array<std::string, CodeTableSize>;

// Longer than every name of the table (the longest has 7 characters): a longer name finds
// nothing. Short enough for a name to be copied without taking memory.
constexpr std::size_t LongestCodeName = 15;

// Writes consecutive names from the given index on.
template <std::size_t N>
void Put(Table& table, int first, const std::array<const char*, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        table[first + static_cast<int>(i)] = names[i];
}

// A family of sound effects whose names are a letter and the running digit(s): "\R0" to "\R9",
// "\D0" to "\D11".
void PutNumbered(Table& table, int first, char letter, int count) {
    for (int i = 0; i < count; ++i)
        table[first + i] = std::string("\\") + letter + std::to_string(i);
}

// Note n (1 for C to 12 for B) of octave k sits at 300 + 20 * (k - 1) + n; the octaves are
// eight indices apart so that each starts on a round number.
constexpr int FirstNoteOfOctave(int octave) {
    return FirstNoteIndex + NoteOctaveStride * (octave - 1);
}

constexpr std::array<const char*, 12> NoteLetters = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};

Table BuildCodeTable() {
    Table table;
    Put<7>(table, FirstPauseCode, {"\\P0", "\\P1", "\\P2", "\\P3", "\\P4", "\\P5", "\\P6"});
    Put<2>(table, FastCode, {"\\FAST", "\\SLOW"});
    Put<3>(table, StressCode, {"\\STRESS", "\\RELAX", "\\WAIT"});
    table[SoftCode] = "\\SOFT";
    Put<4>(table, VolumeCode, {"\\VOLUME", "\\SPEED", "\\PITCH", "\\BEND"});
    Put<3>(table, PCtrlCode, {"\\PCTRL", "\\POUT", "\\REPEAT"});
    Put<3>(table, CallCode, {"\\CALL", "\\PLAY", "\\DELAY"});
    table[ResetCode] = "\\RESET";
    for (const SpeechSoundRow& sound : SpeechSoundRows)
        table[sound.code] = "\\" + std::string(sound.name);
    for (const EffectCodes& effects : EffectFamilies)
        PutNumbered(table, effects.first, effects.letter, effects.count);
    for (int octave = 1; octave <= 3; ++octave)
        for (int n = 0; n < 12; ++n)
            table[FirstNoteOfOctave(octave) + n] =
                std::string("\\NT") + NoteLetters[n] + std::to_string(octave);
    return table;
}

// Built on first use and never changed afterwards.
const Table& TheCodeTable() {
    static const Table table = BuildCodeTable();
    return table;
}

// The note frequencies in hertz, rounded to whole numbers, except F sharp of octave 2, which is
// 93 rather than 92.
constexpr std::array<std::array<int, 12>, 3> NotePitches = {{
    {33, 35, 37, 39, 41, 44, 46, 49, 52, 55, 58, 62},
    {65, 69, 73, 78, 82, 87, 93, 98, 104, 110, 117, 123},
    {131, 139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247},
}};

} // namespace

void LoadCodeTable() {
    (void)TheCodeTable();
}

std::string CodeName(int code) {
    if (code < 0 || code >= CodeTableSize)
        return {};
    return TheCodeTable()[code];
}

int FindCode(std::string_view name) {
    // Encoding a long phrase looks up every token, so the names are found through an index
    // built once with the table; the first entry of a name wins, as a search from index 0
    // would find it.
    static const auto index = [] {
        std::unordered_map<std::string, int> byName;
        const Table& table = TheCodeTable();
        for (int i = 0; i < CodeTableSize; ++i)
            if (!table[i].empty())
                byName.try_emplace(table[i], i);
        return byName;
    }();
    // The unlisted entries are empty; an empty name is no name and must not find them.
    if (name.empty() || name.size() > LongestCodeName)
        return NoSuchCode;
    std::array<char, LongestCodeName> upper{};
    for (std::size_t i = 0; i < name.size(); ++i)
        upper[i] = UpperAscii(name[i]);
    const auto found = index.find(std::string(upper.data(), name.size()));
    return found == index.end() ? NoSuchCode : found->second;
}

int NotePitch(int index) {
    for (int octave = 1; octave <= 3; ++octave) {
        const int n = index - FirstNoteOfOctave(octave);
        if (n >= 0 && n < 12)
            return NotePitches[octave - 1][n];
    }
    return 0;
}
