// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/frmDictEdit.h"
#include "dictionary/DictionaryFile.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/FindControl.h"
#include "tests/support/NamedCase.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/EndOnSignal.h"
#include "windowkit/WindowGeometry.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The editor sends nothing: the chip link of its fixture stays unused.
class DictionaryEditor : public WindowOnPty<frmDictEdit> {
  protected:
    // Opens the editor on the dictionary as it is in the folder.
    void Open() {
        // The editor reads the dictionary while it is being constructed, so the file must be in
        // place before this is called. A second call builds the new editor first and then drops
        // the old one, which lets a test look at the file afresh.
        window =
            std::make_unique<frmDictEdit>(dictionary, dialogs, folder / "ImportWords.txt", nullptr);
        Show();
    }
    QPlainTextEdit* Box() const { return Find<QPlainTextEdit>("txtDictionary"); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    using WindowOnPty::Click;
    // Declaring this overload hides the base class's Click, and the using-declaration above brings
    // it back; the call in here needs it to pass on the button.
    void Click(const char* name) const { Click(Button(name)); }
    // toPlainText turns U+2028, U+2029 and non-breaking spaces into plain line breaks and blanks,
    // so tests about those characters compare the raw text or the saved bytes.
    std::string Shown() const { return Box()->toPlainText().toStdString(); }
    std::string Selected() const { return Box()->textCursor().selectedText().toStdString(); }

    // The base class's folder is already there when this is built, because members of a base come
    // first. The file need not exist yet.
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

TEST_F(DictionaryEditor, LayoutAndCaptions) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH \\EH \\LL \\OW\nworld=\\WW \\ER \\LL \\DD\n");
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quelvox Dictionary Editor"));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    // Sizes are in twips, 1,440 to the inch: at 96 dots to the inch the window is 690 by 500
    // pixels.
    EXPECT_EQ(window->size(), QSize(TwipsX(window.get(), 10350), TwipsY(window.get(), 7500)));
    ASSERT_NE(Box(), nullptr);
    // Long captions wrap onto a second line at a blank, as the buttons are tall enough for.
    EXPECT_EQ(
        Misplaced(window.get(), {{"txtDictionary",
                                  "[words]\nhello=\\HH \\EH \\LL \\OW\nworld=\\WW \\ER \\LL \\DD\n",
                                  {60, 60, 8925, 7395}},
                                 {"btnReadTerms", "Import New Words", {9060, 210, 1245, 615}},
                                 {"btnEraseBlank", "Erase Blank Entries", {9060, 930, 1245, 585}},
                                 {"btnFind", "Find", {9060, 3540, 1245, 435}},
                                 {"btnSort", "Save & Sort", {9060, 5460, 1245, 435}},
                                 {"btnSaveChanges", "Save Changes", {9060, 6000, 1245, 435}},
                                 {"btnDone", "Done", {9060, 6960, 1245, 435}}}),
        std::vector<std::string>{});
    EXPECT_EQ(ClippedCaptions(window.get()), std::vector<std::string>{});
    SaveScreenshot(window.get(), QStringLiteral("frmDictEdit"));
}

TEST_F(DictionaryEditor, LoadShowsTheFileAndAMissingFileGivesAnEmptyBox) {
    // No file is an empty dictionary and not a failure, unlike one that exists but cannot be read.
    Open();
    EXPECT_EQ(Shown(), "");
    folder.Write("Tellomat.Dic", "[words]\r\nhello=\\HH\r\n");
    Open();
    EXPECT_EQ(Shown(), "[words]\nhello=\\HH\n");
}

TEST_F(DictionaryEditor, UnchangedTextIsSavedBackByteForByte) {
    // The bytes e9 and a0 stand where they are not valid UTF-8, so the file is taken as Latin-1.
    // The CRLF breaks, the empty line, the line without an equals sign and the missing last break
    // could easily be lost by a save that rebuilt the text.
    const std::string latin1 = "[words]\r\ncaf\xe9=\\KK \xa0\\AE\r\n\r\nno equals\r\nlast=\\LL";
    folder.Write("Tellomat.Dic", latin1);
    Open();
    // The raw text keeps the non-breaking space that toPlainText would turn into a blank; it marks
    // the ends of lines with U+2029, hence the replacement.
    EXPECT_EQ(Box()->document()->toRawText().replace(QChar::ParagraphSeparator, '\n'),
              QString::fromLatin1("[words]\ncaf\xe9=\\KK \xa0\\AE\n\nno equals\nlast=\\LL"));
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), latin1);

    // Here c3 af is valid UTF-8 and shows as one letter, so the encoding is chosen anew for the
    // file that is opened.
    const std::string utf8 = "[words]\nna\xc3\xafve=\\NN\n";
    folder.Write("Tellomat.Dic", utf8);
    Open();
    EXPECT_EQ(Box()->toPlainText(), QString::fromUtf8("[words]\nna\xc3\xafve=\\NN\n"));
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), utf8);
}

TEST_F(DictionaryEditor, LinesNotEditedAreSavedByteForByteWhateverTheyHold) {
    // U+2028 and U+2029 inside a line, a byte order mark, a non-breaking space, and a line
    // that is cut in two in the box only.
    const std::string untouched = "\xef\xbb\xbf[words]\n"
                                  "a\xe2\x80\xa8"
                                  "b=1\n"
                                  "c\xe2\x80\xa9"
                                  "d=2\n"
                                  "e=\xc2\xa0\\EH\xe2\x80\xa9\n";
    folder.Write("Tellomat.Dic", untouched + "last=\\LL\n");
    Open();
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), untouched + "last=\\LL\n");

    // Another line edited: the untouched ones stay as they were.
    Box()->setFocus();
    // End lands on the empty line after the last break, so one step back and then to the end of
    // the block puts the caret behind \LL.
    Box()->moveCursor(QTextCursor::End);
    Box()->moveCursor(QTextCursor::PreviousBlock);
    Box()->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(Box(), " \\AY");
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), untouched + "last=\\LL \\AY\n");
}

TEST_F(DictionaryEditor, UntouchedLinesOfMixedEndingsKeepTheirOwnEndings) {
    // The file's first line break (CRLF) is its style, for edited and new lines.
    const std::string mixed = "[words]\r\nhello=\\HH\nworld=\\WW\rmiddle=\\MM\r\nlast=\\LL";
    folder.Write("Tellomat.Dic", mixed);
    Open();
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), mixed);

    // Puts the caret behind \HH, on a line that ends in a bare LF.
    Box()->setFocus();
    Box()->moveCursor(QTextCursor::Start);
    Box()->moveCursor(QTextCursor::NextBlock);
    Box()->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(Box(), " \\EH");
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClick(Box(), Qt::Key_Return);
    QTest::keyClicks(Box(), "new=\\NU");
    Click("btnSaveChanges");
    // The edited hello line changes from LF to CRLF, the file's first break, while the world line
    // keeps its bare CR. The last line had no break; it gets CRLF once a line follows, and the new
    // last line has none.
    EXPECT_EQ(folder.Read("Tellomat.Dic"),
              "[words]\r\nhello=\\HH \\EH\r\nworld=\\WW\rmiddle=\\MM\r\nlast=\\LL\r\nnew=\\NU");
}

TEST_F(DictionaryEditor, EditedLinesKeepTheLineSeparatorsTheyHold) {
    // The literal is split after the escape because a hexadecimal escape takes in every hex digit
    // that follows, and the b is one.
    folder.Write("Tellomat.Dic", "[words]\na\xe2\x80\xa8"
                                 "b=1\n");
    Open();
    Box()->setFocus();
    // U+2028 breaks the line without starting a new block, so these steps reach the position
    // behind b=1 and not the one behind a.
    Box()->moveCursor(QTextCursor::Start);
    Box()->moveCursor(QTextCursor::NextBlock);
    Box()->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(Box(), "2");
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\na\xe2\x80\xa8"
                                           "b=12\n");
}

TEST_F(DictionaryEditor, LatinTextThatGainsALetterBeyondLatin1IsSavedAsUtf8) {
    folder.Write("Tellomat.Dic", "[words]\ncaf\xe9=\\KK\n");
    Open();
    Box()->setFocus();
    Box()->moveCursor(QTextCursor::End);
    // Qt Test types only what a keyboard of Latin letters has.
    Box()->insertPlainText(QString::fromUtf8("euro=\xe2\x82\xac"));
    Click("btnSaveChanges");
    // A file has one encoding: the e9 of the untouched line is rewritten as c3 a9 too, since
    // Latin-1 has no euro sign.
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\ncaf\xc3\xa9=\\KK\neuro=\xe2\x82\xac");
}

TEST_F(DictionaryEditor, SaveChangesWritesWhatWasTyped) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Open();
    // Asking before the save gives the dictionary object a chance to remember the file as it was;
    // the same question after the save must see the new entry. The section is found as Words
    // although the file writes it small.
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "new", "NoEntry"), "NoEntry");
    Box()->setFocus();
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(), "new=\\NU");
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\nhello=\\HH\nnew=\\NU");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "new", ""), "\\NU");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(DictionaryEditor, EraseBlankEntriesSavesAndShowsTheCleanedText) {
    const std::string text = "[Words]\nHello=\\HH \\EH\nempty=\n\n";
    folder.Write("Tellomat.Dic", "[words]\nold=\\OO\n");
    Open();
    Box()->setPlainText(QString::fromLatin1(text.c_str()));
    // The text is saved as it stands, and the cleaning that follows changes the box alone: the
    // section name and the keys go small, the entry without a value and the empty line disappear,
    // and the file still holds them.
    Click("btnEraseBlank");
    EXPECT_EQ(Shown(), "[words]\nhello=\\HH \\EH\n");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), text) << "the cleaned text is not saved yet";
}

TEST_F(DictionaryEditor, SaveAndSortWritesTheUnsortedTextAndShowsTheSortedOne) {
    const std::string text = "[words]\nzebra=\\ZZ\n2nd=\\SS\nApple=\\AA\n";
    folder.Write("Tellomat.Dic", text);
    Open();
    Click("btnSort");
    // Digits sort before letters, keys go small, and the section line stays on top.
    EXPECT_EQ(Shown(), "[words]\n2nd=\\SS\napple=\\AA\nzebra=\\ZZ\n");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), text);

    // The sorted text is not saved yet: Done asks, and No leaves the file unsorted.
    dialogs.Answer(DialogAnswer::No);
    // exec() does not return until the editor closes, so the click has to be queued before it and
    // runs inside its loop.
    QTimer::singleShot(0, window.get(), [&] { Click("btnDone"); });
    window->exec();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), text);

    // Sorting and saving makes the sorted text the file.
    Open();
    Click("btnSort");
    Click("btnSaveChanges");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\n2nd=\\SS\napple=\\AA\nzebra=\\ZZ\n");
}

// The ways a user closes the editor; each ends in the same question.
enum class WayOut { Done, Escape, CloseBox };

struct ClosingCase : NamedCase {
    WayOut way;
    DialogAnswer answer;
    // Whether the editor is gone after the answer, and in the next field whether the typed line
    // reached the file. Cancel leaves both false.
    bool closes;
    bool saves;
};

const ClosingCase ClosingCases[] = {
    {"done yes saves and closes", WayOut::Done, DialogAnswer::Yes, true, true},
    {"done no closes without saving", WayOut::Done, DialogAnswer::No, true, false},
    {"done cancel stays", WayOut::Done, DialogAnswer::Cancel, false, false},
    {"escape yes saves and closes", WayOut::Escape, DialogAnswer::Yes, true, true},
    {"escape no closes without saving", WayOut::Escape, DialogAnswer::No, true, false},
    {"escape cancel stays", WayOut::Escape, DialogAnswer::Cancel, false, false},
    {"close box yes saves and closes", WayOut::CloseBox, DialogAnswer::Yes, true, true},
    {"close box no closes without saving", WayOut::CloseBox, DialogAnswer::No, true, false},
    {"close box cancel stays", WayOut::CloseBox, DialogAnswer::Cancel, false, false},
};

class LeavingTheEditor : public DictionaryEditor {
  protected:
    // The three ways take different paths into the editor: a button, a key that the text box gets
    // first, and the window's own close.
    void Leave(WayOut way) {
        switch (way) {
        case WayOut::Done:
            Click("btnDone");
            break;
        case WayOut::Escape:
            QTest::keyClick(Box(), Qt::Key_Escape);
            break;
        case WayOut::CloseBox:
            window->close();
            break;
        }
    }
};

// The parameter comes from WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class ClosingTheEditor : public LeavingTheEditor,
                         public testing::WithParamInterface<ClosingCase> {};

struct WayCase : NamedCase {
    WayOut way;
};

const WayCase WaysOut[] = {
    {"done", WayOut::Done}, {"escape", WayOut::Escape}, {"close box", WayOut::CloseBox}};

class ClosingWithNothingToSave : public LeavingTheEditor,
                                 public testing::WithParamInterface<WayCase> {};

TEST_P(ClosingTheEditor, WithUnsavedChangesAsksWhetherToSave) {
    const ClosingCase& c = GetParam();
    const std::string file = "[words]\nhello=\\HH\n";
    folder.Write("Tellomat.Dic", file);
    Open();
    Box()->setFocus();
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(), "new=\\NU");
    // The answer has to be queued before the step that asks, because the question is answered
    // within that call.
    dialogs.Answer(c.answer);
    Leave(c.way);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{"Save changes to the dictionary?", "Tellomat",
                                         DialogButtons::YesNoCancel}));
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), c.saves ? file + "new=\\NU" : file);
    // Closing hides the window without destroying it, so the box can still be read.
    EXPECT_EQ(Shown(), "[words]\nhello=\\HH\nnew=\\NU") << "the text stays in the box";
}

TEST_P(ClosingWithNothingToSave, WithoutChangesClosesAtOnce) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Open();
    // Typing and taking it back again leaves nothing to save.
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(), "x");
    QTest::keyClick(Box(), Qt::Key_Backspace);
    Leave(GetParam().way);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_P(ClosingWithNothingToSave, AfterSavingClosesAtOnce) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Open();
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(), "new=\\NU");
    Click("btnSaveChanges");
    // Saving makes the typed text the state to compare with, so leaving finds nothing unsaved.
    Leave(GetParam().way);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingTheEditor, testing::ValuesIn(ClosingCases),
                         CaseName<ClosingCase>);
INSTANTIATE_TEST_SUITE_P(WaysOut, ClosingWithNothingToSave, testing::ValuesIn(WaysOut),
                         CaseName<WayCase>);

TEST_F(DictionaryEditor, AFailedSaveOnClosingKeepsTheEditorOpen) {
    // The folder gone does not exist: the dictionary opens as a missing, empty one, but a save has
    // nowhere to write.
    DictionaryFile unreachable(folder / "gone" / "Tellomat.Dic");
    window =
        std::make_unique<frmDictEdit>(unreachable, dialogs, folder / "ImportWords.txt", nullptr);
    window->show();
    Box()->setPlainText(QStringLiteral("[words]\nzebra=\\ZZ\n"));
    // Yes answers the question about saving, OK the message that the save failed. The editor stays
    // because closing would lose the text.
    dialogs.Answer(DialogAnswer::Yes);
    dialogs.Answer(DialogAnswer::OK);
    Click("btnDone");
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].title, "Tellomat") << "the failed save is told";
    EXPECT_TRUE(window->isVisible());
    // Leave without saving, so that the fixture's window goes quietly.
    dialogs.Answer(DialogAnswer::No);
    Click("btnDone");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DictionaryEditor, FailedSaveIsToldAndTheTextStays) {
    DictionaryFile unreachable(folder / "gone" / "Tellomat.Dic");
    window =
        std::make_unique<frmDictEdit>(unreachable, dialogs, folder / "ImportWords.txt", nullptr);
    window->show();
    Box()->setPlainText(QStringLiteral("[words]\nzebra=\\ZZ\napple=\\AA\n"));
    dialogs.Answer(DialogAnswer::OK);
    // Sorting comes after a successful save; when that fails the box keeps the user's order, zebra
    // before apple.
    Click("btnSort");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
    EXPECT_EQ(Shown(), "[words]\nzebra=\\ZZ\napple=\\AA\n");
}

TEST_F(DictionaryEditor, FindSelectsForwardFromTheCaretAndWraps) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\nyellow=\\YY\nmellow=\\MM\n");
    Open();
    QTextCursor start = Box()->textCursor();
    start.setPosition(0);
    // textCursor() hands out a copy, so moving it has no effect until it is set again.
    Box()->setTextCursor(start);

    dialogs.AnswerInput("ELLO");
    Click("btnFind");
    EXPECT_EQ(Selected(), "ello");
    // The search ignores case. "[words]" and its break are 8 characters, so hello starts at 8 and
    // its ello at 9; the next lines start at 18 and 29, which puts the later matches at 19 and 30.
    EXPECT_EQ(Box()->textCursor().selectionStart(), 9);

    // The same word again has to move on from the current selection, not find it once more.
    dialogs.AnswerInput("ello");
    Click("btnFind");
    EXPECT_EQ(Box()->textCursor().selectionStart(), 19);
    dialogs.AnswerInput("ello");
    Click("btnFind");
    EXPECT_EQ(Box()->textCursor().selectionStart(), 30);
    dialogs.AnswerInput("ello");
    Click("btnFind");
    EXPECT_EQ(Box()->textCursor().selectionStart(), 9) << "wrapped to the start";

    // Not found, and the empty answer of a cancelled box: the selection stays.
    dialogs.AnswerInput("absent");
    Click("btnFind");
    dialogs.AnswerInput("");
    Click("btnFind");
    EXPECT_EQ(Box()->textCursor().selectionStart(), 9);
    EXPECT_EQ(Selected(), "ello");

    // Six prompts for six clicks: wrapping and a failed search ask nothing further.
    ASSERT_EQ(dialogs.inputsAsked.size(), 6u);
    EXPECT_EQ(dialogs.inputsAsked[0].text, "Find:");
    EXPECT_EQ(dialogs.inputsAsked[0].title, "Find");
}

TEST_F(DictionaryEditor, ImportFromAMissingListCreatesItAndAddsNothing) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Open();
    dialogs.Answer(DialogAnswer::OK);
    Click("btnReadTerms");
    EXPECT_TRUE(folder.Exists("ImportWords.txt"));
    EXPECT_EQ(folder.Read("ImportWords.txt"), "");
    // The count is told even when it is zero.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{"0 Words added", "Import Status", DialogButtons::OK}));
    EXPECT_EQ(Shown(), "[words]\nhello=\\HH\n");
    // The button comes back from the event loop after the import.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Button("btnReadTerms")->isEnabled(); }, 5000));
}

TEST_F(DictionaryEditor, ImportAppendsNewWordsToTheTextOnly) {
    const std::string file = "[words]\nhello=\\HH\nempty=";
    folder.Write("Tellomat.Dic", file);
    folder.Write("ImportWords.txt", "Hello there, World!\nempty world2 there\n");
    Open();
    dialogs.Answer(DialogAnswer::OK);
    Click("btnReadTerms");
    // Of the six words in the list, hello and empty are keys already, the latter in spite of its
    // blank value, there counts once, and world2 adds no line of its own. That leaves there and
    // world.
    EXPECT_EQ(dialogs.asked.at(0).text, "2 Words added");
    // The last line had no line break: the new words start on a line of their own.
    EXPECT_EQ(Shown(), "[words]\nhello=\\HH\nempty=\nthere=\nworld=\n");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), file);

    // Imported once, the words are in the text: a second import adds none of them again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Button("btnReadTerms")->isEnabled(); }, 5000));
    dialogs.Answer(DialogAnswer::OK);
    Click("btnReadTerms");
    EXPECT_EQ(dialogs.asked.at(1).text, "0 Words added");
}

TEST_F(DictionaryEditor, EnterOnAButtonClicksItAndEnterInTheTextBreaksTheLine) {
    folder.Write("Tellomat.Dic", "[words]\n");
    Open();
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "[words]\n\n");
    // Enter in the text must not reach a button of the dialog, or the editor might close while
    // someone types.
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(Button("btnSaveChanges"), Qt::Key_Return);
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\n\n");
    QTest::keyClick(Button("btnDone"), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DictionaryEditor, EscapeClosesTheEditorWithoutSaving) {
    folder.Write("Tellomat.Dic", "[words]\n");
    Open();
    Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(), "hello=");
    // Escape goes the close box's way, so the unsaved text is asked about first.
    dialogs.Answer(DialogAnswer::No);
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\n");
}

// What stands at the dictionary's path, set up so that not even root can read it.
enum class Unreadable { Folder, Fifo, NoDescriptorLeft };

struct UnreadableCase {
    const char* what;
    Unreadable kind;
    // The part of the message behind the path; for the last case it is the system's own text for
    // EMFILE.
    const char* reason;
};

const UnreadableCase UnreadableCases[] = {
    {"a folder", Unreadable::Folder, "it is not a regular file"},
    {"a FIFO", Unreadable::Fifo, "it is not a regular file"},
    {"an open the system refuses", Unreadable::NoDescriptorLeft, "Too many open files"},
};

class UnreadableDictionary : public DictionaryEditor,
                             public testing::WithParamInterface<UnreadableCase> {
  protected:
    // Opens the editor while every file descriptor is taken, so that its read of the
    // dictionary fails as a read of an unreadable file does; the limit ends with the opening.
    void OpenWithoutDescriptors() {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
        // dup returns the lowest free number, and a limit equal to it forbids new descriptors
        // while the open ones go on working. With 0 to 6 in use it gives 7, and a limit of 7
        // allows numbers up to 6.
        const int lowestFree = dup(0);
        ASSERT_GE(lowestFree, 0);
        close(lowestFree);
        // The hard limit stays as it was, because an unprivileged process could not raise the soft
        // one again past a lowered one.
        const rlimit none{static_cast<rlim_t>(lowestFree), old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
        window =
            std::make_unique<frmDictEdit>(dictionary, dialogs, folder / "ImportWords.txt", nullptr);
        // Put back before the window is shown, since showing it and running the event loop may
        // need descriptors.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST_P(UnreadableDictionary, IsToldWhenTheEditorOpensAndNeverSavedOver) {
    const UnreadableCase& c = GetParam();
    const std::string content = "[words]\nhello=\\HH \\EH \\LL \\OW\nworld=\\WW \\ER \\LL \\DD\n";
    // A window made and gone first, asking its question, so that nothing loaded once (by Qt,
    // or by a sanitizer's first look at a call through the dialogs) is left to the opening
    // without descriptors.
    folder.Write("Warm.Dic", content);
    // A kept text beside the dictionary makes the first editor ask its question while it is
    // constructed, without being shown.
    folder.Write("Warm.Dic.unsaved", content);
    dialogs.Answer(DialogAnswer::OK);
    {
        DictionaryFile warm(folder / "Warm.Dic");
        frmDictEdit first(warm, dialogs, folder / "ImportWords.txt", nullptr);
    }
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // Cleared so that the counts below start from nothing.
    dialogs.asked.clear();
    switch (c.kind) {
    case Unreadable::Folder:
        std::filesystem::create_directory(folder / "Tellomat.Dic");
        break;
    case Unreadable::Fifo:
        // Opening a FIFO to read normally waits for a writer, so an editor that opened it without
        // looking at its kind could hang here.
        ASSERT_EQ(mkfifo((folder / "Tellomat.Dic").c_str(), 0600), 0);
        break;
    case Unreadable::NoDescriptorLeft:
        folder.Write("Tellomat.Dic", content);
        break;
    }
    dialogs.Answer(DialogAnswer::OK);
    if (c.kind == Unreadable::NoDescriptorLeft)
        OpenWithoutDescriptors();
    else
        Open();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              "The dictionary could not be read: " + (folder / "Tellomat.Dic").string() + ": " +
                  c.reason + ". It is not saved over.");
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::OK);
    EXPECT_EQ(Shown(), "");

    Box()->setPlainText(QStringLiteral("[words]\ntyped=\\TT"));
    // Each of the three buttons saves first, and each must be refused: the file that could not be
    // read may hold words the editor does not show.
    for (const char* button : {"btnSaveChanges", "btnSort", "btnEraseBlank"}) {
        dialogs.Answer(DialogAnswer::OK);
        Click(button);
        EXPECT_EQ(dialogs.asked.back().title, "Tellomat") << button;
        EXPECT_NE(dialogs.asked.back().text.find("not saved over"), std::string::npos) << button;
    }
    EXPECT_EQ(Shown(), "[words]\ntyped=\\TT") << "the typed text stays";
    struct stat info {};
    // lstat looks at the path itself without opening it, which could wait on the FIFO; a save that
    // replaced the folder or the FIFO with a new file would show as a changed kind.
    ASSERT_EQ(lstat((folder / "Tellomat.Dic").c_str(), &info), 0);
    switch (c.kind) {
    case Unreadable::Folder:
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        break;
    case Unreadable::Fifo:
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        break;
    case Unreadable::NoDescriptorLeft:
        EXPECT_EQ(folder.Read("Tellomat.Dic"), content);
        break;
    }
    dialogs.Answer(DialogAnswer::No);
    Click("btnDone");
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableDictionary, testing::ValuesIn(UnreadableCases),
                         CaseName<UnreadableCase>);

// Ends the program's way: the editor keeps its unsaved text beside the dictionary.
void EndTheProgram(frmDictEdit& editor) {
    // The event is sent, not posted, so the editor has handled it before close() runs. In the
    // other order the close would ask its question about unsaved changes.
    ProgramEndingEvent ending;
    QCoreApplication::sendEvent(&editor, &ending);
    editor.close();
}

TEST_F(DictionaryEditor, EachEndedRunKeepsItsTextBesideTheEarlierOnesAndAllAreNamed) {
    folder.Write("Tellomat.Dic", "[words]\n");
    const std::vector<std::string> typed = {"first=\\FF", "second=\\SS", "third=\\TH"};
    for (std::size_t run = 0; run < typed.size(); ++run) {
        // The first run finds no kept text and tells nothing; the second and third do.
        if (run > 0)
            dialogs.Answer(DialogAnswer::OK); // the notice of the earlier ones
        Open();
        Box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Box(), QString::fromStdString(typed[run]));
        EndTheProgram(*window);
        EXPECT_FALSE(window->isVisible());
    }
    // A name in use is left alone and the next number taken, so an earlier run's text is not lost.
    EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved"), "[words]\nfirst=\\FF");
    EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved.2"), "[words]\nsecond=\\SS");
    EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved.3"), "[words]\nthird=\\TH");
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\n");

    dialogs.Answer(DialogAnswer::OK);
    Open();
    // The second and third opening and this one make three notices; the ended runs themselves
    // asked nothing.
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked.back().text,
              "Unsaved changes of earlier runs of the dictionary editor, which was ended before "
              "they could be saved, are kept in:\n" +
                  (folder / "Tellomat.Dic.unsaved").string() + "\n" +
                  (folder / "Tellomat.Dic.unsaved.2").string() + "\n" +
                  (folder / "Tellomat.Dic.unsaved.3").string());
    EXPECT_EQ(dialogs.asked.back().title, "Tellomat");
}

TEST_F(DictionaryEditor, ARescueThatCannotBeWrittenIsSaidOnStandardError) {
    // The dictionary's folder is a regular file: nothing can be made beside the dictionary,
    // whoever runs the program.
    folder.Write("plain", "a file");
    DictionaryFile unreachable(folder / "plain" / "Tellomat.Dic");
    dialogs.Answer(DialogAnswer::OK); // it could not be read
    window =
        std::make_unique<frmDictEdit>(unreachable, dialogs, folder / "ImportWords.txt", nullptr);
    window->show();
    Box()->setPlainText(QStringLiteral("[words]\nkept=\\KK"));
    // Capturing starts just before the end, because the whole output is compared and anything
    // written earlier would spoil it.
    testing::internal::CaptureStderr();
    EndTheProgram(*window);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "tellomat: the unsaved changes of the dictionary editor could not be kept "
                    "beside " +
                        (folder / "plain" / "Tellomat.Dic").string() + ": Not a directory\n");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.Read("plain"), "a file");
}

// Two copies of the program on one folder, each with its dictionary editor open: A saves first,
// then B tries to save over it by each step that saves.
enum class SaveStep { SaveChanges, SaveAndSort, EraseBlank, ClosingYes };

struct ChangedElsewhereCase : NamedCase {
    SaveStep step;
    // The answer is to the question about replacing; with ClosingYes the question about saving
    // comes before it and is answered Yes.
    DialogAnswer answer;
};

const ChangedElsewhereCase ChangedElsewhereCases[] = {
    {"save changes yes replaces", SaveStep::SaveChanges, DialogAnswer::Yes},
    {"save changes no keeps the text beside and reloads", SaveStep::SaveChanges, DialogAnswer::No},
    {"save changes cancel writes nothing", SaveStep::SaveChanges, DialogAnswer::Cancel},
    {"save and sort yes", SaveStep::SaveAndSort, DialogAnswer::Yes},
    {"save and sort no", SaveStep::SaveAndSort, DialogAnswer::No},
    {"save and sort cancel", SaveStep::SaveAndSort, DialogAnswer::Cancel},
    {"erase blank yes", SaveStep::EraseBlank, DialogAnswer::Yes},
    {"erase blank no", SaveStep::EraseBlank, DialogAnswer::No},
    {"erase blank cancel", SaveStep::EraseBlank, DialogAnswer::Cancel},
    {"closing yes then yes", SaveStep::ClosingYes, DialogAnswer::Yes},
    {"closing yes then no closes", SaveStep::ClosingYes, DialogAnswer::No},
    {"closing yes then cancel stays open", SaveStep::ClosingYes, DialogAnswer::Cancel},
};

class DictionaryChangedElsewhere : public DictionaryEditor,
                                   public testing::WithParamInterface<ChangedElsewhereCase> {
  protected:
    // The fixture's own helpers work on its one window; these take the editor, since the test has
    // two.
    static void Append(frmDictEdit& editor, const char* text) {
        auto* box = FindControl<QPlainTextEdit>(&editor, "txtDictionary");
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(QString::fromLatin1(text));
    }
    static void Click(frmDictEdit& editor, const char* name) {
        QTest::mouseClick(FindControl<QPushButton>(&editor, name), Qt::LeftButton);
    }

    // The other copy's own dictionary object, on the same file.
    DictionaryFile otherDictionary{folder / "Tellomat.Dic"};
};

TEST_P(DictionaryChangedElsewhere, AsksBeforeReplacingWhatTheOtherCopySaved) {
    const ChangedElsewhereCase& c = GetParam();
    const std::string savedByA = "[words]\nalpha=\\AY \\LE\n";
    const std::string textOfB = "[words]\nbravo=\\BE \\OW\n";
    folder.Write("Tellomat.Dic", "[words]\n");
    Open();
    // Opened before A saves, so B holds the dictionary without entries and knows nothing of A's
    // word.
    frmDictEdit b(otherDictionary, dialogs, folder / "ImportWords.txt", nullptr);
    b.show();

    Append(*window, "alpha=\\AY \\LE\n");
    Click(*window, "btnSaveChanges");
    ASSERT_EQ(folder.Read("Tellomat.Dic"), savedByA);
    ASSERT_TRUE(dialogs.asked.empty()) << "A's file had not changed";

    Append(b, "bravo=\\BE \\OW\n");
    std::vector<ScriptedDialogs::Question> expected;
    if (c.step == SaveStep::ClosingYes) {
        dialogs.Answer(DialogAnswer::Yes);
        expected.push_back(
            {"Save changes to the dictionary?", "Tellomat", DialogButtons::YesNoCancel});
    }
    // Answers are used up in the order of the questions, so this one has to follow the Yes for
    // closing.
    dialogs.Answer(c.answer);
    expected.push_back({"Tellomat.Dic was changed by another program since it was opened. "
                        "Replace it with this text?",
                        "Tellomat", DialogButtons::YesNoCancel});
    const std::string rescue = (folder / "Tellomat.Dic.unsaved").string();
    // No leads to one more message, which names the file that holds B's text.
    if (c.answer == DialogAnswer::No) {
        dialogs.Answer(DialogAnswer::OK);
        expected.push_back({"The editor's text is kept in " + rescue +
                                ". The editor now shows the dictionary as the other program "
                                "left it.",
                            "Tellomat", DialogButtons::OK});
    }
    switch (c.step) {
    case SaveStep::SaveChanges:
        Click(b, "btnSaveChanges");
        break;
    case SaveStep::SaveAndSort:
        Click(b, "btnSort");
        break;
    case SaveStep::EraseBlank:
        Click(b, "btnEraseBlank");
        break;
    case SaveStep::ClosingYes:
        Click(b, "btnDone");
        break;
    }

    // Comparing the whole list checks the order and the wording, and that nothing else was asked.
    EXPECT_EQ(dialogs.asked, expected);
    // B's text is already sorted and has no blank entry: every step that saves shows it as
    // it saved it.
    EXPECT_EQ(folder.Read("Tellomat.Dic"), c.answer == DialogAnswer::Yes ? textOfB : savedByA);
    // Yes drops A's words for B's text, and Cancel leaves B's text in its box, so neither needs a
    // kept copy.
    EXPECT_EQ(folder.Exists("Tellomat.Dic.unsaved"), c.answer == DialogAnswer::No);
    if (c.answer == DialogAnswer::No) {
        EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved"), textOfB);
    }
    EXPECT_EQ(FindControl<QPlainTextEdit>(&b, "txtDictionary")->toPlainText().toStdString(),
              c.answer == DialogAnswer::No ? savedByA : textOfB);
    // When closing, No counts as settled because B's text is in the kept file, so the editor goes;
    // Cancel keeps it open. The other steps leave it open whatever the answer.
    EXPECT_EQ(b.isVisible(), c.step != SaveStep::ClosingYes || c.answer == DialogAnswer::Cancel);
}

INSTANTIATE_TEST_SUITE_P(Answers, DictionaryChangedElsewhere,
                         testing::ValuesIn(ChangedElsewhereCases), CaseName<ChangedElsewhereCase>);

TEST_F(DictionaryEditor, AFileRewrittenWithTheSameBytesIsNotAskedAbout) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Open();
    // Written anew with the same content: whether the file changed is judged by its bytes, not by
    // its having been written.
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    Box()->moveCursor(QTextCursor::End);
    Box()->insertPlainText(QStringLiteral("new=\\NU\n"));
    Click("btnSaveChanges");
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\nhello=\\HH\nnew=\\NU\n");
}

TEST_F(DictionaryEditor, AKeptTextThatCannotBeWrittenStaysInTheEditor) {
    // The dictionary's folder holds 100 kept texts already: there is no free name beside it.
    folder.Write("Tellomat.Dic", "[words]\n");
    // UnsavedTextFile gives the names by number, so this occupies the complete range the editor
    // may choose from.
    for (int number = 1; number <= frmDictEdit::MostUnsavedTextFiles; ++number)
        folder.Write(frmDictEdit::UnsavedTextFile("Tellomat.Dic", number).string(), "old");
    dialogs.Answer(DialogAnswer::OK); // the notice of the kept texts
    Open();
    // Stands for another program's save, which brings up the question on replacing.
    folder.Write("Tellomat.Dic", "[words]\nalpha=\\AY\n");
    Box()->moveCursor(QTextCursor::End);
    Box()->insertPlainText(QStringLiteral("bravo=\\BE\n"));
    // No asks to keep the text beside the dictionary, which fails here; OK answers the message
    // about that.
    dialogs.Answer(DialogAnswer::No);
    dialogs.Answer(DialogAnswer::OK);
    Click("btnSaveChanges");
    ASSERT_EQ(dialogs.asked.size(), 3u);
    // rfind from position 0 tests for a beginning; the rest of the message is left out of the
    // comparison.
    EXPECT_EQ(dialogs.asked[2].text.rfind("The editor's text could not be kept beside ", 0), 0u)
        << dialogs.asked[2].text;
    // The reload that No normally brings must not happen, because the box now holds the sole copy
    // of the text.
    EXPECT_EQ(Shown(), "[words]\nbravo=\\BE\n") << "the text stays";
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\nalpha=\\AY\n");
}

} // namespace
