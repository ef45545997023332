// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frmBaudRate.h"
#include "app/frmUtility.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "serial/QtSerialPort.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace {

// The tests compare both questions character for character, line breaks included, so a change to
// the window's wording has to be made here too.
const std::string Question1 = "If you do not know what you are doing...\n"
                              "then hit Cancel and DO NOT change the Detune value!\n\n"
                              "Do you know how to properly set this value?";
const std::string Question2 = "Do you want to do abort this function.";

class BaudRateWindow : public WindowOnPty<frmBaudRate> {
  protected:
    // A callback rather than a fixed rate, so that a rate stored by a click in the window is found
    // when the port is next opened. 9600 stands in while the settings hold none.
    BaudRateWindow() {
        chip.readBaudRate = [this] {
            return settings.ReadIniSetting("Serial", "BaudRate", "9600");
        };
    }

    // Kept apart from the constructor so that a test can first write the settings file or open the
    // port, and then see what opening the window changes.
    void Open() {
        window = std::make_unique<frmBaudRate>(chip.link, dialogs, settings);
        Show();
    }
    template <typename T> T* Control(const QString& name) { return Find<T>(name); }
    // Indexes 1 to 4 are the buttons for 2400, 4800, 9600 and 19200.
    QRadioButton* Option(int index) {
        return Control<QRadioButton>(QStringLiteral("Option1(%1)").arg(index));
    }
    using WindowOnPty::Click;
    void Click(const char* button) { Click(Control<QPushButton>(QString::fromUtf8(button))); }
    // Types the text key by key after emptying the box, so it takes the same way in as a user's
    // typing.
    void SetDetuneText(const QString& text) {
        auto* box = Control<QLineEdit>("txtClockAdj");
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Answers the three questions and presses "Send Detune Value".
    void SendDetune(DialogAnswer first, DialogAnswer second, DialogAnswer third) {
        // Answers are queued only for the questions that should be asked. The second question
        // offers to abort, so it is No that leads on to the third. An answer left over means that
        // the window stopped asking too early.
        dialogs.Answer(first);
        if (first == DialogAnswer::Yes) {
            dialogs.Answer(second);
            if (second == DialogAnswer::No)
                dialogs.Answer(third);
        }
        Click("btnSendDetuneValue");
        EXPECT_TRUE(dialogs.AllAnswersUsed());
    }
    // The fallback "(none)" cannot be mistaken for a stored rate.
    std::string StoredRate() { return settings.ReadIniSetting("Serial", "BaudRate", "(none)"); }
};

TEST_F(BaudRateWindow, LayoutCaptionsAndPlaces) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Quelvox Baud Rate and Detune");
    // Sizes are given in twips, 1440 to the inch, and converted at the window's own resolution: at
    // 96 dots per inch, 4785 by 3270 twips is 319 by 218 pixels.
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(4785, window->logicalDpiX()),
                                    TwipsToPixels(3270, window->logicalDpiY())));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    // Each row gives a control's name, its caption and its left, top, width and height in twips.
    // Misplaced returns the rows that do not match, so a failure lists them all at once.
    EXPECT_EQ(Misplaced(window.get(),
                        {
                            {"Frame1", "Buad Rate", {120, 120, 4575, 1635}},
                            {"Option1(1)", "2400", {180, 300, 915, 255}},
                            {"Option1(2)", "4800", {180, 600, 915, 255}},
                            {"Option1(3)", "9600", {180, 900, 915, 255}},
                            {"Option1(4)", "19200", {180, 1200, 915, 255}},
                            {"Label1",
                             "To set the Baud Rate, the Quelvox must be set to Baud Rate Configure "
                             "Mode at which time, a Sync Character is sent.  See the Quelvox "
                             "Manual for more details.",
                             {1260, 210, 3195, 855}},
                            {"btnSendSyncChar", "Send Sync Character", {1770, 1110, 2145, 375}},
                            {"Frame2", "Chip Detune", {120, 1800, 4575, 855}},
                            {"Label23", "Detune:", {60, 360, 975, 315}},
                            {"txtClockAdj", "&HFF", {1140, 360, 555, 285}},
                            {"btnSendDetuneValue", "Send Detune Value", {2220, 240, 2235, 495}},
                            {"btnDone", "Done", {3570, 2760, 1155, 435}},
                        }),
              std::vector<std::string>{});
    // Masked, because the alignment may also carry a vertical flag.
    EXPECT_EQ(Control<QLabel>("Label1")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(Control<QLabel>("Label23")->alignment() & Qt::AlignRight, Qt::AlignRight);
    SaveScreenshot(window.get(), "frmBaudRate");
    EXPECT_THAT(ClippedCaptions(window.get()), testing::IsEmpty());
}

TEST_F(BaudRateWindow, TheDefaultDetuneConfirmedSendsTheDetuneWrite) {
    Open();
    SendDetune(DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Yes);
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{Question1, "Tellomat", DialogButtons::YesNoCancel}));
    EXPECT_EQ(dialogs.asked[1],
              (ScriptedDialogs::Question{Question2, "Tellomat", DialogButtons::YesNoCancel}));
    EXPECT_EQ(dialogs.asked[2],
              (ScriptedDialogs::Question{"Do you want to set the detune value to &HFF?", "Tellomat",
                                         DialogButtons::YesNoCancel}));
    // "\0235J32HFFN" has 12 characters; waiting for all of them keeps the comparison from seeing
    // half a command.
    ASSERT_TRUE(chip.pty.WaitForBytes(12));
    EXPECT_EQ(chip.pty.Bytes(), "\\0235J32HFFN");
    EXPECT_EQ(chip.Events(), (std::vector{ChipEvent::Memory(235, 255)}));
}

// Digits are read up to the first character that is not hexadecimal, so "&H7G" gives 07 and a bare
// "&H" gives 00. "&H1FF" is 511, more than a byte holds, and FF goes out. A lower-case "&h" or a
// missing prefix sends nothing.
TEST_F(BaudRateWindow, TheDetuneTextIsReadAsHexAfterAnUpperCaseAmpersandH) {
    struct Case {
        const char* text;
        const char* sent;
    };
    Open();
    for (const Case& c : {Case{"&H80", "\\0235J32H80N"}, Case{"&H", "\\0235J32H00N"},
                          Case{"&H1FF", "\\0235J32HFFN"}, Case{"&H7G", "\\0235J32H07N"},
                          Case{"&h80", ""}, Case{"FF", ""}}) {
        chip.pty.Clear();
        chip.paints.clear();
        // The port's record keeps growing over the cases, so this marks where the present one
        // starts; the bytes at the far end are simply cleared.
        const std::size_t before = chip.port->writes.size();
        SetDetuneText(QString::fromUtf8(c.text));
        SendDetune(DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Yes);
        // The question repeats the text as typed, not the value read from it: "&H1FF" is asked
        // about as "&H1FF".
        EXPECT_EQ(dialogs.asked.back().text,
                  std::string("Do you want to set the detune value to ") + c.text + "?");
        // Nothing built still opens the port, as every send does (looked at before the wait,
        // during which the idle second may pass on a busy machine).
        EXPECT_EQ(chip.Colour(), PortBoxState::Green) << c.text;
        ASSERT_TRUE(chip.WaitUntilSent()) << c.text;
        EXPECT_EQ(chip.Written(before), c.sent) << c.text;
        // For an empty expectation this returns at once, so it is the wait until everything is
        // sent that gives stray bytes their chance to show.
        ASSERT_TRUE(chip.pty.WaitForBytes(std::string(c.sent).size()));
        EXPECT_EQ(chip.pty.Bytes(), c.sent) << c.text;
    }
}

// The send needs exactly Yes, No, Yes. The cases leave that path at the first, second or third
// question, by each of the other two answers, and the count shows that no further question
// follows. The answers given as {} are never queued.
TEST_F(BaudRateWindow, AnyOtherAnswerSendsNothing) {
    struct Case {
        DialogAnswer first, second, third;
        std::size_t questions;
    };
    Open();
    for (const Case& c : {Case{DialogAnswer::No, {}, {}, 1}, Case{DialogAnswer::Cancel, {}, {}, 1},
                          Case{DialogAnswer::Yes, DialogAnswer::Yes, {}, 2},
                          Case{DialogAnswer::Yes, DialogAnswer::Cancel, {}, 2},
                          Case{DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::No, 3},
                          Case{DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Cancel, 3}}) {
        // Emptied for each case, so that the count covers its own questions only.
        dialogs.asked.clear();
        SendDetune(c.first, c.second, c.third);
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        EXPECT_TRUE(chip.link.IsPortOpen()) << "the empty send still opens the port";
    }
    // Looked at once after the loop, so it covers what the port was handed in any of the cases.
    EXPECT_EQ(chip.Written(), "");
}

// The rate is read from the terminal itself, so this follows it from the click through the
// settings to the device. The click has to close the port, since the new rate is taken up when the
// next send opens it again.
TEST_F(BaudRateWindow, ClickingARateStoresItAndTheNextSendUsesIt) {
    settings.WriteIniSetting("Serial", "BaudRate", "9600");
    Open();
    EXPECT_TRUE(Option(3)->isChecked());
    Click("btnSendSyncChar");
    ASSERT_TRUE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.pty.BaudRate(), 9600);

    QTest::mouseClick(Option(4), Qt::LeftButton);
    EXPECT_EQ(StoredRate(), "19200");
    EXPECT_FALSE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.Colour(), PortBoxState::White);

    Click("btnSendSyncChar");
    ASSERT_TRUE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.pty.BaudRate(), 19200);
    ASSERT_TRUE(chip.pty.WaitForBytes(2));
    // One "U" from each of the two sends: the bytes were not cleared in between.
    EXPECT_EQ(chip.pty.Bytes(), "UU");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(BaudRateWindow, OpeningSelectsTheStoredRateClosesThePortAndWritesTheRateBack) {
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate = 4800\n");
    // An empty send opens the port without putting a byte on the line. It comes before Open, so
    // that a closed port afterwards is the window's doing.
    chip.link.SendToChip("", false);
    ASSERT_TRUE(chip.link.IsPortOpen());
    Open();
    EXPECT_TRUE(Option(2)->isChecked());
    for (const int other : {1, 3, 4})
        EXPECT_FALSE(Option(other)->isChecked());
    EXPECT_FALSE(chip.link.IsPortOpen());
    // Written back through the settings file, which rewrites the value in place.
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nBaudRate =4800\n");
}

// 38400 has no button, so no selection takes place, and with it neither the closing of the port
// nor the writing back. The file must stay exactly as it was.
TEST_F(BaudRateWindow, AnotherStoredRateSelectsNothingAndIsStillUsed) {
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=38400\n");
    chip.link.SendToChip("", false);
    Open();
    for (const int index : {1, 2, 3, 4})
        EXPECT_FALSE(Option(index)->isChecked());
    EXPECT_TRUE(chip.link.IsPortOpen()) << "nothing was selected, so nothing closed the port";
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nBaudRate=38400\n");
    // Closed by hand, because the port is still open from the first send and the next one must
    // open it afresh with the stored rate.
    chip.link.CloseSerialPort();
    Click("btnSendSyncChar");
    EXPECT_EQ(chip.pty.BaudRate(), 38400);
}

TEST_F(BaudRateWindow, DoneClosesTheWindowWithoutWritingAnything) {
    Open();
    // Opening the window already writes the default rate, so the file is read here and not before
    // Open; what Done must leave alone is this state.
    const std::string afterOpening = folder.Read("Tellomat.ini");
    EXPECT_EQ(afterOpening, "[Serial]\nBaudRate=9600\n") << "the default rate, written back";
    // Typed but not sent, to show that Done drops the text.
    SetDetuneText("&H10");
    Click("btnDone");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.Read("Tellomat.ini"), afterOpening);
}

TEST(BaudRateFromTheMainWindow, TheBaudRateButtonOpensTheWindowModally) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    frmUtility main(ProgramFilesIn(folder.Path()), dialogs, std::make_unique<QtSerialPort>());
    main.show();
    // The window is modal, so the callback has to close it by pressing Done, or the click on the
    // main window's button would not return.
    WithModalWindow<frmBaudRate>(
        main.findChild<QPushButton*>("Command1"), &main, [](frmBaudRate& shown) {
            EXPECT_EQ(shown.windowTitle(), "Quelvox Baud Rate and Detune");
            QTest::mouseClick(shown.findChild<QPushButton*>("btnDone"), Qt::LeftButton);
        });
    // Opening it selected the default rate, which writes it back.
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nBaudRate=9600\n");
    main.close();
}

// Pressing "Send Detune Value" would start with a question, so an empty list of questions shows
// that Enter in the box pressed no default button. Both Enter keys are tried, the main one on one
// button and the keypad's on the other.
TEST_F(BaudRateWindow, EnterOnAButtonClicksItAndEnterInTheDetuneBoxClicksNone) {
    Open();
    QTest::keyClick(Control<QLineEdit>("txtClockAdj"), Qt::Key_Return);
    EXPECT_TRUE(dialogs.asked.empty()) << "Send Detune Value was not pressed";
    QTest::keyClick(Control<QPushButton>("btnSendSyncChar"), Qt::Key_Return);
    ASSERT_TRUE(chip.pty.WaitForBytes(1));
    EXPECT_EQ(chip.pty.Bytes(), "U");
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(Control<QPushButton>("btnDone"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(window->isVisible());
    // Done ends the dialog as accepted, whereas Escape leaves it rejected.
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Escape is sent while the detune box has the key press, so the box must let it through to the
// window.
TEST_F(BaudRateWindow, EscapeClosesTheWindowAsTheCloseBoxDoes) {
    Open();
    QTest::keyClick(Control<QLineEdit>("txtClockAdj"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

} // namespace
