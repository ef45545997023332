// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "phrase/UnknownWordMarks.h"
#include "tests/support/CaseName.h"
#include "tests/support/PopUpMenu.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ShownText.h"

#include <QAction>
#include <QMenu>
#include <QTextCharFormat>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Each entry serves a case: Cat is found for a lower-case cat, empty has no value, and silent has
// a value that yields no codes. Tests also compare the file with this text to show that nothing
// was written.
const char* const Words = "[words]\n"
                          "hello=\\HE \\EH \\LO \\OW\n"
                          "Cat=\\KE \\AY \\TT\n"
                          "empty=\n"
                          "silent=nosuchword\n";

// A marked stretch of the Say Data as the user sees it: its text under a wavy underline.
struct Underline {
    // A line break inside the stretch appears as U+2029, which is how QTextCursor::selectedText
    // returns it.
    QString text;
    bool operator==(const Underline&) const = default;
};
// GoogleTest finds this by argument type and uses it to show the text when a comparison fails.
void PrintTo(const Underline& underline, std::ostream* out) {
    *out << '"' << underline.text.toStdString() << '"';
}

class ProposalTest : public PhraseEditorTest {
  protected:
    // Both files must exist before the base SetUp opens the window, which reads the setting as it
    // opens.
    void SetUp() override {
        folder.Write("Tellomat.Dic", Words);
        // Words the dictionary lacks say nothing, and are marked so.
        folder.Write("Tellomat.ini", "[Dictionary]\nSayProposals=0\n");
        PhraseEditorTest::SetUp();
    }

    // ASSERT_NE cannot be used in a function that returns a value, so a missing object is reported
    // here but null is still returned, and MenuAt would then dereference it.
    UnknownWordMarks* Marks() const {
        auto* marks = window->findChild<UnknownWordMarks*>(QStringLiteral("UnknownWordMarks"));
        EXPECT_NE(marks, nullptr);
        return marks;
    }

    // The marks are extra selections laid over the text, not formats in the document. They are
    // returned in the editor's order, so tests that compare the list also check that order.
    std::vector<Underline> Underlines() const {
        std::vector<Underline> underlines;
        for (const QTextEdit::ExtraSelection& selection : SayData()->extraSelections()) {
            EXPECT_EQ(selection.format.underlineStyle(), QTextCharFormat::WaveUnderline);
            underlines.push_back({selection.cursor.selectedText()});
        }
        return underlines;
    }

    // The context menu where the user right-clicks inside the character at `position`.
    std::unique_ptr<QMenu> MenuAt(int position) const {
        // The caller owns the menu. It is built without being shown, which lets a test inspect its
        // actions with no popup to close.
        return std::unique_ptr<QMenu>(Marks()->ContextMenuAt(PointAt(position)));
    }

    // The point inside the character at `position`, where the user right-clicks.
    QPoint PointAt(int position) const {
        QTextCursor cursor(SayData()->document());
        cursor.setPosition(position);
        // cursorRect gives the thin caret box at the character's left edge, in viewport
        // coordinates. Two pixels to the right puts the point inside this character and not on the
        // border with the one before.
        return SayData()->cursorRect(cursor).center() + QPoint(2, 0);
    }

    // Right-clicks inside the character at `position` and chooses the action from the menu
    // that pops up, with the mouse.
    void Choose(int position, const char* action) const {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(RightClick(SayData()->viewport(), PointAt(position)));
        ChooseFromMenu(action);
    }

    // Looks the action up by object name and gives null when the menu lacks it, which the tests
    // use to check for absence.
    static QAction* Action(QMenu& menu, const char* name) {
        return menu.findChild<QAction*>(QString::fromLatin1(name));
    }
};

TEST_F(ProposalTest, UnderlinesExactlyTheWordsThatSayNothing) {
    SetSayData(QStringLiteral("hello there, \\IY \\XX cat. empty silent don't\nknow 12 hello"), 0);
    // Punctuation stays outside a mark, as with the comma after there, and cat matches the entry
    // Cat. The text don't, line break, know gets one mark, not two, while the known \IY and both
    // hellos get none.
    const std::vector<Underline> expected = {{"there"},           {"\\XX"}, {"empty"}, {"silent"},
                                             {"don't\u2029know"}, {"12"}};
    EXPECT_EQ(Underlines(), expected);
    SaveScreenshot(window.get(), QStringLiteral("frmPhrase-unknown-words"));
}

TEST_F(ProposalTest, TheUnderlinesFollowTyping) {
    SetSayData(QStringLiteral("hello"), 5);
    EXPECT_TRUE(Underlines().empty());
    SayData()->setFocus();
    // The caret stands at 5, behind hello, so the keys append a second word. The marks are read
    // without waiting, so they must be up to date as soon as the keys are handled.
    QTest::keyClicks(SayData(), " zebra");
    EXPECT_EQ(Underlines(), (std::vector<Underline>{{"zebra"}}));
    QTest::keyClick(SayData(), Qt::Key_Home);
    // Typing x in front turns the known hello into the unknown xhello, so a word that was unmarked
    // must gain a mark.
    QTest::keyClicks(SayData(), "x");
    EXPECT_EQ(Underlines(), (std::vector<Underline>{{"xhello"}, {"zebra"}}));
}

TEST_F(ProposalTest, TheUnderlinesFollowAChangeOfTheDictionaryFile) {
    SetSayData(QStringLiteral("hello there"), 0);
    ASSERT_EQ(Underlines(), (std::vector<Underline>{{"there"}}));
    // The dictionary's notice brings the change; no timer looks at the file.
    const auto* marks = SayData()->findChild<QObject*>(QStringLiteral("UnknownWordMarks"));
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->findChildren<QTimer*>().isEmpty());
    folder.Write("Tellomat.Dic", std::string(Words) + "there=\\DH \\EYRR\n");
    // The notice arrives through the event loop, so the test has to keep it running while it
    // waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Underlines().empty(); }, 5000));
    std::filesystem::remove(folder / "Tellomat.Dic");
    // Without the file no word is known, so hello is marked along with there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Underlines().size() == 2; }, 5000));
}

TEST_F(ProposalTest, AnUnmarkedWordHasTheBoxsOwnMenuOnly) {
    SetSayData(QStringLiteral("hello there"), 0);
    const std::unique_ptr<QMenu> menu = MenuAt(1);
    EXPECT_EQ(Action(*menu, "actAddProposal"), nullptr);
    EXPECT_EQ(Action(*menu, "actSayProposal"), nullptr);
    EXPECT_EQ(Action(*menu, "actEditProposal"), nullptr);
    // The proposal actions are added to the standard menu and do not replace it, so that menu must
    // still be there for a known word.
    EXPECT_FALSE(menu->actions().isEmpty()); // Undo, Copy, Paste, ...
}

TEST_F(ProposalTest, AddToDictionaryStoresTheProposalAtOnce) {
    SetSayData(QStringLiteral("hello yes"), 0);
    // Position 7 is the e of yes, which starts at 6.
    const std::unique_ptr<QMenu> menu = MenuAt(7);
    QAction* add = Action(*menu, "actAddProposal");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(menu->actions().front(), add);
    EXPECT_EQ(ShownText(add), "Add to Dictionary as \\IYEH \\SE");
    EXPECT_EQ(ShownText(Action(*menu, "actSayProposal")), "Say Proposal");
    EXPECT_EQ(ShownText(Action(*menu, "actEditProposal")), "Edit Proposal");
    SaveScreenshot(menu.get(), QStringLiteral("frmPhrase-proposal-menu"));
    Choose(7, "actAddProposal");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The section is asked for as Words though the file spells it [words], so the lookup
            // ignores case. The default none tells a missing entry from an empty one.
            return DictionaryFile(folder / "Tellomat.Dic")
                       .ReadDictionaryEntry("Words", "yes", "none") == "\\IYEH \\SE";
        },
        5000))
        << folder.Read("Tellomat.Dic");
    // Adding a word must leave the other entries as they were written.
    EXPECT_NE(folder.Read("Tellomat.Dic").find("Cat=\\KE \\AY \\TT\n"), std::string::npos);
    EXPECT_TRUE(Underlines().empty());
    EXPECT_EQ(SayData()->toPlainText(), "hello yes");
}

TEST_F(ProposalTest, AddToDictionaryStoresABlankEntrysProposalInItsPlace) {
    SetSayData(QStringLiteral("empty"), 0);
    Choose(1, "actAddProposal");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Underlines().empty(); }, 5000));
    const std::string file = folder.Read("Tellomat.Dic");
    EXPECT_EQ(file.find("empty=\n"), std::string::npos);
    // If the new entry were missing, find would return npos, the largest value, and this would
    // fail too. So it proves both that the entry exists and that it kept its place before silent.
    EXPECT_LT(file.find("empty=\\"), file.find("silent="));
    EXPECT_TRUE(Underlines().empty());
}

TEST_F(ProposalTest, ARefusedWriteIsToldAndTheFileStays) {
    std::filesystem::remove(folder / "Tellomat.Dic");
    // A directory under the dictionary's name makes the write fail whatever rights the test runs
    // with.
    std::filesystem::create_directory(folder / "Tellomat.Dic");
    SetSayData(QStringLiteral("yes"), 0);
    dialogs.Answer(DialogAnswer::OK);
    Choose(1, "actAddProposal");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.asked.empty(); }, 5000));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{
                  "The dictionary entry could not be saved. The Say Data is still in the window.",
                  "Tellomat", DialogButtons::OK}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Tellomat.Dic"));
    // The word must stay marked, since nothing was stored for it.
    EXPECT_EQ(Underlines(), (std::vector<Underline>{{"yes"}}));
}

// Saying a proposal follows the Say Data's prefix box, ten bytes with it and two without, and
// leaves the dictionary file untouched.
TEST_F(ProposalTest, SayProposalSendsItsCodesWithThePrefix) {
    SetSayData(QStringLiteral("go"), 0);
    Choose(0, "actSayProposal");
    EXPECT_EQ(Received(10), DefaultPrefix() + Codes({179, 164})); // \GO \OWWW
    SayDataPrefixBox()->setChecked(false);
    Choose(0, "actSayProposal");
    EXPECT_EQ(Received(2), Codes({179, 164}));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Words);
}

TEST_F(ProposalTest, EditProposalOfTheOnlyWordAsksNothing) {
    // The blanks around the word do not count as more text: no question is asked, and the proposal
    // replaces them too.
    SetSayData(QStringLiteral(" don't "), 0);
    Choose(2, "actEditProposal");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return SayData()->toPlainText() == "\\DO \\OW \\NO \\TT"; }, 5000))
        << SayData()->toPlainText().toStdString();
    EXPECT_TRUE(dialogs.asked.empty());
    // The word box gets the word without its apostrophe, and that is the name it is saved under
    // below.
    EXPECT_EQ(Box("txtDict")->text(), "dont");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Words);
    // The user tunes it and saves it as a word of the dictionary.
    Click(Button("cmdSave"));
    EXPECT_EQ(DictionaryFile(folder / "Tellomat.Dic").ReadDictionaryEntry("Words", "dont", ""),
              "\\DO \\OW \\NO \\TT");
}

// One answer to the replace question, with the Say Data and the word box expected after it.
struct EditCase {
    const char* what;
    DialogAnswer answer;
    const char* sayData;
    const char* wordBox;
};
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.what;
}

class EditProposalTest : public ProposalTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditProposalTest, AsksBeforeReplacingASayDataOfMoreWords) {
    const EditCase& c = GetParam();
    SetSayData(QStringLiteral("hello key"), 0);
    // A known text in the word box shows whether the answer No really leaves it alone.
    Box("txtDict")->setText(QStringLiteral("before"));
    dialogs.Answer(c.answer);
    // Position 7 lies in key. The hello beside it is what makes the editor ask before it replaces
    // the text.
    Choose(7, "actEditProposal");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.asked.empty(); }, 5000));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{"Replace the Say Data with the proposal for key?",
                                         "Tellomat", DialogButtons::YesNo}));
    EXPECT_EQ(SayData()->toPlainText(), c.sayData);
    EXPECT_EQ(Box("txtDict")->text(), c.wordBox);
}

// Yes replaces the whole Say Data, hello included, and fills the word box; No must change neither.
INSTANTIATE_TEST_SUITE_P(
    Table, EditProposalTest,
    testing::Values(EditCase{"yes replaces", DialogAnswer::Yes, "\\KE \\IY", "key"},
                    EditCase{"no keeps", DialogAnswer::No, "hello key", "before"}),
    CaseName<EditCase>);

} // namespace
