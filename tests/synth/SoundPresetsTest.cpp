// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SoundPresets.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

// Exercises saving and loading sound presets against real files, each test in its own temporary
// folder. A preset is five frequencies and five volumes, kept as a bracketed section of Freq and
// Vol keys. The tests save through SavePreset, then check either the raw file text or what
// LoadPreset gives back. The two tables cover hand-edited values and section names, and the last
// tests cover paths that are missing, a FIFO or a symbolic link. Bell, with one sounding
// oscillator, is the shared sample.
const SoundPreset Bell{{440, 0, 0, 0, 0}, {20, 0, 0, 0, 0}};

TEST(SoundPresets, SaveWritesTheTenKeysInOrder) {
    TempFolder folder;
    const SoundPresetsFile file(folder / "QVSounds.txt");
    EXPECT_TRUE(SavePreset(file, "Bell", Bell));
    // Compares the whole file, so key order, the Freq and Vol pairing and the final line break are
    // all fixed, and silent oscillators are written as 0 too.
    EXPECT_EQ(folder.Read("QVSounds.txt"), "[Bell]\nFreq1=440\nVol1=20\nFreq2=0\nVol2=0\nFreq3=0\n"
                                           "Vol3=0\nFreq4=0\nVol4=0\nFreq5=0\nVol5=0\n");
    EXPECT_EQ(LoadPreset(file, "Bell"), Bell);
}

TEST(SoundPresets, SavingTwiceKeepsOneSectionWithTheSecondValuesAndOthersAlone) {
    TempFolder folder;
    // Drum has only two of the ten keys; it must come through both saves unchanged, without being
    // filled up.
    folder.Write("QVSounds.txt", "[Drum]\nFreq1=80\nVol1=31\n");
    const SoundPresetsFile file(folder / "QVSounds.txt");
    const SoundPreset second{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    EXPECT_TRUE(SavePreset(file, "Bell", Bell));
    EXPECT_TRUE(SavePreset(file, "Bell", second));
    // The second save replaces the values inside the existing Bell section; a section appended
    // twice would show up here.
    EXPECT_EQ(folder.Read("QVSounds.txt"),
              "[Drum]\nFreq1=80\nVol1=31\n[Bell]\nFreq1=1\nVol1=6\nFreq2=2\nVol2=7\nFreq3=3\n"
              "Vol3=8\nFreq4=4\nVol4=9\nFreq5=5\nVol5=10\n");
    EXPECT_EQ(LoadPreset(file, "Bell"), second);
}

TEST(SoundPresets, NamesMatchWithoutRegardToCase) {
    TempFolder folder;
    const SoundPresetsFile file(folder / "QVSounds.txt");
    ASSERT_TRUE(SavePreset(file, "Bell", Bell));
    EXPECT_EQ(LoadPreset(file, "bell"), Bell);
}

TEST(SoundPresets, AnUnknownNameOrAMissingFileLoadsSilence) {
    TempFolder folder;
    const SoundPresetsFile file(folder / "QVSounds.txt");
    EXPECT_EQ(LoadPreset(file, "Bell"), SoundPreset{});
    // From here the file exists, so the next load fails to find the name, not the file.
    ASSERT_TRUE(SavePreset(file, "Bell", Bell));
    EXPECT_EQ(LoadPreset(file, "Gong"), SoundPreset{});
}

// Table rows fill these members in declaration order; frequency and volume are both int, so
// swapping them would still compile and mix up the expectations.
struct StoredCase : NamedCase {
    std::string stored; // the text after "Freq2=" and "Vol3="
    int frequency;
    int volume;
};

class HandEditedPreset : public testing::TestWithParam<StoredCase> {};

TEST_P(HandEditedPreset, LoadsAsANumberTheSliderCanTake) {
    TempFolder folder;
    // One text goes under both keys, so each row checks both limits. Freq2 is read back as
    // frequencies[1] and Vol3 as volumes[2], since the keys count from 1.
    folder.Write("QVSounds.txt",
                 "[Odd]\nFreq2=" + GetParam().stored + "\nVol3=" + GetParam().stored + "\n");
    const SoundPreset loaded = LoadPreset(SoundPresetsFile(folder / "QVSounds.txt"), "Odd");
    EXPECT_EQ(loaded.frequencies[1], GetParam().frequency);
    EXPECT_EQ(loaded.volumes[2], GetParam().volume);
}

// Loading never fails on odd text: 12.5 rounds to the even 12, 25Hz keeps its leading number, and
// 5000 is held to 3999 as a frequency and 31 as a volume. The twenty-digit number exceeds 64 bits
// and must still end at the upper limits.
INSTANTIATE_TEST_SUITE_P(Table, HandEditedPreset,
                         testing::Values(StoredCase{"blanks around", "  12  ", 12, 12},
                                         StoredCase{"empty", "", 0, 0},
                                         StoredCase{"letters", "loud", 0, 0},
                                         StoredCase{"number then letters", "25Hz", 25, 25},
                                         StoredCase{"half to even", "12.5", 12, 12},
                                         StoredCase{"above the range", "5000", 3999, 31},
                                         StoredCase{"negative", "-7", 0, 0},
                                         StoredCase{"huge", "99999999999999999999", 3999, 31}),
                         CaseName<StoredCase>);

struct NameCase : NamedCase {
    std::string name;
    bool refused;
};

class PresetName : public testing::TestWithParam<NameCase> {};

TEST_P(PresetName, RefusesWhatCouldNotBeReadBack) {
    EXPECT_EQ(PresetNameRefusal(GetParam().name).has_value(), GetParam().refused);
}

// The name stands between brackets on one line, so a line break or a closing bracket would end it
// early; an opening bracket does no such harm and is accepted.
INSTANTIATE_TEST_SUITE_P(Table, PresetName,
                         testing::Values(NameCase{"plain", "Bell", false},
                                         NameCase{"with blanks inside", "Big Bell", false},
                                         NameCase{"empty", "", true},
                                         NameCase{"blanks only", "   ", true},
                                         NameCase{"line break", "Be\nll", true},
                                         NameCase{"closing bracket", "Bell]", true},
                                         NameCase{"opening bracket", "[Bell", false}),
                         CaseName<NameCase>);

TEST(SoundPresets, ASaveThatCannotWriteReportsIt) {
    TempFolder folder;
    // A folder that is not there cannot take the file, whoever runs the test.
    const SoundPresetsFile file(folder / "gone" / "QVSounds.txt");
    EXPECT_FALSE(SavePreset(file, "Bell", Bell));
    // The failed save must not have created the missing parent folder either.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST(SoundPresets, AFifoAtThePresetsPathLoadsSilenceWithoutBlockingAndIsNeverReplaced) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "QVSounds.txt").c_str(), 0600), 0);
    const SoundPresetsFile file(folder / "QVSounds.txt");
    // A blocking open would wait here for a writer for good.
    EXPECT_EQ(LoadPreset(file, "Bell"), SoundPreset{});
    EXPECT_FALSE(SavePreset(file, "Bell", Bell));
    struct stat info {};
    // lstat looks at the entry itself without following a link, so anything put in the FIFO's
    // place would be noticed.
    ASSERT_EQ(lstat((folder / "QVSounds.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(SoundPresets, ASymbolicLinkIsSavedIntoItsTargetAndStays) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "shared");
    // The relative target is resolved from the link's own folder, and it does not exist yet, so
    // the save has to create it through the link.
    std::filesystem::create_symlink("shared/Sounds.txt", folder / "QVSounds.txt");
    const SoundPresetsFile file(folder / "QVSounds.txt");
    EXPECT_TRUE(SavePreset(file, "Bell", Bell));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "QVSounds.txt"));
    // Reading by the target's path shows the data landed there, not in a file that replaced the
    // link.
    EXPECT_EQ(LoadPreset(SoundPresetsFile(folder / "shared/Sounds.txt"), "bell"), Bell);
}

} // namespace
