// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/QtDialogs.h"

#include "tests/support/OnceWhen.h"
#include "tests/support/TempFolder.h"
#include "windowkit/BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that questions asked while the busy pointer is up show the ordinary pointer, return the
// right answer and then bring the busy pointer back. A question blocks its caller until it is
// answered, so each test first sets up a WhenAsked, which waits for a modal widget of the wanted
// type, notes the pointer and answers. Only then does the test ask, and it reads what was noted
// after the call returns. The pointer is read from the application's override cursor, with the
// arrow standing for none.
Qt::CursorShape Pointer() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Runs `answer` on the question of type Question once it shows, noting the pointer over it.
template <typename Question> class WhenAsked {
  public:
    explicit WhenAsked(std::function<void(Question&)> answer)
        : once_([] { return qobject_cast<Question*>(QApplication::activeModalWidget()); },
                [this, answer] {
                    shown = true;
                    // Noted before the answer, because answering ends the question and the busy
                    // pointer returns.
                    pointer = Pointer();
                    answer(*qobject_cast<Question*>(QApplication::activeModalWidget()));
                }) {}

    bool shown = false;
    // Starts as the busy shape, so a question that never showed cannot pass the arrow check.
    Qt::CursorShape pointer = Qt::WaitCursor;

  private:
    // Declared last, so it is destroyed first and its callback, which holds this object's address,
    // cannot outlive the fields it writes.
    OnceWhen once_;
};

// Each question is asked in the middle of a busy step, as a send asks before a long phrase.
class QtDialogsInABusyStep : public testing::Test {
  protected:
    QtDialogs dialogs;
    BusyCursor busy;
};

TEST_F(QtDialogsInABusyStep, AMessageBoxShowsTheOrdinaryPointer) {
    const WhenAsked<QMessageBox> asked(
        [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(dialogs.Ask("Play it?", "Notice", DialogButtons::OKCancel), DialogAnswer::Cancel);
    EXPECT_TRUE(asked.shown);
    EXPECT_EQ(asked.pointer, Qt::ArrowCursor);
    EXPECT_EQ(Pointer(), Qt::WaitCursor) << "the busy pointer comes back after the answer";
}

TEST_F(QtDialogsInABusyStep, AnInputBoxShowsTheOrdinaryPointer) {
    const WhenAsked<QInputDialog> asked([](QInputDialog& box) {
        box.setTextValue(QStringLiteral("hello"));
        box.accept();
    });
    EXPECT_EQ(dialogs.InputBox("Find:", "Find", ""), "hello");
    EXPECT_TRUE(asked.shown);
    EXPECT_EQ(asked.pointer, Qt::ArrowCursor);
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
}

TEST_F(QtDialogsInABusyStep, TheSaveFileQuestionShowsTheOrdinaryPointerAndGivesThePath) {
    TempFolder folder;
    const std::string path = (folder.Path() / "chosen.log").string();
    // QFileDialog::accept is protected, so the call goes through QDialog, where it is public;
    // virtual dispatch still runs the file dialog's version.
    const WhenAsked<QFileDialog> asked([&path](QFileDialog& box) {
        box.selectFile(QString::fromStdString(path));
        static_cast<QDialog&>(box).accept(); // Save, as the dialog's own button does
    });
    EXPECT_EQ(dialogs.SaveFileName("Save Log", "QuelvoxChip.log",
                                   "Text files (*.log *.txt);;All files (*)"),
              path);
    EXPECT_TRUE(asked.shown);
    EXPECT_EQ(asked.pointer, Qt::ArrowCursor);
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
}

TEST_F(QtDialogsInABusyStep, ACancelledSaveFileQuestionGivesTheEmptyText) {
    const WhenAsked<QFileDialog> asked([](QFileDialog& box) { box.reject(); });
    EXPECT_EQ(dialogs.SaveFileName("Save Log", "QuelvoxChip.log", "All files (*)"), "");
    EXPECT_TRUE(asked.shown);
}

} // namespace
