// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/BlankEntryMenu.h"
#include "dictionary/BlankEntryProposal.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/frmDictEdit.h"
#include "tests/support/CaseName.h"
#include "tests/support/OnceWhen.h"
#include "tests/support/PopUpMenu.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowOnPty.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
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

// The pointer the application shows over its windows, the arrow when nothing overrides it.
Qt::CursorShape Pointer() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The editor sends nothing: the chip link of its fixture stays unused.
class BlankEntryProposals : public WindowOnPty<frmDictEdit> {
  protected:
    void SetUp() override { Open(File); }
    void TearDown() override {
        window.reset();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer stays";
        WindowOnPty::TearDown();
    }

    void Open(const std::string& file) {
        folder.Write("Tellomat.Dic", file);
        window =
            std::make_unique<frmDictEdit>(dictionary, dialogs, folder / "ImportWords.txt", nullptr);
        Show();
    }

    QPlainTextEdit* Box() const { return Find<QPlainTextEdit>("txtDictionary"); }
    std::string Shown() const { return Box()->toPlainText().toStdString(); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

    // The user right-clicks into the text and chooses the action from the menu.
    void Propose() const {
        ASSERT_TRUE(RightClick(Box()->viewport(), QPoint(10, 10)));
        ChooseFromMenu("actProposeForBlankEntries");
    }
    // Waits for the run to have filled the box as `expected` and to have ended.
    bool RunEndsWith(const std::string& expected) const {
        return QTest::qWaitFor(
            [&] {
                return Shown() == expected && !Box()->isReadOnly() && Pointer() != Qt::WaitCursor;
            },
            60'000);
    }

    // True from the third look on that finds the run going: looks come between its steps, so
    // by then it has made some of its proposals.
    std::function<bool()> Midway() const {
        return [this, looks = 0]() mutable {
            if (Box()->isReadOnly() && !OpenMenu())
                ++looks;
            return looks >= 3;
        };
    }

    DictionaryFile dictionary{folder / "Tellomat.Dic"};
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

TEST_F(BlankEntryProposals, AreOfferedAfterTheBoxsOwnActions) {
    const std::unique_ptr<QMenu> menu(
        Box()
            ->findChild<BlankEntryMenu*>(QStringLiteral("BlankEntryMenu"))
            ->ContextMenuAt(QPoint(10, 10)));
    QAction* propose = menu->findChild<QAction*>(QStringLiteral("actProposeForBlankEntries"));
    ASSERT_NE(propose, nullptr);
    EXPECT_EQ(ShownText(propose), "Propose for Blank Entries");
    EXPECT_EQ(menu->actions().back(), propose);
    EXPECT_GT(menu->actions().size(), 2) << "the box's own actions stay";
    EXPECT_TRUE(propose->isEnabled());
}

TEST_F(BlankEntryProposals, FillOnlyTheBlankEntriesInTheBox) {
    Propose();
    EXPECT_TRUE(RunEndsWith(Proposed)) << Shown();
    EXPECT_EQ(folder.Read("Tellomat.Dic"), File) << "unsaved until the user saves";
    QTest::mouseClick(Button("btnSaveChanges"), Qt::LeftButton);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Proposed);
}

TEST_F(BlankEntryProposals, AreOneStepForUndo) {
    Propose();
    ASSERT_TRUE(RunEndsWith(Proposed)) << Shown();
    Box()->undo();
    EXPECT_EQ(Shown(), File);
}

TEST_F(BlankEntryProposals, LeaveTheEditorWithUnsavedChanges) {
    Propose();
    ASSERT_TRUE(RunEndsWith(Proposed)) << Shown();
    dialogs.Answer(DialogAnswer::No);
    window->close();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), File);
}

// A dictionary as Import New Words leaves it after a long list: twenty thousand words, each
// with a blank value, so that proposing for them all takes many steps however fast the
// speech engine is.
std::string ManyBlankEntries() {
    std::string file = "[words]\n";
    const std::string consonants = "dklmnprst";
    const std::string vowels = "aeiou";
    for (const char first : std::string("bdgklmnpst"))
        for (const char vowel : vowels)
            for (const char middle : consonants)
                for (const char next : vowels)
                    for (const char end : consonants)
                        file += std::string{first, vowel, middle, next, end} + "=\n";
    return file;
}

// The text as the proposals leave it: each line on its own, as the one-handler run made it.
std::string ProposedEachLine(const std::string& file) {
    std::istringstream lines(file);
    std::string proposed;
    for (std::string line; std::getline(lines, line);) {
        if (const std::optional<std::string> proposal = BlankEntryProposal(line))
            line = line.substr(0, line.find('=') + 1) + *proposal;
        proposed += line + "\n";
    }
    return proposed;
}

TEST_F(BlankEntryProposals, ManyAreMadeInStepsWhileTheWindowWorks) {
    const std::string file = ManyBlankEntries();
    Open(file);
    const std::string expected = ProposedEachLine(file);
    ASSERT_NE(expected, file);
    // Looked at between the run's steps, as the user sees the window then.
    int looks = 0;
    bool busyWhileLooking = true;
    bool unchangedWhileLooking = true;
    bool offeredAgain = true;
    std::string typedInto;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!Box()->isReadOnly() || OpenMenu())
            return;
        ++looks;
        busyWhileLooking = busyWhileLooking && Pointer() == Qt::WaitCursor;
        unchangedWhileLooking = unchangedWhileLooking && Shown() == file;
        if (looks == 2) {
            // Typing meanwhile changes nothing, and the menu does not offer a second run.
            QTest::keyClicks(Box(), "xyz");
            typedInto = Shown();
            if (RightClick(Box()->viewport(), QPoint(10, 10)))
                offeredAgain =
                    OpenMenu()
                        ->findChild<QAction*>(QStringLiteral("actProposeForBlankEntries"))
                        ->isEnabled();
            CloseMenu();
        }
    });
    look.start(1);
    Propose();
    EXPECT_TRUE(RunEndsWith(expected)) << Shown().substr(0, 200);
    look.stop();
    EXPECT_GE(looks, 2) << "the window had no turn during the run";
    EXPECT_TRUE(busyWhileLooking);
    EXPECT_TRUE(unchangedWhileLooking) << "the proposals go in together at the end";
    EXPECT_EQ(typedInto, file);
    EXPECT_FALSE(offeredAgain);
    Box()->undo();
    EXPECT_EQ(Shown(), file) << "the whole run is one step for Undo";
}

// Another tool changes the text in the middle of the run: the proposals are for the text as
// it is then, each on its own line.
struct ChangeCase {
    const char* what;
    const char* button;
    bool toldHowMany;  // Import New Words tells how many words it added
    const char* kept;  // entries with a value, after the blank ones
    const char* added; // the text the change leaves after the original lines
    bool erased;       // the blank entries are gone
};
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.what;
}

class ChangeDuringTheRun : public BlankEntryProposals,
                           public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeDuringTheRun, ProposesForTheTextAsItIsThen) {
    const ChangeCase& c = GetParam();
    const std::string file = ManyBlankEntries() + c.kept;
    Open(file);
    folder.Write("ImportWords.txt", "zebra yak\n");
    if (c.toldHowMany)
        dialogs.Answer(DialogAnswer::OK);
    const OnceWhen midway(Midway(), [&] { QTest::mouseClick(Button(c.button), Qt::LeftButton); });
    Propose();
    const std::string changed = (c.erased ? "[words]\n" + std::string(c.kept) : file) + c.added;
    const std::string expected = ProposedEachLine(changed);
    EXPECT_TRUE(RunEndsWith(expected))
        << Shown().substr(0, 100) << "..." << Shown().substr(Shown().size() - 100);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeDuringTheRun,
                         testing::Values(ChangeCase{"new words imported", "btnReadTerms", true,
                                                    "zulu=\\ZU\n", "zebra=\nyak=\n", false},
                                         ChangeCase{"blank entries erased", "btnEraseBlank", false,
                                                    "zulu=\\ZU\n", "", true}),
                         CaseName<ChangeCase>);

// The editor closes in the middle of the run, each way the user or the program can close it.
struct CloseCase {
    const char* what;
    bool destroyed; // the window goes too, as when the main window ends its modal loop
};
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.what;
}

class ClosingDuringTheRun : public BlankEntryProposals,
                            public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingDuringTheRun, CallsItOff) {
    const std::string file = ManyBlankEntries();
    Open(file);
    bool closed = false;
    const OnceWhen midway(Midway(), [&] {
        QTest::mouseClick(Button("btnDone"), Qt::LeftButton);
        if (GetParam().destroyed)
            window.reset();
        closed = true;
    });
    Propose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000));
    EXPECT_TRUE(dialogs.asked.empty()) << "nothing had changed when the editor closed";
    EXPECT_EQ(folder.Read("Tellomat.Dic"), file);
    if (window) {
        EXPECT_FALSE(window->isVisible());
        // Long enough for a run going on unseen to have ended.
        QTest::qWait(500);
        EXPECT_EQ(Shown(), file);
        EXPECT_FALSE(Box()->isReadOnly());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingDuringTheRun,
                         testing::Values(CloseCase{"done", false},
                                         CloseCase{"done and destroyed", true}),
                         CaseName<CloseCase>);

} // namespace
