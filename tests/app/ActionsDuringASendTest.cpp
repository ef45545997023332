// SPDX-License-Identifier: GPL-3.0-or-later
// What a user may do while a long phrase is being sent, on a pseudo-terminal and on the
// virtual chip: each action does what it does outside a send, and nothing runs inside the
// send (so nothing is destroyed under a handler that is still running).
#include "app/ProgramWindows.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "codes/CodeText.h"
#include "codes/frmCodes.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/EncodeSayData.h"
#include "dictionary/frmDictEdit.h"
#include "eeprom/EepromImage.h"
#include "eeprom/frmEEPROM.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "monitor/frmChipMonitor.h"
#include "phrase/VoiceSettings.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/PopUpMenu.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/VirtualChip.h"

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
#include <cctype>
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

// One case of a table, on one of the two ports.
struct OnPort {
    std::string name;
    bool virtualChip;
    std::size_t index; // in its table
};

template <typename Case> std::vector<OnPort> OnBothPorts(const std::vector<Case>& cases) {
    std::vector<OnPort> all;
    for (const bool virtualChip : {false, true})
        for (std::size_t index = 0; index < cases.size(); ++index) {
            std::string name = virtualChip ? "VirtualChip_" : "PseudoTerminal_";
            for (const char* c = cases[index].what; *c; ++c)
                name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
            all.push_back({name, virtualChip, index});
        }
    return all;
}

std::string NameOf(const testing::TestParamInfo<OnPort>& info) {
    return info.param.name;
}

// A send the chip is in the middle of, and where it goes.
class ActionsDuringASend : public testing::TestWithParam<OnPort> {
  public:
    // Until the link has handed everything over.
    bool WaitUntilQuiet() {
        return PseudoTerminal::WaitUntil([&] { return !windows->Main().Link().Sending(); });
    }

    [[nodiscard]] ProgramWindows& Windows() { return *windows; }
    [[nodiscard]] ScriptedDialogs& Dialogs() { return dialogs; }
    [[nodiscard]] const std::filesystem::path& Folder() const { return folder.Path(); }

  protected:
    [[nodiscard]] bool OnVirtualChip() const { return GetParam().virtualChip; }

    void SetUp() override {
        // The unknown word says nothing: what goes out is the dictionary's alone.
        SettingsFile(folder / "Tellomat.ini").SetSayProposals(false);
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

// How much of the phrase the virtual chip took, and whether a stop came after it.
enum class Heard { All, Part, PartThenStop };

struct PhraseEditorCase {
    const char* what;
    // Done in the phrase editor while its Say It is being sent, from the event loop.
    std::function<void(frmPhrase&, ActionsDuringASend&)> act;
    // What reached the pseudo-terminal, given the whole Say It as it would go without the
    // action; nothing to check on the virtual chip but that it went on or stopped.
    std::function<void(const std::string& heard, const std::string& whole)> check;
    // What the virtual chip heard of it.
    Heard onTheChip = Heard::All;
    bool windowStaysOpen = true;
};

// The word the Say Data ends with, which the dictionary lacks: underlined, it has the
// proposal menu.
const QString UnknownWord = QStringLiteral("zebra");

template <typename Control> Control* In(QWidget& window, const char* name) {
    return FindControl<Control>(&window, name);
}

// Right-clicks the unknown word at the end of the Say Data and chooses the action.
void ChooseForTheUnknownWord(frmPhrase& window, const char* action) {
    auto* box = In<QPlainTextEdit>(window, "txtSayData");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->extraSelections().isEmpty(); }, 5000))
        << "the word is not underlined";
    QTextCursor cursor(box->document());
    cursor.setPosition(static_cast<int>(box->document()->characterCount() - 3));
    box->ensureCursorVisible();
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    ASSERT_TRUE(RightClick(box->viewport(), box->cursorRect(cursor).center()));
    ChooseFromMenu(action);
}

// The phrase went out as it would without the action.
void ExpectWhole(const std::string& heard, const std::string& whole) {
    EXPECT_EQ(heard.size(), whole.size());
    EXPECT_TRUE(heard == whole) << "the bytes differ";
}

// Whole codes of the phrase (prefix and IY), in order, from its start.
void ExpectPhraseStart(const std::string& heard, const std::string& whole) {
    ASSERT_LE(heard.size(), whole.size());
    EXPECT_TRUE(heard == whole.substr(0, heard.size())) << "not the phrase's start";
}

std::vector<PhraseEditorCase> PhraseEditorCases() {
    return {
        {"Say It again rests until the phrase has gone",
         [](frmPhrase& window, ActionsDuringASend&) {
             auto* sayIt = In<QPushButton>(window, "bntSayIt");
             EXPECT_FALSE(sayIt->isEnabled());
             QTest::mouseClick(sayIt, Qt::LeftButton);
         },
         ExpectWhole},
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
         },
         Heard::Part},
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
         },
         Heard::PartThenStop},
        {"Done closes the window and stops its phrase",
         [](frmPhrase& window, ActionsDuringASend&) {
             QTest::mouseClick(In<QPushButton>(window, "btnDone"), Qt::LeftButton);
         },
         [](const std::string& heard, const std::string& whole) {
             EXPECT_GE(heard.size(), ClickAfter);
             EXPECT_LT(heard.size(), whole.size() - 100);
             ExpectPhraseStart(heard, whole);
         },
         Heard::Part, false},
        {"the close box closes the window and stops its phrase",
         [](frmPhrase& window, ActionsDuringASend&) { window.close(); },
         [](const std::string& heard, const std::string& whole) {
             EXPECT_LT(heard.size(), whole.size() - 100);
             ExpectPhraseStart(heard, whole);
         },
         Heard::Part, false},
        {"View Codes opens the listing while the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend& test) {
             WithModalWindow<frmCodes>(In<QPushButton>(window, "btnCodes"), &window,
                                       [&](frmCodes& codes) {
                                           // The send goes on under the listing.
                                           EXPECT_TRUE(test.WaitUntilQuiet());
                                           codes.close();
                                       });
         },
         ExpectWhole},
        {"Ctrl+M shows the monitor and the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend&) {
             QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
         },
         ExpectWhole},
        {"Say Proposal replaces the rest with the proposal",
         [](frmPhrase& window, ActionsDuringASend&) {
             ChooseForTheUnknownWord(window, "actSayProposal");
         },
         [](const std::string& heard, const std::string& whole) {
             // The phrase up to a whole code, then the prefix and the proposal's codes.
             const std::string prefix = whole.substr(0, 8);
             const std::size_t proposal = heard.rfind(prefix);
             ASSERT_NE(proposal, std::string::npos);
             ASSERT_GE(proposal, ClickAfter);
             EXPECT_LT(proposal, whole.size() - 100);
             EXPECT_GT(heard.size(), proposal + prefix.size()) << "the proposal says nothing";
             ExpectPhraseStart(heard.substr(0, proposal), whole);
         },
         Heard::Part},
        {"Edit Proposal puts the proposal in the Say Data while the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend& test) {
             test.Dialogs().Answer(DialogAnswer::Yes); // replace the whole Say Data?
             ChooseForTheUnknownWord(window, "actEditProposal");
             auto* box = In<QPlainTextEdit>(window, "txtSayData");
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return !box->toPlainText().contains(QStringLiteral("\\AY")); }, 5000));
             EXPECT_EQ(In<QLineEdit>(window, "txtDict")->text(), UnknownWord);
         },
         ExpectWhole},
        // Last: from here on the word is in the dictionary.
        {"Add to Dictionary stores the word while the phrase goes on",
         [](frmPhrase& window, ActionsDuringASend& test) {
             ChooseForTheUnknownWord(window, "actAddProposal");
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] {
                     return ReadWholeFile(test.Folder() / "Tellomat.Dic")
                                .value_or("")
                                .find(UnknownWord.toStdString() + "=") != std::string::npos;
                 },
                 5000));
         },
         ExpectWhole},
    };
}

class PhraseEditorDuringASend : public ActionsDuringASend {
  protected:
    void Run(const PhraseEditorCase& c) {
        WithModalWindow<frmPhrase>(
            In<QPushButton>(windows->Main(), "EditPhrases"), &windows->Main(),
            [&](frmPhrase& window) {
                auto* box = In<QPlainTextEdit>(window, "txtSayData");
                box->setPlainText(QString::fromStdString(SayData()) + " " + UnknownWord);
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

TEST_P(PhraseEditorDuringASend, DoesWhatItDoesOutsideASend) {
    const PhraseEditorCase c = PhraseEditorCases().at(GetParam().index);
    SCOPED_TRACE(c.what);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // The whole Say It as it goes out undisturbed: the voice prefix, AY, then IY.
    using enum VoiceSettingIndex;
    const std::string whole =
        VoiceControlPrefix(VoiceSettingOf(Volume).defaultValue, VoiceSettingOf(Speed).defaultValue,
                           VoiceSettingOf(Pitch).defaultValue, VoiceSettingOf(Bend).defaultValue) +
        EncodeSayData(SayData() + " " + UnknownWord.toStdString(), dictionary);
    Run(c);
    if (!OnVirtualChip()) {
        // Whatever was handed over arrives; then the far end holds what the chip heard.
        PseudoTerminal::RunEventsFor(milliseconds(50));
        c.check(pty.Bytes(), whole);
        return;
    }
    VirtualChip* chip = windows->Port().Chip();
    ASSERT_NE(chip, nullptr);
    const auto total = static_cast<long long>(whole.size());
    // The chip hears a byte one character time after it takes it off the line.
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return chip->UnreadAtMaster() == 0; }));
    if (c.onTheChip == Heard::All) {
        EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return chip->Look().BytesReceived == total; },
                                              seconds(5)))
            << chip->Look().BytesReceived << " of " << total;
    }
    PseudoTerminal::RunEventsFor(milliseconds(20));
    const ChipLook look = chip->Look();
    switch (c.onTheChip) {
    case Heard::All:
        EXPECT_EQ(look.BytesReceived, total);
        break;
    case Heard::Part:
        EXPECT_LT(look.BytesReceived, total - 100);
        EXPECT_EQ(look.CodesPlayedAtStop, -1);
        break;
    case Heard::PartThenStop:
        EXPECT_LT(look.BytesReceived, total - 100);
        EXPECT_GE(look.CodesPlayedAtStop, 0) << "no stop was heard";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, PhraseEditorDuringASend,
                         testing::ValuesIn(OnBothPorts(PhraseEditorCases())), NameOf);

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
         ExpectWhole},
        {"the monitor opens, pauses, clears and goes silent while the write goes on",
         [](frmEEPROM& window, ActionsDuringASend& test) {
             QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
             frmChipMonitor& monitor = test.Windows().Monitor();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
             auto* pause = In<QPushButton>(monitor, "btnPause");
             QTest::mouseClick(pause, Qt::LeftButton);
             EXPECT_EQ(ShownText(pause), "Go On");
             QTest::mouseClick(In<QPushButton>(monitor, "btnClear"), Qt::LeftButton);
             auto* sound = In<QCheckBox>(monitor, "chkSound");
             const bool heard = sound->isChecked();
             QTest::mouseClick(sound, Qt::LeftButton);
             EXPECT_NE(sound->isChecked(), heard);
             QTest::mouseClick(pause, Qt::LeftButton);
             EXPECT_EQ(ShownText(pause), "Pause");
             monitor.close();
         },
         ExpectWhole},
    };
}

class EepromEditorDuringASend : public ActionsDuringASend {};

TEST_P(EepromEditorDuringASend, DoesWhatItDoesOutsideASend) {
    std::string phrase;
    for (int i = 0; i < 200; ++i)
        phrase += "\\IY";
    SettingsFile(folder / "Tellomat.ini").WriteIniSetting("EEPROM", "Phrase0", phrase);
    PhraseCodes codes;
    codes[0] = EncodeCodeText(phrase);
    const std::string whole = EepromPhraseImageWrite(EepromPhraseImage(codes));
    const EepromCase c = EepromCases().at(GetParam().index);
    SCOPED_TRACE(c.what);
    {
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
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, EepromEditorDuringASend,
                         testing::ValuesIn(OnBothPorts(EepromCases())), NameOf);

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

INSTANTIATE_TEST_SUITE_P(Ports, ActionsDuringASend,
                         testing::Values(OnPort{"PseudoTerminal", false, 0},
                                         OnPort{"VirtualChip", true, 0}),
                         NameOf);

} // namespace
