// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmUtility.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks the main window's button and runs `inside` on the window it opens; `inside` closes it.
template <typename Window>
void WithWindow(frmUtility& main, const char* button, const std::function<void(Window&)>& inside) {
    auto* opener = main.findChild<QPushButton*>(QString::fromUtf8(button));
    // An ASSERT leaves only this helper, not the test that called it. It keeps the lines below
    // from using a null pointer when the name is wrong or belongs to no push button.
    ASSERT_NE(opener, nullptr);
    // A disabled button would ignore the click and open nothing.
    EXPECT_TRUE(opener->isEnabled());
    WithModalWindow(opener, &main, inside);
}

TEST(EepromWindowsFromTheMainWindow, EepromEditorOpensWithTheStoredPhrases) {
    TempFolder folder;
    // The file must exist before the main window and the editor are made, so that the editor can
    // show its phrase.
    folder.Write("Tellomat.ini", "[EEPROM]\nPhrase3=\\IY\n");
    ScriptedDialogs dialogs;
    frmUtility main(ProgramFilesIn(folder.Path()), dialogs, std::make_unique<QtSerialPort>());
    main.show();
    WithWindow<frmEEPROM>(main, "EditEEPROM", [](frmEEPROM& window) {
        EXPECT_EQ(window.windowTitle(), "Quelvox EEPROM Editor");
        EXPECT_EQ(window.findChild<QLabel*>("Phrase(3)")->text(), "\\IY");
        EXPECT_EQ(window.findChild<QLabel*>("txtUsed")->text(), "39 used of 256");
        // Done ends the modal window; without it the call that opened the window would not return.
        QTest::mouseClick(window.findChild<QPushButton*>("btnDone"), Qt::LeftButton);
    });
    // Saving all phrases would have added the other keys, such as Phrase0. The unchanged text
    // shows that closing without an edit writes nothing.
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[EEPROM]\nPhrase3=\\IY\n") << "nothing edited";
    main.close();
}

TEST(EepromWindowsFromTheMainWindow, EventConfigOpensTheEventConfiguration) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    frmUtility main(ProgramFilesIn(folder.Path()), dialogs, std::make_unique<QtSerialPort>());
    main.show();
    // The button that opens this window is named btnSetSerialPort; the search goes by that object
    // name and not by the caption.
    WithWindow<frmButtons>(main, "btnSetSerialPort", [](frmButtons& window) {
        EXPECT_EQ(window.windowTitle(), "Quelvox Event Configuration");
        QTest::mouseClick(window.findChild<QPushButton*>("btnDone"), Qt::LeftButton);
    });
    EXPECT_FALSE(folder.Exists("Tellomat.ini")) << "nothing changed, so nothing is written";
    main.close();
}

} // namespace
