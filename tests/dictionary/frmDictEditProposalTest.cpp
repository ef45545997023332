/*
 * Drives the context menu action that fills blank dictionary entries and checks what it does to
 * the text box and to the file. The fixture writes one dictionary and opens the editor on it; each
 * test triggers the action through the menu and then goes on by saving, undoing or closing. The
 * file must stay as written until a save, so box and file are compared separately.
 */
#include "dictionary/BlankEntryMenu.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/frmDictEdit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Two sorts of blank entry are to be filled: nothing after the equals sign, and only blanks after
// it (go). The other lines must come through unchanged: values already there, with or without
// leading blanks, a line without an equals sign, and lines with nothing or a blank before it.
const char* const File = "[words]\n"
                         "Yes=\n"
                         "key=\\KE \\IY\n"
                         "go=   \n"
                         "cab=  \\EB\n"
                         "no equals here\n"
                         "=\n"
                         " =  \n"
                         "bob=\n";

class BlankEntryProposals : public testing::Test {
  protected:
    void SetUp() override {
        folder.Write("Tellomat.Dic", File);
        window =
            std::make_unique<frmDictEdit>(dictionary, dialogs, folder / "ImportWords.txt", nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { EXPECT_TRUE(dialogs.AllAnswersUsed()); }

    QPlainTextEdit* Box() const {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"));
    }
    // The action of the box's context menu, as the user right-clicks into the text.
    void Propose() const {
        auto* menus = Box()->findChild<BlankEntryMenu*>(QStringLiteral("BlankEntryMenu"));
        ASSERT_NE(menus, nullptr);
        const std::unique_ptr<QMenu> menu(menus->ContextMenuAt(QPoint(10, 10)));
        QAction* propose = menu->findChild<QAction*>(QStringLiteral("actProposeForBlankEntries"));
        ASSERT_NE(propose, nullptr);
        EXPECT_EQ(propose->text(), "Propose for Blank Entries");
        EXPECT_EQ(menu->actions().back(), propose);
        EXPECT_GT(menu->actions().size(), 2) << "the box's own actions stay";
        propose->trigger();
    }

    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
    ScriptedDialogs dialogs;
    std::unique_ptr<frmDictEdit> window;
};

// The blanks of go= give way to the proposal, while those before the value of cab= stay.
const char* const Proposed = "[words]\n"
                             "Yes=\\IYEH \\SE\n"
                             "key=\\KE \\IY\n"
                             "go=\\GO \\OWWW\n"
                             "cab=  \\EB\n"
                             "no equals here\n"
                             "=\n"
                             " =  \n"
                             "bob=\\BO \\OH \\OB\n";

TEST_F(BlankEntryProposals, FillOnlyTheBlankEntriesInTheBox) {
    Propose();
    EXPECT_EQ(Box()->toPlainText().toStdString(), Proposed);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), File) << "unsaved until the user saves";
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnSaveChanges")),
                      Qt::LeftButton);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Proposed);
}

TEST_F(BlankEntryProposals, AreOneStepForUndo) {
    Propose();
    // One undo must take back all three proposals; a separate edit for each entry would leave two
    // of them in the box.
    Box()->undo();
    EXPECT_EQ(Box()->toPlainText().toStdString(), File);
}

TEST_F(BlankEntryProposals, LeaveTheEditorWithUnsavedChanges) {
    Propose();
    // The answer has to be queued first, because the question comes up while close runs.
    dialogs.Answer(DialogAnswer::No);
    window->close();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), File);
}

} // namespace
