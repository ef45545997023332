// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's options for the windows of a run, read as the program reads them.
#include "app/ProgramWindows.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipSoundOutput.h"

#include <QCommandLineParser>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Feeds command lines through the real option parser and checks their effect on the windows they
// start. Each test registers the options with AddRunOptions, parses, turns the result into run
// options with RunOptionsOf and shows a ProgramWindows over a temporary folder. The table covers
// the monitor's visibility; the two tests after it cover the port shown and the virtual chip's
// sound.
struct OptionCase : NamedCase {
    QStringList arguments;
    bool monitorShown;
};

const OptionCase OptionCases[] = {
    {"no option", {}, false},
    {"monitor", {"--monitor"}, true},
    {"virtual chip alone", {"--virtual-chip"}, false},
    {"monitor and virtual chip", {"--virtual-chip", "--monitor"}, true},
};

class RunOption : public testing::TestWithParam<OptionCase> {};

TEST_P(RunOption, OpensTheChipMonitorAtStartOnlyWhenAsked) {
    QCommandLineParser parser;
    AddRunOptions(parser);
    // The parser takes the first entry as the program's name and skips it, so without "tellomat"
    // the option under test would be lost.
    ASSERT_TRUE(parser.parse(QStringList{"tellomat"} + GetParam().arguments))
        << parser.errorText().toStdString();
    TempFolder folder;
    ScriptedDialogs dialogs;
    // Declared after the folder and the dialogs it is given, so it is destroyed before them.
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptionsOf(parser));
    windows.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Main()));
    EXPECT_EQ(windows.Monitor().isVisible(), GetParam().monitorShown);
    if (GetParam().monitorShown) {
        EXPECT_EQ(windows.Monitor().windowTitle(), "Quelvox Chip Monitor");
    }
    windows.Main().close();
}

INSTANTIATE_TEST_SUITE_P(Options, RunOption, testing::ValuesIn(OptionCases), CaseName<OptionCase>);

// --virtual-chip shows "virtual" for this run over a stored port.
TEST(RunOptions, VirtualChipShowsVirtualOverTheStoredPort) {
    TempFolder folder;
    folder.Write("Tellomat.ini", "[Serial]\nPort=7\nFlowControl=0\n");
    QCommandLineParser parser;
    AddRunOptions(parser);
    ASSERT_TRUE(parser.parse({"tellomat", "--virtual-chip"}));
    ScriptedDialogs dialogs;
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptionsOf(parser));
    windows.Show();
    auto* box = windows.Main().findChild<QLineEdit*>(QStringLiteral("txtComPort"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "virtual");
    windows.Main().close();
}

// The virtual chip's sound is made unless --no-sound turns it off for the run.
TEST(RunOptions, NoSoundLeavesTheVirtualChipSilentForTheRun) {
    // The pass without the option shows that sound is on by default, so the silence of the second
    // pass can only come from --no-sound. Folder, parser and windows are made anew, so nothing
    // carries over between passes.
    for (const bool noSound : {false, true}) {
        SCOPED_TRACE(noSound ? "--no-sound" : "without --no-sound");
        TempFolder folder;
        QCommandLineParser parser;
        AddRunOptions(parser);
        QStringList arguments{"tellomat", "--virtual-chip"};
        if (noSound)
            arguments << "--no-sound";
        ASSERT_TRUE(parser.parse(arguments));
        ScriptedDialogs dialogs;
        ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptionsOf(parser));
        windows.Show();
        // Sending comes first because the send makes the virtual chip and builds the monitor,
        // whose sound is examined next.
        windows.Main().Link().SendToChip("\x80", false);
        ASSERT_NE(windows.Monitor().Sound(), nullptr);
        EXPECT_EQ(windows.Monitor().Sound()->SoundOn(), !noSound);
        windows.Main().close();
    }
}

} // namespace
