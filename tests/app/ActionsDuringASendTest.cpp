// What a user may do while a long phrase is being sent, on a pseudo-terminal and on the
// virtual chip: each action does what it does outside a send, and nothing runs inside the
// send (so nothing is destroyed under a handler that is still running).
#include "app/ProgramWindows.h"
#include "chip/ChipPort.h"
#include "chip/ChipStreamDecoder.h"
#include "chip/VirtualChip.h"
#include "chip/frmChipMonitor.h"
#include "codes/CodeText.h"
#include "codes/frmCodes.h"
#include "dictionary/frmDictEdit.h"
#include "eeprom/EepromImage.h"
#include "eeprom/frmEEPROM.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "phrase/frmPhrase.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsFile.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

constexpr std::size_t Codes = 2000; // 2.1 s at 9600 baud
constexpr std::size_t ClickAfter = 200;

// The Say Data: AY, then IY again and again; its first three characters say AY alone.
std::string SayData() {
    std::string text = "\\AY";
    for (std::size_t i = 1; i < Codes; ++i)
        text += "\\IY";
    return text;
}

// A send the chip is in the middle of, and where it goes.
class ActionsDuringASend : public testing::TestWithParam<bool> {
  public:
    // Until the link has handed everything over.
    bool WaitUntilQuiet() {
        return PseudoTerminal::WaitUntil([&] { return !windows->Main().Link().Sending(); });
    }

    [[nodiscard]] ProgramWindows& Windows() { return *windows; }

  protected:
    [[nodiscard]] bool OnVirtualChip() const { return GetParam(); }

    void SetUp() override {
        windows = std::make_unique<ProgramWindows>(
            ProgramFilesIn(folder.Path()), dialogs,
            RunOptions{.VirtualChip = OnVirtualChip(), .Sound = false});
        windows->Show();
        if (!OnVirtualChip())
            FindControl<QLineEdit>(&windows->Main(), "txtComPort")
                ->setText(QString::fromStdString(pty.SlaveName()));
        FindControl<QCheckBox>(&windows->Main(), "chkFlow")->setChecked(false);
    }

    void TearDown() override {
        windows.reset();
        EXPECT_TRUE(dialogs.AllAnswersUsed());
    }

    // How many characters of the phrase the chip has received.
    [[nodiscard]] long long Received() {
        if (!OnVirtualChip())
            return static_cast<long long>(pty.Count());
        VirtualChip* chip = windows->Port().Chip();
        return chip ? chip->Look().BytesReceived : 0;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    PseudoTerminal pty;
    std::unique_ptr<ProgramWindows> windows;
};

struct PhraseEditorCase {
    const char* what;
    // Done in the phrase editor while its Say It is being sent, from the event loop.
    std::function<void(frmPhrase&, ActionsDuringASend&)> act;
    // What reached the pseudo-terminal, given the whole Say It as it would go without the
    // action; nothing to check on the virtual chip but that it went on or stopped.
    std::function<void(const std::string& heard, const std::string& whole)> check;
    bool windowStaysOpen = true;
};

template <typename Control> Control* In(QWidget& window, const char* name) {
    return FindControl<Control>(&window, name);
}

// Whole codes of the phrase (prefix and IY), in order, from its start.
void ExpectPhraseStart(const std::string& heard, const std::string& whole) {
    ASSERT_LE(heard.size(), whole.size());
    EXPECT_EQ(heard, whole.substr(0, heard.size()));
}

std::vector<PhraseEditorCase> PhraseEditorCases() {
    return {
        {"Say It again rests until the phrase has gone",
         [](frmPhrase& window, ActionsDuringASend&) {
             auto* sayIt = In<QPushButton>(window, "bntSayIt");
             EXPECT_FALSE(sayIt->isEnabled());
             QTest::mouseClick(sayIt, Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) { EXPECT_EQ(heard, whole); }},
        {"Say Selection replaces the rest after the code in progress",
         [](frmPhrase& window, ActionsDuringASend&) {
             auto* box = In<QPlainTextEdit>(window, "txtSayData");
             QTextCursor cursor = box->textCursor();
             cursor.setPosition(0);
             cursor.setPosition(3, QTextCursor::KeepAnchor);
             box->setTextCursor(cursor);
             QTest::mouseClick(In<QPushButton>(window, "btnSaySelection"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             const std::string selection = whole.substr(0, 9); // the prefix and AY
             ASSERT_GE(heard.size(), ClickAfter + selection.size());
             EXPECT_LT(heard.size(), whole.size());
             EXPECT_EQ(heard.substr(heard.size() - selection.size()), selection);
             ExpectPhraseStart(heard.substr(0, heard.size() - selection.size()), whole);
         }},
        {"Shut Up stops the phrase and the stop is heard",
         [](frmPhrase& window, ActionsDuringASend&) {
             QTest::mouseClick(In<QPushButton>(window, "btnShutUp"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             const std::string stop = StopAndResetString();
             ASSERT_GE(heard.size(), ClickAfter + stop.size());
             EXPECT_LT(heard.size(), whole.size());
             EXPECT_EQ(heard.substr(heard.size() - stop.size()), stop);
             ExpectPhraseStart(heard.substr(0, heard.size() - stop.size()), whole);
         }},
        {"Done closes the window and stops its phrase",
         [](frmPhrase& window, ActionsDuringASend&) {
             QTest::mouseClick(In<QPushButton>(window, "btnDone"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             EXPECT_GE(heard.size(), ClickAfter);
             EXPECT_LT(heard.size(), whole.size() - 100);
             ExpectPhraseStart(heard, whole);
         },
         false},
        {"the close box closes the window and stops its phrase",
         [](frmPhrase& window, ActionsDuringASend&) { window.close(); },
         [](const std::string& heard, const std::string& whole) {
             EXPECT_LT(heard.size(), whole.size() - 100);
             ExpectPhraseStart(heard, whole);
         },
         false},
        {"View Codes opens the listing while the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend& test) {
             WithModalWindow<frmCodes>(In<QPushButton>(window, "btnCodes"), &window,
                                       [&](frmCodes& codes) {
                                           // The send goes on under the listing.
                                           EXPECT_TRUE(test.WaitUntilQuiet());
                                           codes.close();
                                       });
         },
         [](const std::string& heard, const std::string& whole) { EXPECT_EQ(heard, whole); }},
        {"Ctrl+M shows the monitor and the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend&) {
             QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
         },
         [](const std::string& heard, const std::string& whole) { EXPECT_EQ(heard, whole); }},
    };
}

class PhraseEditorDuringASend : public ActionsDuringASend {
  protected:
    void Run(const PhraseEditorCase& c) {
        WithModalWindow<frmPhrase>(
            In<QPushButton>(windows->Main(), "EditPhrases"), &windows->Main(),
            [&](frmPhrase& window) {
                auto* box = In<QPlainTextEdit>(window, "txtSayData");
                box->setPlainText(QString::fromStdString(SayData()));
                dialogs.Answer(DialogAnswer::Yes); // the long phrase without flow control
                QTest::mouseClick(In<QPushButton>(window, "bntSayIt"), Qt::LeftButton);
                ASSERT_TRUE(PseudoTerminal::WaitUntil(
                    [&] { return Received() >= static_cast<long long>(ClickAfter); }));
                ASSERT_TRUE(windows->Main().Link().Sending()) << "the phrase was already sent";
                c.act(window, *this);
                if (c.windowStaysOpen) {
                    EXPECT_TRUE(window.isVisible());
                    EXPECT_TRUE(PseudoTerminal::WaitUntil(
                        [&] { return !windows->Main().Link().Sending(); }));
                    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] {
                        return In<QPushButton>(window, "bntSayIt")->isEnabled();
                    })) << "Say It comes back after its send";
                    window.close();
                }
            });
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the phrase editor is closed";
        EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return !windows->Main().Link().Sending(); }));
    }
};

TEST_P(PhraseEditorDuringASend, EachActionDoesWhatItDoesOutsideASend) {
    // The whole Say It as it goes out undisturbed: the voice prefix, AY, then IY.
    const std::string whole =
        VoiceControlPrefix(VoiceSettings[Volume].defaultValue, VoiceSettings[Speed].defaultValue,
                           VoiceSettings[Pitch].defaultValue, VoiceSettings[Bend].defaultValue) +
        EncodeCodeText(SayData());
    for (const PhraseEditorCase& c : PhraseEditorCases()) {
        SCOPED_TRACE(c.what);
        Run(c);
        if (!OnVirtualChip()) {
            // Whatever was handed over arrives; then the far end holds what the chip heard.
            PseudoTerminal::RunEventsFor(milliseconds(50));
            c.check(pty.Bytes(), whole);
        }
        pty.Clear();
        windows->Main().Link().CloseSerialPort();
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Ports, PhraseEditorDuringASend, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "VirtualChip" : "PseudoTerminal";
                         });

// The EEPROM editor's Write: about 2,000 characters of memory writes for a phrase of 200
// codes, two seconds at 9600 baud.
struct EepromCase {
    const char* what;
    std::function<void(frmEEPROM&, ActionsDuringASend&)> act;
    // What reached the pseudo-terminal, given the whole write.
    std::function<void(const std::string& heard, const std::string& whole)> check;
    bool windowStaysOpen = true;
};

// Whole commands of the write, in order, from its start, then `after`.
void ExpectWholeCommandsThen(const std::string& heard, const std::string& whole,
                             const std::string& after) {
    ASSERT_GE(heard.size(), ClickAfter + after.size());
    const std::string before = heard.substr(0, heard.size() - after.size());
    EXPECT_LT(before.size(), whole.size() - 100);
    EXPECT_EQ(before, whole.substr(0, before.size()));
    EXPECT_EQ(heard.substr(before.size()), after);
    // The write was cut between two commands: what came before decodes as whole ones.
    const std::vector<ChipEvent> events = DecodeChipStream(before);
    const std::vector<ChipEvent> wholeEvents = DecodeChipStream(whole);
    ASSERT_LE(events.size(), wholeEvents.size());
    EXPECT_TRUE(std::equal(events.begin(), events.end(), wholeEvents.begin()));
}

std::vector<EepromCase> EepromCases() {
    return {
        {"Shut Up stops the write after a whole command",
         [](frmEEPROM& window, ActionsDuringASend&) {
             QTest::mouseClick(In<QPushButton>(window, "btnShutUp"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             ExpectWholeCommandsThen(heard, whole, StopAndResetString());
         }},
        {"Done closes the window and stops its write after a whole command",
         [](frmEEPROM& window, ActionsDuringASend&) {
             QTest::mouseClick(In<QPushButton>(window, "btnDone"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             ExpectWholeCommandsThen(heard, whole, "");
         },
         false},
        {"a stored phrase opens in the phrase editor while the write goes on",
         [](frmEEPROM& window, ActionsDuringASend& test) {
             WithModalWindow<frmPhrase>(In<QLabel>(window, "Phrase(1)"), &window,
                                        [&](frmPhrase& editor) {
                                            EXPECT_TRUE(test.WaitUntilQuiet());
                                            editor.close();
                                        });
         },
         [](const std::string& heard, const std::string& whole) { EXPECT_EQ(heard, whole); }},
        {"the monitor opens, pauses, clears and goes silent while the write goes on",
         [](frmEEPROM& window, ActionsDuringASend& test) {
             QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
             frmChipMonitor& monitor = test.Windows().Monitor();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
             auto* pause = In<QPushButton>(monitor, "btnPause");
             QTest::mouseClick(pause, Qt::LeftButton);
             EXPECT_EQ(pause->text(), "Go On");
             QTest::mouseClick(In<QPushButton>(monitor, "btnClear"), Qt::LeftButton);
             auto* sound = In<QCheckBox>(monitor, "chkSound");
             const bool heard = sound->isChecked();
             QTest::mouseClick(sound, Qt::LeftButton);
             EXPECT_NE(sound->isChecked(), heard);
             QTest::mouseClick(pause, Qt::LeftButton);
             EXPECT_EQ(pause->text(), "Pause");
             monitor.close();
         },
         [](const std::string& heard, const std::string& whole) { EXPECT_EQ(heard, whole); }},
    };
}

class EepromEditorDuringASend : public ActionsDuringASend {};

TEST_P(EepromEditorDuringASend, EachActionDoesWhatItDoesOutsideASend) {
    std::string phrase;
    for (int i = 0; i < 200; ++i)
        phrase += "\\IY";
    SettingsFile(folder / "Tellomat.ini").WriteIniSetting("EEPROM", "Phrase0", phrase);
    PhraseCodes codes;
    codes[0] = EncodeCodeText(phrase);
    const std::string whole = EepromPhraseImageWrite(EepromPhraseImage(codes));
    for (const EepromCase& c : EepromCases()) {
        SCOPED_TRACE(c.what);
        WithModalWindow<frmEEPROM>(
            In<QPushButton>(windows->Main(), "EditEEPROM"), &windows->Main(),
            [&](frmEEPROM& window) {
                QTest::mouseClick(In<QPushButton>(window, "btnWrite"), Qt::LeftButton);
                ASSERT_TRUE(PseudoTerminal::WaitUntil(
                    [&] { return Received() >= static_cast<long long>(ClickAfter); }));
                ASSERT_TRUE(windows->Main().Link().Sending()) << "the write was already sent";
                c.act(window, *this);
                if (c.windowStaysOpen) {
                    EXPECT_TRUE(window.isVisible());
                    EXPECT_TRUE(WaitUntilQuiet());
                    window.close();
                }
            });
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the EEPROM editor is closed";
        EXPECT_TRUE(WaitUntilQuiet());
        if (!OnVirtualChip()) {
            PseudoTerminal::RunEventsFor(milliseconds(50));
            c.check(pty.Bytes(), whole);
        }
        pty.Clear();
        windows->Main().Link().CloseSerialPort();
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Ports, EepromEditorDuringASend, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "VirtualChip" : "PseudoTerminal";
                         });

// The dictionary editor, opened and saved while the main window's link is sending.
TEST_P(ActionsDuringASend, TheDictionaryEditorSavesWhileAPhraseGoesOn) {
    const std::string phrase(Codes, '\x80');
    windows->Main().Link().SendToChip(phrase, false); // a command: no question
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return Received() >= static_cast<long long>(ClickAfter); }));
    WithModalWindow<frmDictEdit>(
        In<QPushButton>(windows->Main(), "btnDictEdit"), &windows->Main(),
        [&](frmDictEdit& editor) {
            EXPECT_TRUE(windows->Main().Link().Sending());
            auto* text = In<QPlainTextEdit>(editor, "txtDictionary");
            text->setPlainText(QStringLiteral("[words]\nalpha=\\AY \\LE\n"));
            QTest::mouseClick(In<QPushButton>(editor, "btnSaveChanges"), Qt::LeftButton);
            editor.close();
        });
    EXPECT_EQ(ReadWholeFile(folder / "Tellomat.Dic"), "[words]\nalpha=\\AY \\LE\n");
    EXPECT_TRUE(WaitUntilQuiet());
    if (!OnVirtualChip()) {
        ASSERT_TRUE(pty.WaitForBytes(phrase.size()));
        EXPECT_EQ(pty.Bytes(), phrase);
    }
}

INSTANTIATE_TEST_SUITE_P(Ports, ActionsDuringASend, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "VirtualChip" : "PseudoTerminal";
                         });

} // namespace
