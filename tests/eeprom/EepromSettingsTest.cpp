// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EepromSettings.h"

#include "files/SettingsFile.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the phrases and the event settings travel to and from the [EEPROM] section of an ini
// file. The fixture tests work on one file in a temporary folder: they save and load it again,
// compare its raw text, or write it by hand and load that. The two tables after them need no file
// and put single stored strings through ReadBoxValue and ReadOptionValue.
class EepromSettingsFile : public testing::Test {
  protected:
    // Must stay declared before settings, whose initializer builds its path from this folder;
    // members are initialized in the order of their declaration.
    TempFolder folder;
    SettingsFile settings{folder / "Tellomat.ini"};
};

TEST_F(EepromSettingsFile, WithoutAFileEverythingHasItsDefault) {
    EXPECT_EQ(LoadEepromPhrases(settings), EepromPhrases{});
    const EventSettings loaded = LoadEventSettings(settings);
    EXPECT_EQ(loaded, EventSettings{});
    EXPECT_EQ(loaded.AutoSilence, Ticked);
    EXPECT_EQ(loaded.Rows[7].PhraseToPlay, "0");
    // Loading alone must not create the file.
    EXPECT_FALSE(folder.Exists("Tellomat.ini"));
}

TEST_F(EepromSettingsFile, PhrasesComeBackWholeAndAsTheyStand) {
    EepromPhrases phrases;
    phrases[0] = "hello \\IY";
    // A phrase this long, with a blank and a backslash in it, shows that saving neither shortens
    // nor escapes the text.
    phrases[9] = std::string(300, 'a') + " \\P6";
    phrases[15] = "caf\xE9"; // Latin-1 bytes stay as they are
    SaveEepromPhrases(settings, phrases);
    EXPECT_EQ(LoadEepromPhrases(settings), phrases);
    const std::string file = folder.Read("Tellomat.ini");
    // The first 36 characters are the section line (9), the line of Phrase0 (18) and the line of
    // Phrase1 (9). An empty phrase is thus still written, as a key without a value.
    EXPECT_EQ(file.substr(0, 36), "[EEPROM]\nPhrase0=hello \\IY\nPhrase1=\n");
}

TEST_F(EepromSettingsFile, EventSettingsComeBackExceptTheNode) {
    EventSettings event;
    event.Rows[0] = {Ticked, Unticked, Ticked, Ticked, "12"};
    event.Rows[15] = {Greyed, Greyed, Greyed, Greyed, "2.5"};
    event.Rows[PowerUpRow].Play = Ticked;
    event.Rows[PowerUpRow].PhraseToPlay = "7";
    event.Options[0] = true;
    event.Options[11] = true;
    // The default is Ticked, so only a value that was really stored can come back as Unticked.
    event.AutoSilence = Unticked;
    event.ScpNode = "5";
    SaveEventSettings(settings, event);

    EventSettings expected = event;
    // The node is left out of the file, so loading gives its default "0" instead of the saved "5".
    expected.ScpNode = "0";
    EXPECT_EQ(LoadEventSettings(settings), expected);
}

TEST_F(EepromSettingsFile, EventKeysAreWrittenInTheirOrderWithTheirValueForms) {
    EventSettings event;
    event.Options[0] = true; // "TTL Signal" for input 7
    event.Rows[2].Interrupt = Greyed;
    SaveEventSettings(settings, event);
    std::string expected = "[EEPROM]\n";
    for (int k = 0; k < 16; ++k) {
        const std::string n = std::to_string(k);
        // The key is spelled "Interupt" in the file; another spelling here would no longer match
        // the stored settings. Boxes are stored as numbers, greyed as 2.
        expected += "Play" + n + "=0\nClear" + n + "=0\nRestart" + n + "=0\nInterupt" + n + "=" +
                    (k == 2 ? "2" : "0") + "\nPhraseToPlay" + n + "=0\n";
    }
    // The power-up row has only a play box and a phrase, so no Clear16, Restart16 or Interupt16
    // appears. Options are stored as the words True and False, unlike the boxes.
    expected += "Play16=0\nPhraseToPlay16=0\nIn7RC=True\nIn7TTL=False\n";
    for (const char* tag :
         {"In6RC", "In6TTL", "Out0Chip", "Out0Phrase", "Out1Chip", "Out1Phrase", "Out2Chip",
          "Out2Phrase", "Out0On", "Out0Off", "Out1On", "Out1Off", "Out2On", "Out2Off"})
        expected += std::string(tag) + "=False\n";
    expected += "AutoSilence=1\n";
    EXPECT_EQ(folder.Read("Tellomat.ini"), expected);
}

TEST_F(EepromSettingsFile, AHandEditedFileReadsThroughTheValueRules) {
    folder.Write("Tellomat.ini", "[EEPROM]\nPlay0=2\nClear0=7\nRestart0=abc\nInterupt0=1.0\n"
                                 "PhraseToPlay0=twelve\nIn7RC=true\nIn7TTL=yes\nOut0On=-1\n"
                                 "AutoSilence=x\n");
    const EventSettings loaded = LoadEventSettings(settings);
    // A box takes 0, 1 or 2: "2" is greyed, "1.0" counts as 1, and "7" and "abc" fall back to
    // unticked. The phrase is kept as text even when it is no number.
    EXPECT_EQ(loaded.Rows[0], (EventRow{Greyed, Unticked, Unticked, Ticked, "twelve"}));
    EXPECT_TRUE(loaded.Options[0]);
    EXPECT_FALSE(loaded.Options[1]);
    EXPECT_TRUE(loaded.Options[10]);
    // An unreadable value gives the default of its own key, which for AutoSilence is ticked and
    // not unticked.
    EXPECT_EQ(loaded.AutoSilence, Ticked);
}

struct BoxCase : NamedCase {
    const char* stored;
    int value;
};

class StoredBoxValues : public testing::TestWithParam<BoxCase> {};

TEST_P(StoredBoxValues, ReadAsZeroOneTwoOrTheDefault) {
    // The default passed is 9, which no valid box value can equal, so a fallback is never mistaken
    // for a value that was read.
    EXPECT_EQ(ReadBoxValue(GetParam().stored, 9), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredBoxValues,
                         testing::Values(BoxCase{"unticked", "0", 0}, BoxCase{"ticked", "1", 1},
                                         BoxCase{"greyed", "2", 2}, BoxCase{"three", "3", 9},
                                         BoxCase{"minus one", "-1", 9},
                                         BoxCase{"one with a fraction", "1.0", 1},
                                         BoxCase{"text", "abc", 9}, BoxCase{"true", "True", 9},
                                         BoxCase{"number then text", "1x", 9},
                                         BoxCase{"empty", "", 9}),
                         CaseName<BoxCase>);

struct OptionCase : NamedCase {
    const char* stored;
    bool selected;
};

class StoredOptionValues : public testing::TestWithParam<OptionCase> {};

// The word true counts in upper or lower case, and so does a number other than zero, such as -1 or
// 0.5. Other text gives false, even "1x", which only starts with a number.
TEST_P(StoredOptionValues, ReadAsTrueOrFalse) {
    EXPECT_EQ(ReadOptionValue(GetParam().stored), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredOptionValues,
    testing::Values(OptionCase{"True", "True", true}, OptionCase{"true", "true", true},
                    OptionCase{"TRUE", "TRUE", true}, OptionCase{"False", "False", false},
                    OptionCase{"false", "fALSE", false}, OptionCase{"zero", "0", false},
                    OptionCase{"one", "1", true}, OptionCase{"minus one", "-1", true},
                    OptionCase{"fraction", "0.5", true}, OptionCase{"yes", "yes", false},
                    OptionCase{"number then text", "1x", false}, OptionCase{"empty", "", false}),
    CaseName<OptionCase>);

} // namespace
