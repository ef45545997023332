// SPDX-License-Identifier: GPL-3.0-or-later
// Settings that cannot be saved are told once, when the window that changed them closes.
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/IndexedName.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks that a failed save of the settings is reported by one message when the changed window
// closes. Each case of the table opens a window and changes one setting in it, and the test then
// clicks Done and looks at the dialog. The cases are plain lambdas and no members, so this class
// makes the fixture's helpers public for them. The settings are pointed at a path that cannot be
// written before the window is built.
class UnsavedSettingsWindow : public WindowOnPty<QWidget> {
  public:
    using WindowOnPty::chip;
    using WindowOnPty::Click;
    using WindowOnPty::dialogs;
    using WindowOnPty::Find;
    using WindowOnPty::settings;
    using WindowOnPty::Show;
    using WindowOnPty::window;

    RunState state;
    // Given to the EEPROM editor along with the run state; the folder comes from the base class
    // and so exists by now.
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

struct UnsavedCase : NamedCase {
    std::function<void(UnsavedSettingsWindow&)> open; // shows the window
    std::function<void(UnsavedSettingsWindow&)> change;
};

// The base already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in testing::Test a second time.
class SettingsNotSaved : public UnsavedSettingsWindow,
                         public testing::WithParamInterface<UnsavedCase> {};

TEST_P(SettingsNotSaved, AreToldOnceWhenTheWindowCloses) {
    // A settings file in a "folder" that is a regular file: nobody, root neither, can write it.
    folder.Write("plain", "a file");
    // Has to happen before the window opens, as the window is built with these settings.
    settings = SettingsFile(folder / "plain" / "Tellomat.ini");
    GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    GetParam().change(*this);
    // The answer is laid ready first, because the message appears while the click on Done is still
    // being handled.
    dialogs.Answer(DialogAnswer::OK);
    Click(Find<QPushButton>("btnDone"));
    // The failure does not hold the window open.
    EXPECT_FALSE(window->isVisible());
    // An ASSERT, since the lines below read the first entry.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The message joins a fixed text, the full path and the system's reason, here that "plain" is
    // no directory.
    EXPECT_EQ(dialogs.asked[0].text,
              "The settings could not be saved: " + (folder / "plain" / "Tellomat.ini").string() +
                  ": Not a directory");
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::OK);
    EXPECT_EQ(folder.Read("plain"), "a file");
}

const UnsavedCase UnsavedCases[] = {
    {{"an event's box of the event configuration"},
     [](UnsavedSettingsWindow& t) {
         t.window = std::make_unique<frmButtons>(t.chip.link, t.dialogs, t.settings);
         t.Show();
     },
     [](UnsavedSettingsWindow& t) { t.Click(t.Find<QCheckBox>(IndexedName("chPlay", 3))); }},
    {{"a phrase of the EEPROM editor"},
     [](UnsavedSettingsWindow& t) {
         t.window =
             std::make_unique<frmEEPROM>(t.chip.link, t.dialogs, t.state, t.dictionary, t.settings);
         t.Show();
     },
     // Say Data given through the phrase editor, closed with its Done.
     [](UnsavedSettingsWindow& t) {
         // The label opens the phrase editor as a modal window, and this call returns after the
         // editor's own Done. The editor behind it stays open, and its Done is clicked later by
         // the test itself.
         WithModalWindow<frmPhrase>(
             t.Find<QLabel>(IndexedName("Phrase", 0)), t.window.get(), [](frmPhrase& editor) {
                 editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))
                     ->setPlainText(QStringLiteral("\\IY"));
                 QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnDone")),
                                   Qt::LeftButton);
             });
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, SettingsNotSaved, testing::ValuesIn(UnsavedCases),
                         CaseName<UnsavedCase>);

} // namespace
