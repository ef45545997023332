// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/frmDictEdit.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using OpenFromMainWindow = MainWindowFixture;

// The file is written before the program starts, and the editor's box must show that same text,
// which ties the button to the dictionary in the program's own folder.
TEST_F(OpenFromMainWindow, DictionaryEditorButtonOpensTheEditorOnTheProgramsDictionary) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH \\EH\n");
    Start();
    QPushButton* button = Control<QPushButton>("btnDictEdit");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    WithModalWindow<frmDictEdit>(button, window.get(), [](frmDictEdit& editor) {
        auto* box = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("[words]\nhello=\\HH \\EH\n"));
        // Clicking Done from inside the callback has to close the editor; the check after the call
        // fails if a modal window is still open.
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnDone")),
                          Qt::LeftButton);
    });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
