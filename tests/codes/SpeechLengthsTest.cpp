// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/SpeechLengths.h"
#include "codes/CodeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the lengths given to the speech codes: which codes have one, within what bounds, and how
// groups of sounds compare. LengthOf turns a sound's name into its code through the code table, so
// a misspelt name is reported at the lookup. ExpectLonger then compares the groups pair by pair.
// The groups fix an order and not exact times, so single lengths may be tuned as long as the order
// holds.
std::chrono::milliseconds LengthOf(const std::string& sound) {
    const int code = FindCode("\\" + sound);
    EXPECT_NE(code, NoSuchCode) << sound;
    return SpeechLength(code);
}

// Every sound of `longer` lasts longer than every sound of `shorter`.
void ExpectLonger(const std::vector<std::string>& longer, const std::vector<std::string>& shorter) {
    // In effect the shortest sound of the first group must beat the longest of the second; equal
    // lengths fail.
    for (const std::string& a : longer)
        for (const std::string& b : shorter)
            EXPECT_GT(LengthOf(a), LengthOf(b)) << a << " against " << b;
}

TEST(SpeechLengths, EverySpeechCodeHasALengthAndNoOtherCodeHas) {
    for (int code = 0; code <= 255; ++code) {
        const bool speech = code >= 128 && code <= 199;
        if (speech) {
            // Both bounds are inclusive: 40 and 250 milliseconds are still accepted.
            EXPECT_GE(SpeechLength(code).count(), 40) << code;
            EXPECT_LE(SpeechLength(code).count(), 250) << code;
        } else {
            EXPECT_EQ(SpeechLength(code).count(), 0) << code;
        }
    }
    // Numbers outside the byte range must give zero as well, like a byte that is no speech code.
    EXPECT_EQ(SpeechLength(-1).count(), 0);
    EXPECT_EQ(SpeechLength(1000).count(), 0);
}

TEST(SpeechLengths, LongVowelsOutlastShortOnes) {
    ExpectLonger({"IY", "EY", "UX", "AW", "OW", "UW"}, {"IH", "EH", "AX", "UH"});
}

TEST(SpeechLengths, DiphthongsAndRColouredVowelsOutlastShortVowels) {
    ExpectLonger({"EYIY", "OHIY", "OWIY", "OHIH", "IYUW", "AXUW", "AYWW", "OWWW", "IYRR", "EYRR",
                  "AXRR", "AWRR", "OWRR"},
                 {"IH", "EH", "AX", "UH"});
}

TEST(SpeechLengths, StopsAreShorterThanFricatives) {
    // TS is a stop and a fricative at once, as long as a fricative.
    ExpectLonger(
        {"JH", "VV", "ZZ", "ZH", "DH", "CH", "HE", "HO", "WH", "FF", "SE", "SO", "SH", "TH", "TS"},
        {"BE", "BO", "EB", "OB", "DE", "DO", "ED", "OD", "GE", "GO",
         "EG", "OG", "TT", "TU", "KE", "KO", "EK", "OK", "PE", "PO"});
}

TEST(SpeechLengths, TheFormsOfOneConsonantLastAlike) {
    // Pairs of one consonant at the same place in a word. BE and BO must match, and so must EB and
    // OB, but nothing here ties BE to EB.
    const std::vector<std::vector<std::string>> forms = {
        {"NE", "NO"}, {"NGE", "NGO"}, {"LE", "LO"}, {"BE", "BO"}, {"EB", "OB"},
        {"DE", "DO"}, {"ED", "OD"},   {"GE", "GO"}, {"EG", "OG"}, {"HE", "HO"},
        {"SE", "SO"}, {"TT", "TU"},   {"KE", "KO"}, {"EK", "OK"}, {"PE", "PO"}};
    for (const std::vector<std::string>& pair : forms)
        EXPECT_EQ(LengthOf(pair[0]), LengthOf(pair[1])) << pair[0] << " and " << pair[1];
}

} // namespace
