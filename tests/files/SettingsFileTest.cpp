// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SettingsFile.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks how settings pass through SettingsFile to an INI file and back: the text each kind of
// value is stored as, the defaults for missing or empty entries, and the accessors for port, flow
// control and baud rate. Several tests compare the raw file as well as the value read, so a change
// of format shows even when reading and writing still agree. One test lets a write fail in a child
// process and inspects the folder from the parent. The table at the end maps stored texts to the
// state of the flow box.
TEST(SettingsFile, ValuesInTheirTextForm) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    settings.WriteIniSetting("EEPROM", "In7RC", true);
    settings.WriteIniSetting("EEPROM", "In7TTL", false);
    settings.WriteIniSetting("EEPROM", "Play16", 1);
    settings.WriteIniSetting("EEPROM", "PhraseToPlay3", "12");
    EXPECT_EQ(folder.Read("Tellomat.ini"),
              "[EEPROM]\nIn7RC=True\nIn7TTL=False\nPlay16=1\nPhraseToPlay3=12\n");
}

TEST(SettingsFile, MissingOrEmptyGivesTheDefaultExactly) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    EXPECT_EQ(settings.ReadIniSetting("Serial", "BaudRate", "9600"), "9600") << "no file";
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=\nPort=  4  \n");
    // An empty stored value counts as missing here, although ReadProfileString by itself would
    // return it as "". The default comes back with its blanks, whereas the stored "  4  " in the
    // next check is trimmed.
    EXPECT_EQ(settings.ReadIniSetting("Serial", "BaudRate", " 9600 "), " 9600 ");
    EXPECT_EQ(settings.ReadIniSetting("serial", "port", "1"), "4");
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase0", ""), "");
}

TEST(SettingsFile, ALongPhraseComesBackWhole) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    std::string phrase;
    // The piece has 11 characters, so the loop ends after 28 rounds with 308, and the resize cuts
    // that to 300.
    while (phrase.size() < 300)
        phrase += "hello \\IY, ";
    phrase.resize(300);
    // Blanks at the end of a value are dropped on reading. A fixed last letter keeps the
    // comparison exact wherever the cut falls.
    phrase.back() = 'x';
    settings.WriteIniSetting("EEPROM", "Phrase7", phrase);
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase7", ""), phrase);
}

TEST(SettingsFile, LineBreaksInAPhraseDoNotBreakTheFile) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    settings.WriteIniSetting("EEPROM", "Phrase0", "hello\r\nworld\n");
    // A second entry follows the cleaned one to show that the first left no stray line behind that
    // would swallow or hide it.
    settings.WriteIniSetting("EEPROM", "Phrase1", "next");
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase0", ""), "helloworld");
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase1", ""), "next");
}

// A full disk, made real with a file-size limit in a child process: the write fails and the
// old settings stay exactly as they were, with no temporary file left behind.
TEST(SettingsFile, AFailedWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string old = "[Serial]\nPort=2\nFlowControl=0\n";
    folder.Write("Tellomat.ini", old);
    // The size limit holds for a whole process and its hard part cannot be raised again without
    // privilege, so it is set in a child and the test program itself stays unlimited.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes are fewer than the 30 of the old text and far fewer than the new value of 200,
        // so no complete new file can be written.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile settings(folder / "Tellomat.ini");
        settings.WriteIniSetting("Serial", "Port", std::string(200, '9'));
        // Leaves without running destructors or exit handlers, which belong to the parent: the
        // child has a copy of the folder object and of the whole test program's state.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal would also leave the old file alone, so the test first makes sure
    // that it ran to its end.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

TEST(SettingsFile, SerialSettingsWithoutAFileReadAsTheirDefaults) {
    TempFolder folder;
    const SettingsFile settings(folder / "Tellomat.ini");
    EXPECT_EQ(settings.Port(), "virtual");
    EXPECT_TRUE(settings.FlowControl());
    EXPECT_EQ(settings.BaudRate(), "9600");
    EXPECT_FALSE(folder.Exists("Tellomat.ini")) << "reading creates nothing";
}

TEST(SettingsFile, SerialSettingsAreStoredUnderTheirKeys) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    settings.SetPort("/dev/ttyUSB0");
    settings.SetFlowControl(false);
    settings.SetBaudRate("19200");
    // SetFlowControl stores 1 or 0, unlike a bool given to WriteIniSetting, which becomes True or
    // False. FlowControl reads numbers, so a stored "False" would be a word and tick the box.
    EXPECT_EQ(folder.Read("Tellomat.ini"),
              "[Serial]\nPort=/dev/ttyUSB0\nFlowControl=0\nBaudRate=19200\n");
    EXPECT_EQ(settings.Port(), "/dev/ttyUSB0");
    EXPECT_FALSE(settings.FlowControl());
    EXPECT_EQ(settings.BaudRate(), "19200");
    settings.SetFlowControl(true);
    EXPECT_EQ(settings.ReadIniSetting("Serial", "FlowControl", ""), "1");
}

// What a stored "FlowControl" does to the flow box: a whole number 0 unticks it, anything
// else (a hand-edited file) falls back to ticked.
struct FlowControlCase : NamedCase {
    const char* file;
    bool ticked;
};

class FlowControlSetting : public testing::TestWithParam<FlowControlCase> {};

TEST_P(FlowControlSetting, TicksTheBoxUnlessStoredAsZero) {
    const FlowControlCase& c = GetParam();
    TempFolder folder;
    folder.Write("Tellomat.ini", c.file);
    EXPECT_EQ(SettingsFile(folder / "Tellomat.ini").FlowControl(), c.ticked) << c.what;
}

// The text must be a whole number from its first character to its last: "00", "+0" and "-0" are
// zero and untick the box, while "0.0" has characters left over and "+" has no digit, so both
// leave it ticked. An empty value falls to the default, which is ticked.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowControlSetting,
    testing::Values(FlowControlCase{"zero", "[Serial]\nFlowControl=0\n", false},
                    FlowControlCase{"one", "[Serial]\nFlowControl=1\n", true},
                    FlowControlCase{"two zeros", "[Serial]\nFlowControl=00\n", false},
                    FlowControlCase{"plus zero", "[Serial]\nFlowControl=+0\n", false},
                    FlowControlCase{"minus zero", "[Serial]\nFlowControl=-0\n", false},
                    FlowControlCase{"zero with blanks", "[Serial]\nFlowControl=  0 \n", false},
                    FlowControlCase{"other number", "[Serial]\nFlowControl=2\n", true},
                    FlowControlCase{"minus one", "[Serial]\nFlowControl=-1\n", true},
                    FlowControlCase{"sign alone", "[Serial]\nFlowControl=+\n", true},
                    FlowControlCase{"not a whole number", "[Serial]\nFlowControl=0.0\n", true},
                    FlowControlCase{"word", "[Serial]\nFlowControl=off\n", true},
                    FlowControlCase{"empty value", "[Serial]\nFlowControl=\n", true},
                    FlowControlCase{"missing key", "[Serial]\nPort=2\n", true},
                    FlowControlCase{"other case", "[serial]\nflowcontrol=0\n", false}),
    CaseName<FlowControlCase>);

} // namespace
