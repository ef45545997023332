// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A phoneme espeak-ng reported saying: its name and where it starts in its output.
struct SpokenPhoneme {
    std::string name;
    int milliseconds = 0;
    bool operator==(const SpokenPhoneme&) const = default;
};

// The phoneme names asked for, one group for each unit said (a sound of the chip, a context).
using PhonemeUnits = std::vector<std::vector<std::string>>;

// Where each unit begins in espeak-ng's output of `total` samples at `sampleRate`, and `total`
// after the last: one more than there are units, never decreasing. espeak-ng does not always say
// what it was asked: it changes a phoneme by its neighbours ("t" between vowels becomes "t#",
// "@" before "r" becomes "3"), adds one ("i@3" is followed by "r") or leaves one out, and adds
// pauses; so the phonemes asked for and those said are lined up by the least edit cost, alike
// names (one the start of the other, the same first letter) counting as nearly equal. A unit
// none of whose phonemes was said begins between its neighbours, in proportion to the phonemes
// of the units in between.
[[nodiscard]] std::vector<std::size_t> UnitStarts(const PhonemeUnits& units,
                                                  const std::vector<SpokenPhoneme>& spoken,
                                                  int sampleRate, std::size_t total);
