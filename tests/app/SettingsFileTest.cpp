/*
 * Checks how single settings are written to an ini file and read back. Each test has its own
 * temporary folder, and most either compare the file's whole text or read a value back through the
 * same SettingsFile. The last test forks: the child runs into a file-size limit, and the parent
 * judges the result by the file and by what else lies in the folder.
 */
#include "app/SettingsFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SettingsFile, ValuesInTheirTextForm) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    settings.WriteIniSetting("EEPROM", "In7RC", true);
    settings.WriteIniSetting("EEPROM", "In7TTL", false);
    settings.WriteIniSetting("EEPROM", "Play16", 1);
    settings.WriteIniSetting("EEPROM", "PhraseToPlay3", "12");
    // Equality with the whole text also fixes that the section head is written once and that new
    // keys follow in the order of the calls.
    EXPECT_EQ(folder.Read("Tellomat.ini"),
              "[EEPROM]\nIn7RC=True\nIn7TTL=False\nPlay16=1\nPhraseToPlay3=12\n");
}

TEST(SettingsFile, MissingOrEmptyGivesTheDefaultExactly) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    EXPECT_EQ(settings.ReadIniSetting("Serial", "BaudRate", "9600"), "9600") << "no file";
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=\nPort=  4  \n");
    // An empty value counts as missing, and the default keeps its own blanks; only stored values
    // are trimmed, as "  4  " is to "4" below.
    EXPECT_EQ(settings.ReadIniSetting("Serial", "BaudRate", " 9600 "), " 9600 ");
    EXPECT_EQ(settings.ReadIniSetting("serial", "port", "1"), "4");
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase0", ""), "");
}

TEST(SettingsFile, ALongPhraseComesBackWhole) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    std::string phrase;
    // Each round adds 11 characters, so the loop ends at 308 and the resize cuts to 300. The x put
    // last occurs nowhere else in the phrase, so a lost tail shows.
    while (phrase.size() < 300)
        phrase += "hello \\IY, ";
    phrase.resize(300);
    phrase.back() = 'x';
    settings.WriteIniSetting("EEPROM", "Phrase7", phrase);
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase7", ""), phrase);
}

TEST(SettingsFile, LineBreaksInAPhraseDoNotBreakTheFile) {
    TempFolder folder;
    SettingsFile settings(folder / "Tellomat.ini");
    settings.WriteIniSetting("EEPROM", "Phrase0", "hello\r\nworld\n");
    settings.WriteIniSetting("EEPROM", "Phrase1", "next");
    // Both characters of a line break are dropped without a blank in their place.
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase0", ""), "helloworld");
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase1", ""), "next");
}

// A full disk, made real with a file-size limit in a child process: the write fails and the
// old settings stay exactly as they were, with no temporary file left behind.
TEST(SettingsFile, AFailedWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string old = "[Serial]\nPort=2\nFlowControl=0\n";
    folder.Write("Tellomat.ini", old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes is less than the 30 of the old file and far less than the new text with its 200
        // digits.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile settings(folder / "Tellomat.ini");
        settings.WriteIniSetting("Serial", "Port", std::string(200, '9'));
        // Leaves without destructors or exit handlers, so the child does not go on as a second
        // test run.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

} // namespace
