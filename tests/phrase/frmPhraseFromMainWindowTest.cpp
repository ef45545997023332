// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmUtility.h"
#include "phrase/frmPhrase.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks "Phrase Editor" and runs `inside` on the editor once it shows; `inside` closes it.
void WithPhraseEditor(frmUtility& main, const std::function<void(frmPhrase&)>& inside) {
    WithModalWindow(main.findChild<QPushButton*>(QStringLiteral("EditPhrases")), &main, inside);
}

TEST(PhraseEditorFromMainWindow, OpensEmptyAndDoneHandsTheTextsBack) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    // The folder and the dialogs are declared before the main window and so are destroyed after
    // it, which keeps them there for as long as the window may use them.
    frmUtility main(ProgramFilesIn(folder.Path()), dialogs, std::make_unique<QtSerialPort>());
    main.show();
    // Old texts are planted here to show that the editor does not pick them up when it opens.
    main.State().PhraseToMove = "\\IY left from before";
    main.State().WordToMove = "before";

    WithPhraseEditor(main, [](frmPhrase& editor) {
        auto* sayData = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"));
        auto* word = editor.findChild<QLineEdit*>(QStringLiteral("txtDict"));
        EXPECT_TRUE(sayData->toPlainText().isEmpty());
        EXPECT_TRUE(word->text().isEmpty());
        sayData->setPlainText(QStringLiteral("\\EH"));
        word->setText(QStringLiteral("eh"));
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnDone")),
                          Qt::LeftButton);
    });
    // Done has put the editor's two texts in place of the old ones, so the main window sees what
    // was last typed.
    EXPECT_EQ(main.State().PhraseToMove, "\\EH");
    EXPECT_EQ(main.State().WordToMove, "eh");

    // The next opening is empty again.
    WithPhraseEditor(main, [](frmPhrase& editor) {
        EXPECT_TRUE(editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))
                        ->toPlainText()
                        .isEmpty());
        editor.close();
    });
    // The editor was closed without Done this time and its Say Data was empty. The \EH of the
    // first round must not survive that.
    EXPECT_EQ(main.State().PhraseToMove, "");
    main.close();
}

} // namespace
