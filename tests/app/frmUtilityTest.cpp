// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/MainWindowFixture.h"

#include "codes/CodeTable.h"
#include "tests/support/Placement.h"
#include "windowkit/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using FirstStart = MainWindowFixture;

// Starts the main window on a temporary folder, works its controls as a user would, closes it and
// compares the settings file it leaves. The aliases all name one fixture and only group the tests
// by subject. Start builds the window from what the folder holds, so a test writes its file first,
// and resets the window before it starts another. Where a save is to fail, the dialog's answer is
// queued before the click that closes the window, and the obstacles are ones that stop root as
// well.
TEST_F(FirstStart, ShowsTheDefaultsAndWritesOnExitOnlyWhatChanged) {
    Start();
    // The virtual chip, not port 1: a new user has a chip to talk to at once.
    EXPECT_EQ(PortBox()->text(), "virtual");
    EXPECT_TRUE(FlowBox()->isChecked());
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(folder.Exists("Tellomat.ini")) << "nothing changed, so nothing is written";

    // Closing only hid the window; it is destroyed here so that the next start builds a new one.
    window.reset();
    Start();
    QTest::mouseClick(FlowBox(), Qt::LeftButton);
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    // The port is not written, though the box showed `virtual`: a default that was merely
    // displayed is no change.
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nFlowControl=0\n");
}

TEST_F(FirstStart, TheVirtualChipForOneRunLeavesTheStoredPortAsItWas) {
    struct Case {
        const char* what;
        const char* typed; // nullptr: the box is left as it is
        const char* stored;
    };
    // The box shows `virtual` in both cases. Left alone, it must not replace the stored 3; once
    // edited, what was typed counts as the user's choice and is stored.
    for (const Case& c : {Case{"box untouched", nullptr, "[Serial]\nPort=3\n"},
                          Case{"box edited", "/dev/ttyUSB1", "[Serial]\nPort=/dev/ttyUSB1\n"}}) {
        // Written anew each round, as the edited case changes it.
        folder.Write("Tellomat.ini", "[Serial]\nPort=3\n");
        Start();
        window->UseVirtualChipForThisRun();
        EXPECT_EQ(PortBox()->text(), "virtual") << c.what;
        if (c.typed)
            PortBox()->setText(c.typed);
        DoneButton()->click();
        EXPECT_EQ(folder.Read("Tellomat.ini"), c.stored) << c.what;
        window.reset();
    }
}

TEST_F(FirstStart, FillsTheCodeTable) {
    Start();
    // CodeName is asked without the window, so the table it reads must have been filled by the
    // start.
    EXPECT_EQ(CodeName(22), "\\PITCH");
}

using SerialSettings = MainWindowFixture;

TEST_F(SerialSettings, TypedPortAndUntickedFlowAreKeptForTheNextStart) {
    Start();
    PortBox()->clear();
    // Sent as key presses, so the text takes the path of real typing, which setText would bypass.
    QTest::keyClicks(PortBox(), "3");
    QTest::mouseClick(FlowBox(), Qt::LeftButton);
    // Makes sure the click reached the box, or the comparison with the file would fail for a
    // misleading reason.
    ASSERT_FALSE(FlowBox()->isChecked());
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nPort=3\nFlowControl=0\n");

    window.reset();
    Start();
    EXPECT_EQ(PortBox()->text(), "3");
    EXPECT_FALSE(FlowBox()->isChecked());
}

TEST_F(SerialSettings, TheCloseBoxSavesToo) {
    Start();
    PortBox()->setText("/dev/ttyUSB0");
    // Goes through the window's close event without the Done button, so saving must not hang on
    // that button alone.
    window->close();
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nPort=/dev/ttyUSB0\n");
}

TEST_F(SerialSettings, KeysAreFoundWhateverTheirCaseAndOtherLinesStay) {
    // Mixes what a hand-edited file may hold: a comment, a section and keys in other cases, blanks
    // around a value, CRLF line ends and a key this window does not show.
    folder.Write("Tellomat.ini", "; my chip\r\n[serial]\r\nPORT =  7 \r\nflowcontrol=0\r\n"
                                 "BaudRate=19200\r\n[EEPROM]\r\nPhrase0=hello\r\n");
    Start();
    EXPECT_EQ(PortBox()->text(), "7");
    EXPECT_FALSE(FlowBox()->isChecked());
    PortBox()->setText("8");
    window->close();

    // The two serial values change in place; every other line stays as it was.
    const std::string written = folder.Read("Tellomat.ini");
    EXPECT_EQ(written.find("; my chip\r\n[serial]\r\n"), 0u) << written;
    // The searched text begins with the line end before `BaudRate`, so the changed line above it
    // must have kept its CRLF too.
    EXPECT_NE(written.find("\r\nBaudRate=19200\r\n[EEPROM]\r\nPhrase0=hello\r\n"),
              std::string::npos)
        << written;
    // Read back by key, as the exact spelling of the changed lines is left open. The default 1
    // differs from both expected values, 8 and 0, so a lost key cannot pass.
    SettingsFile settings(folder / "Tellomat.ini");
    EXPECT_EQ(settings.ReadIniSetting("Serial", "Port", "1"), "8");
    EXPECT_EQ(settings.ReadIniSetting("Serial", "FlowControl", "1"), "0");
}

TEST_F(SerialSettings, AnUntouchedPortValueIsWrittenBackAsItWas) {
    // Longer than the box holds, and bytes that are not UTF-8.
    for (const std::string& port : {std::string(40000, '7'), std::string("COM\xe9")}) {
        // A QLineEdit holds 32767 characters by default, so 40000 sevens would be cut short, and a
        // lone byte E9 cannot be decoded as UTF-8. Writing back the text of the box would change
        // either value.
        const std::string stored = "[Serial]\nPort=" + port + "\nFlowControl=1\n";
        folder.Write("Tellomat.ini", stored);
        Start();
        DoneButton()->click();
        // The size in the message tells the rounds apart: 40000 for the sevens, 4 for the other.
        EXPECT_EQ(folder.Read("Tellomat.ini"), stored) << port.size();
        window.reset();
    }
    // An edit writes what the box holds.
    folder.Write("Tellomat.ini", "[Serial]\nPort=" + std::string(40000, '7') + "\n");
    Start();
    PortBox()->setText("2");
    DoneButton()->click();
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nPort=2\n");
}

TEST_F(SerialSettings, BlankValuesReadAsTheDefaults) {
    // The keys are present but hold nothing or only blanks, which must count as if they were
    // missing.
    folder.Write("Tellomat.ini", "[Serial]\nPort=\nFlowControl=   \n");
    Start();
    EXPECT_EQ(PortBox()->text(), "virtual");
    EXPECT_TRUE(FlowBox()->isChecked());
}

TEST_F(SerialSettings, AFlowValueOtherThanZeroOrOneFallsBackToTicked) {
    // -1 and 1.5 show that neither the sign nor the part before the point is enough: only a plain
    // 0 or 1 is taken.
    for (const char* stored : {"2", "abc", "-1", "1.5", "yes"}) {
        folder.Write("Tellomat.ini", std::string("[Serial]\nFlowControl=") + stored + "\n");
        Start();
        EXPECT_TRUE(FlowBox()->isChecked()) << stored;
        window.reset();
    }
    // Without this the loop would also pass if the stored value were never read, since ticked is
    // the default.
    folder.Write("Tellomat.ini", "[Serial]\nFlowControl=0\n");
    Start();
    EXPECT_FALSE(FlowBox()->isChecked());
}

using Layout = MainWindowFixture;

TEST_F(Layout, CaptionSizeAndPlaces) {
    Start();
    EXPECT_EQ(window->windowTitle(), "Kestrova Phrase Translator for Quelvox  V.1.4");
    // A twip is 1/1440 inch, so pixels depend on the screen's resolution: at 96 dpi the window of
    // 6345 by 2265 twips is 423 by 151 pixels.
    const double dpi = window->logicalDpiX();
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(6345, dpi), TwipsToPixels(2265, dpi)));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";

    // Each entry gives name, caption and then left, top, width and height in twips. Comparing with
    // an empty list makes a failure print the controls that are out of place.
    EXPECT_EQ(Misplaced(window.get(),
                        {{"EditPhrases", "Phrase Editor", {120, 120, 1995, 495}},
                         {"EditEEPROM", "EEPROM Editor", {2190, 120, 1995, 495}},
                         {"btnSetSerialPort", "Event Config", {4260, 120, 1995, 495}},
                         {"btnSynth", "Synth Control", {120, 690, 1995, 495}},
                         {"btnDictEdit", "Dictionary Editor", {2190, 690, 1995, 495}},
                         {"Command1", "Baud Rate and Detune", {4260, 690, 1995, 495}},
                         {"Frame13", "Communication Settings", {120, 1290, 4815, 855}},
                         {"Label1", "Serial Port:", {60, 390, 1095, 255}},
                         {"txtComPort", "virtual", {1200, 330, 435, 315}},
                         {"cmdTestSerialPort", "Test Serial Connection", {1800, 300, 1875, 315}},
                         {"Label2", "Use Flow", {3990, 180, 795, 225}},
                         {"chkFlow", "Control", {3780, 390, 945, 285}},
                         {"btnDone", "Done", {5220, 1740, 975, 435}}}),
              std::vector<std::string>{});
    // Qt places a child relative to its parent, so the small offsets of these five, such as 60,
    // 390 for `Label1`, hold only while the frame is their parent.
    auto* frame = Control<QGroupBox>("Frame13");
    for (const char* inside : {"Label1", "txtComPort", "cmdTestSerialPort", "Label2", "chkFlow"})
        EXPECT_EQ(Control<QWidget>(inside)->parentWidget(), frame) << inside;
}

// A limit on the size of the files this process writes, which binds root as well; writes that
// would go past it fail (SIGXFSZ is ignored meanwhile, as it would otherwise end the run).
class FileSizeLimit {
  public:
    // The limit covers every file the process writes, so an object of this class should live no
    // longer than the save it is to stop.
    explicit FileSizeLimit(rlim_t bytes) {
        // Done before the limit is lowered, so that no write can meet the limit while the signal
        // is still deadly.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        // Only the soft limit goes down. A process without privileges could not raise the hard one
        // again, and the destructor would fail.
        const rlimit limit{bytes, previous_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Undoes the constructor in reverse: the limit is lifted first, and only then may the signal
    // end the process again.
    ~FileSizeLimit() {
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &previous_), 0);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the old limit at its own end, while the original still relies on the
    // low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // Both limits as they were found; the hard one is passed on unchanged.
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(SerialSettings, PortAndFlowAreWrittenTogetherOrNotAtAllAndAFailureIsTold) {
    // Both changed; the new port is shorter and the flow key is new: port alone would fit
    // under the limit, port and flow together do not. A program that wrote them one at a time
    // would leave the new port beside the old flow setting.
    const std::string before =
        "[Serial]\nPort=virtual\n[Other]\n; " + std::string(1000, 'x') + "\n";
    folder.Write("Tellomat.ini", before);
    Start();
    PortBox()->setText("3");
    QTest::mouseClick(FlowBox(), Qt::LeftButton);
    ASSERT_FALSE(FlowBox()->isChecked());
    // The dialog opens inside the click below, so its answer has to be waiting already.
    dialogs.Answer(DialogAnswer::OK);
    {
        // `before` has 1033 bytes, so the limit is 1034. The port alone would shrink the file by 6
        // to 1027, but the new flow line adds 14, which makes 1041. The block ends the limit
        // before the checks.
        const FileSizeLimit limit(before.size() + 1);
        QTest::mouseClick(DoneButton(), Qt::LeftButton);
    }
    // A failed save is told but does not keep the window open.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.Read("Tellomat.ini"), before);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "The settings could not be saved: " +
                                         (folder / "Tellomat.ini").string() + ": File too large");
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::OK);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(SerialSettings, SettingsThatCannotBeWrittenAreToldOnceOnExitAndStayAsTheyWere) {
    // The settings file is a link into a "folder" that is a regular file: nobody, root
    // neither, can write there.
    folder.Write("plain", "a file");
    // The relative target is resolved from the link's own folder, so the path leads through
    // `plain`, which is a file; hence "Not a directory" in the message.
    std::filesystem::create_symlink("plain/Tellomat.ini", folder / "Tellomat.ini");
    Start();
    PortBox()->setText("/dev/ttyUSB0");
    dialogs.Answer(DialogAnswer::OK);
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The message names the settings path the program was given, not the place the link points to.
    EXPECT_EQ(dialogs.asked[0].text, "The settings could not be saved: " +
                                         (folder / "Tellomat.ini").string() + ": Not a directory");
    // Renaming a new file onto this path would have put a regular file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Tellomat.ini"));
    EXPECT_EQ(folder.Read("plain"), "a file");
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(SerialSettings, AFifoAtTheSettingsPathReadsAsNoFileAndIsNeverReplaced) {
    ASSERT_EQ(mkfifo((folder / "Tellomat.ini").c_str(), 0600), 0);
    // A blocking open would keep the window from ever appearing.
    Start();
    EXPECT_EQ(PortBox()->text().toStdString(), SettingsFile::DefaultPort);
    EXPECT_TRUE(FlowBox()->isChecked());
    // An edit is needed for a save to be tried at all, since an unchanged window writes nothing.
    PortBox()->setText("2");
    dialogs.Answer(DialogAnswer::OK);
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              "The settings could not be saved: " + (folder / "Tellomat.ini").string() +
                  ": it is not a regular file");
    // lstat looks at the path itself, so a link put in the FIFO's place would be noticed.
    struct stat info {};
    ASSERT_EQ(lstat((folder / "Tellomat.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
