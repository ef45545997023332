// What a user may do while a long phrase is being sent, on a pseudo-terminal and on the
// virtual chip: each action does what it does outside a send, and nothing runs inside the
// send (so nothing is destroyed under a handler that is still running).
#include "app/ProgramWindows.h"
#include "chip/ChipPort.h"
#include "chip/VirtualChip.h"
#include "codes/CodeText.h"
#include "codes/frmCodes.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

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

} // namespace
