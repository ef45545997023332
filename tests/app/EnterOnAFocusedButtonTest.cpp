// SPDX-License-Identifier: GPL-3.0-or-later
// Enter on a focused button clicks it, in the window kit and in every window of the program
// built from it; Enter in a text box clicks none.
#include "app/frmUtility.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmEEPROM.h"
#include "link/ScpStrings.h"
#include "monitor/frmChipMonitor.h"
#include "phrase/frmPhrase.h"
#include "program/ProgramFiles.h"
#include "program/RunState.h"
#include "serial/QtSerialPort.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ShownText.h"
#include "tests/support/WindowOnPty.h"
#include "virtualchip/ChipPort.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ToolWindow.h"
#include "windowkit/WindowControls.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window of the kit alone, with two of its buttons.
class KitWindow : public ToolWindow {
  public:
    KitWindow() : ToolWindow(nullptr, "frmControls", "Controls") { SetFixedClientSize(6000, 3000); }
};

class EnterOnAButton : public WindowOnPty<QWidget> {
  public:
    using WindowOnPty::chip;
    using WindowOnPty::dialogs;
    using WindowOnPty::Find;
    using WindowOnPty::folder;
    using WindowOnPty::settings;
    using WindowOnPty::Show;
    using WindowOnPty::window;

    // What the chip has received once the sends have ended and `count` bytes are there, which
    // must be all the link has written since the last look; the record is then cleared for the
    // next step.
    std::string Received(std::size_t count) {
        EXPECT_TRUE(chip.WaitUntilSent()) << "the send did not end";
        EXPECT_TRUE(chip.pty.WaitForBytes(count)) << "only " << chip.pty.Count() << " bytes";
        EXPECT_EQ(chip.Written(looked_).size(), count) << "all the link wrote";
        looked_ = chip.port->writes.size();
        const std::string bytes = chip.pty.Bytes();
        chip.pty.Clear();
        return bytes;
    }
    bool Visible() const { return window->isVisible(); }

    RunState state;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
    ChipPort chipPort{std::make_unique<QtSerialPort>()};
    std::map<std::string, int> clicks; // of the kit window's buttons

  private:
    std::size_t looked_ = 0; // the link's writes already looked at
};

// One key on a button, which is given the focus first, and what its click must have done.
struct KeyOnButton {
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(EnterOnAButton&)> clicked;
};

struct EnterCase : NamedCase {
    std::function<void(EnterOnAButton&)> open; // shows the window
    std::vector<const char*> boxes;            // Enter in each clicks no button
    std::vector<KeyOnButton> keys;
};

class EnterOnAFocusedButton : public EnterOnAButton,
                              public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterOnAFocusedButton, ClicksItAndEnterInABoxClicksNone) {
    GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    for (const char* name : GetParam().boxes) {
        QTest::keyClick(Find<QLineEdit>(name), Qt::Key_Return);
        EXPECT_TRUE(Visible()) << name;
    }
    for (const KeyOnButton& key : GetParam().keys) {
        SCOPED_TRACE(key.button);
        auto* button = Find<QPushButton>(key.button);
        ASSERT_NE(button, nullptr);
        button->setFocus();
        QTest::keyClick(button, key.key, key.modifiers);
        key.clicked(*this);
    }
}

// The chip's events for an image write of these bytes.
std::vector<ChipEvent> ImageWrite(const std::vector<int>& image) {
    std::vector<ChipEvent> events;
    for (std::size_t i = 0; i < image.size(); ++i)
        events.push_back(ChipEvent::Memory(static_cast<int>(i), image[i]));
    events.push_back(ChipEvent::V());
    return events;
}

std::string Codes(std::initializer_list<int> codes) {
    std::string bytes;
    for (int code : codes)
        bytes += static_cast<char>(static_cast<unsigned char>(code));
    return bytes;
}

const EnterCase EnterCases[] = {
    {{"the window kit"},
     [](EnterOnAButton& t) {
         auto window = std::make_unique<KitWindow>();
         int row = 0;
         for (const char* name : {"btnFirst", "btnSecond"}) {
             CommandButton* button =
                 MakeButton(window.get(), name, name, {120, 120 + 480 * row++, 1200, 435});
             t.clicks[name] = 0;
             QObject::connect(button, &QPushButton::clicked, [&t, name] { ++t.clicks[name]; });
         }
         t.window = std::move(window);
         t.Show();
     },
     {},
     {{"btnFirst",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) { EXPECT_EQ(t.clicks["btnFirst"], 1); }},
      {"btnFirst", Qt::Key_Enter, Qt::KeypadModifier,
       [](EnterOnAButton& t) { EXPECT_EQ(t.clicks["btnFirst"], 2); }},
      // Space as well, as on every button.
      {"btnSecond",
       Qt::Key_Space,
       {},
       [](EnterOnAButton& t) {
           EXPECT_EQ(t.clicks["btnFirst"], 2);
           EXPECT_EQ(t.clicks["btnSecond"], 1);
           // The click is the button's own, not a dialog's default button's.
           auto* first = t.Find<QPushButton>("btnFirst");
           EXPECT_FALSE(first->autoDefault());
           EXPECT_FALSE(first->isDefault());
           EXPECT_TRUE(t.Visible());
       }}}},
    {{"the main window"},
     [](EnterOnAButton& t) {
         t.window = std::make_unique<frmUtility>(ProgramFilesIn(t.folder.Path()), t.dialogs,
                                                 std::make_unique<QtSerialPort>());
         t.Show();
         t.Find<QLineEdit>("txtComPort")->setText("2");
     },
     {"txtComPort"},
     {{"btnDone",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) {
           EXPECT_FALSE(t.Visible());
           EXPECT_TRUE(t.folder.Exists("Tellomat.ini")) << "Done saved the settings";
       }}}},
    {{"the phrase editor"},
     [](EnterOnAButton& t) {
         t.window =
             std::make_unique<frmPhrase>(t.chip.link, t.dialogs, t.state, t.dictionary, t.settings);
         t.Show();
     },
     {"txtDict", "txtRepeat", "txtVolume"},
     {{"btnShutUp",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) {
           EXPECT_EQ(t.Received(6), std::string("\\0RX") + Codes({31, 0}));
       }},
      {"btnDone",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) {
           EXPECT_FALSE(t.Visible());
           EXPECT_EQ(qobject_cast<QDialog*>(t.window.get())->result(), QDialog::Accepted);
       }}}},
    {{"the chip monitor"},
     [](EnterOnAButton& t) {
         auto monitor = std::make_unique<frmChipMonitor>(t.chipPort, t.dialogs);
         monitor->ShowMonitor();
         t.window = std::move(monitor);
         ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window.get()));
     },
     {},
     {{"btnPause",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) { EXPECT_EQ(ShownText(t.Find<QPushButton>("btnPause")), "Go On"); }},
      {"btnPause", Qt::Key_Enter, Qt::KeypadModifier,
       [](EnterOnAButton& t) { EXPECT_EQ(ShownText(t.Find<QPushButton>("btnPause")), "Pause"); }}}},
    {{"the EEPROM editor"},
     [](EnterOnAButton& t) {
         t.chip.baudRate = "115200"; // a fast line, so that the image write takes little time
         t.window =
             std::make_unique<frmEEPROM>(t.chip.link, t.dialogs, t.state, t.dictionary, t.settings);
         t.Show();
     },
     {},
     {{"btnWrite",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) {
           const std::size_t length = EepromPhraseImageWrite(std::string(16, '\0')).size();
           EXPECT_EQ(DecodeChipStream(t.Received(length)), ImageWrite(std::vector<int>(16, 255)));
       }},
      {"btnDone",
       Qt::Key_Return,
       {},
       [](EnterOnAButton& t) {
           EXPECT_FALSE(t.Visible());
           EXPECT_EQ(t.folder.Read("Tellomat.ini").find("\nPhrase0="), std::string::npos)
               << "no phrase was edited, so none is written";
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Table, EnterOnAFocusedButton, testing::ValuesIn(EnterCases),
                         CaseName<EnterCase>);

} // namespace
