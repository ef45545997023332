// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "codes/CodeTable.h"
#include "phrase/SoundPalette.h"

#include <QCheckBox>

namespace {

using PaletteTest = PhraseEditorTest;

// The prefix is eight bytes, so a sound with it makes nine. Once the prefix box is cleared, the
// same cell sends its one code alone.
TEST_F(PaletteTest, IYWithAndWithoutThePrefix) {
    ClickCell(0);
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
    Click(SoundsPrefixBox());
    ClickCell(0);
    EXPECT_EQ(Received(1), Codes({128}));
}

// With the prefix off, each command is exactly two bytes: its code, then the box's number as one
// byte.
TEST_F(PaletteTest, ParameterisedCommandsSendTheirBoxValue) {
    Click(SoundsPrefixBox());
    struct Case {
        int cell;
        const char* box;
        const char* text;
        std::string sent;
    };
    // The rows also fix how text becomes a byte: 12.5 gives 12 here while 3.7x gives 4 in a later
    // test, so the number is rounded, not cut off, and trailing letters are ignored. Text with no
    // number in it, such as abc, gives 0.
    for (const Case& c :
         {Case{158, "TxtDelay", "100", Codes({30, 100})}, Case{156, "txtCall", "3", Codes({28, 3})},
          Case{127, "txtPlay", "12.5", Codes({29, 12})}, Case{137, "txtPCtrl", "7", Codes({24, 7})},
          Case{138, "txtPOut", "abc", Codes({25, 0})},
          // outside 0 to 255: the nearest byte, never a wrapped one
          Case{158, "TxtDelay", "300", Codes({30, 255})},
          Case{156, "txtCall", "-4", Codes({28, 0})}}) {
        Box(c.box)->setText(QString::fromUtf8(c.text));
        ClickCell(c.cell);
        EXPECT_EQ(Received(2), c.sent) << c.box << " " << c.text;
    }
}

// A note is sent as a pitch command, code 22 with the note's pitch, and it also changes the
// window's own pitch: slider, box and control codes all follow.
TEST_F(PaletteTest, NoteMovesThePitchSliderAndSendsItsPitch) {
    Click(SoundsPrefixBox());
    ClickCell(148); // NTA1
    EXPECT_EQ(Received(2), Codes({22, 55}));
    EXPECT_EQ(Slider("scPitch")->value(), 55);
    EXPECT_EQ(Box("txtPitch")->text(), "55");
    // Only the value after 22 differs from the defaults; volume, speed and bend keep 96, 114 and
    // 5.
    EXPECT_EQ(window->GetControlCodes(), Codes({20, 96, 21, 114, 22, 55, 23, 5}));
    ClickCell(153); // NTG#1
    EXPECT_EQ(Received(2), Codes({22, 52}));
}

TEST_F(PaletteTest, EveryNoteSendsItsPitch) {
    Click(SoundsPrefixBox());
    for (const PaletteEntry& entry : SoundPalette()) {
        // Captions lack the leading backslash that the code table's names carry. Entries whose
        // index lies below FirstNoteIndex are skipped, as they are not notes.
        const int code = FindCode("\\" + entry.caption);
        if (code < FirstNoteIndex)
            continue;
        ClickCell(entry.index);
        EXPECT_EQ(Received(2), Codes({22, NotePitch(code)})) << entry.caption;
        EXPECT_EQ(Slider("scPitch")->value(), NotePitch(code));
    }
}

// The prefix is built before the slider moves, so it still holds the default pitch, and 55 arrives
// only in the note's own pair: eight bytes and two.
TEST_F(PaletteTest, NotePrefixCarriesThePitchFromBeforeTheClick) {
    ClickCell(148); // NTA1
    EXPECT_EQ(Received(10), DefaultPrefix() + Codes({22, 55}));
}

// Repeat itself goes out with the prefix and sets RepeatPending. The next sound sees the flag,
// leaves the prefix out and clears it, so the sound after that has its prefix again: ten bytes,
// one, then nine.
TEST_F(PaletteTest, RepeatSendsTheNextSoundWithoutPrefix) {
    ClickCell(154); // Repeat, box "5"
    EXPECT_EQ(Received(10), DefaultPrefix() + Codes({26, 5}));
    EXPECT_TRUE(state.RepeatPending);
    ClickCell(0);
    EXPECT_EQ(Received(1), Codes({128}));
    EXPECT_FALSE(state.RepeatPending);
    ClickCell(0);
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
}

// The pending flag belongs to the state the fixture keeps, not to the window, so a newly opened
// window must still honour it.
TEST_F(PaletteTest, RepeatPendingOutlivesTheWindow) {
    ClickCell(154);
    // Waiting for all ten bytes lets the send finish before its window is destroyed.
    EXPECT_EQ(Received(10), DefaultPrefix() + Codes({26, 5}));
    window.reset();
    Open();
    ClickCell(0);
    EXPECT_EQ(Received(1), Codes({128}));
}

// The order matters: the prefix is built from the sliders as the user left them, 50 and 9, code 31
// follows, and only then do the sliders and their boxes return to the defaults.
TEST_F(PaletteTest, ResetSendsTheOldValuesThenResetsTheSliders) {
    Slider("scVolume")->setValue(50);
    Slider("scBend")->setValue(9);
    ClickCell(140);
    EXPECT_EQ(Received(9), Codes({20, 50, 21, 114, 22, 88, 23, 9, 31}));
    EXPECT_EQ(Slider("scVolume")->value(), 96);
    EXPECT_EQ(Slider("scSpeed")->value(), 114);
    EXPECT_EQ(Slider("scPitch")->value(), 88);
    EXPECT_EQ(Slider("scBend")->value(), 5);
    EXPECT_EQ(Box("txtVolume")->text(), "96");
    EXPECT_EQ(Box("txtBend")->text(), "5");
}

// The whole text is compared character by character, including the blank before one of the line
// breaks, so a change of wording in the window must be made here too.
const char* const WaitWarning =
    "This control code will cause set the Quelvox to stop until restarted.\n"
    "To restart the Quelvox you must do one of the following;\n"
    "\n"
    " 1. Activate an event that has been tied to the Restart function.\n"
    " 2. Send an SCP Restart command.\n"
    " 3. Reset the Quelvox with the Reset line. \n"
    " 4. Reset the Quelvox with the SCP Reset command.\n"
    "       Note that the \"Shut Up\" Button in the phrase editor\n"
    "       sends the SCP Reset command.\n"
    "\n"
    "-OR-\n"
    "\n"
    " Press the Cancel button to not send this command to the Quelvox.";

TEST_F(PaletteTest, WaitCancelledSendsNothing) {
    // The answer is queued before the click because the question is asked while the click is
    // handled.
    dialogs.Answer(DialogAnswer::Cancel);
    ClickCell(139);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{WaitWarning, "Notice", DialogButtons::OKCancel}));
    EXPECT_TRUE(NothingReceived());
    // Cancelling must not leave the busy cursor behind, since no send follows that would take it
    // away.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PaletteTest, WaitAnsweredOKSendsWait) {
    dialogs.Answer(DialogAnswer::OK);
    ClickCell(139);
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({16}));
}

// A QLineEdit finishes its edit when it loses focus, so a cell that took focus could apply the
// half-typed 50. The prefix must still carry volume 96.
TEST_F(PaletteTest, ClickTakesNoFocusAndLeavesATypedValueUnapplied) {
    QLineEdit* volume = Box("txtVolume");
    Type(volume, QStringLiteral("50"));
    ClickCell(0);
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
    EXPECT_EQ(QApplication::focusWidget(), volume);
    EXPECT_EQ(Slider("scVolume")->value(), 96);
}

TEST_F(PaletteTest, BusyCursorWhileTheClickSends) {
    // The send goes on from the event loop after the click; the pointer is busy until it ends.
    ClickCell(0);
    // This is checked before the bytes are awaited, because waiting runs the event loop and lets
    // the send end.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
    EXPECT_TRUE(
        PseudoTerminal::WaitUntil([] { return QApplication::overrideCursor() == nullptr; }));
}

// The second press of a double click must not play again; a second sound would turn up in front of
// the bytes expected from the next cell.
TEST_F(PaletteTest, DoubleClickPlaysOnceThenInsertsTheMnemonic) {
    DoubleClick(Cell(0));
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
    EXPECT_EQ(SayData()->toPlainText(), "\\IY ");
    DoubleClick(Cell(3)); // EH
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({131}));
    EXPECT_EQ(SayData()->toPlainText(), "\\IY \\EH ");
}

// The byte sent is rounded, 3.7x to 4, but the Say Data receives the box's text unchanged, behind
// its own backslash.
TEST_F(PaletteTest, DoubleClickOnACommandAddsItsBoxAsTyped) {
    Click(SoundsPrefixBox());
    Box("txtCall")->setText(QStringLiteral("3.7x"));
    DoubleClick(Cell(156));
    EXPECT_EQ(Received(2), Codes({28, 4}));
    EXPECT_EQ(SayData()->toPlainText(), "\\Call \\3.7x ");
    DoubleClick(Cell(158));
    EXPECT_EQ(Received(2), Codes({30, 100}));
    EXPECT_EQ(SayData()->toPlainText(), "\\Call \\3.7x \\Delay \\100 ");
}

TEST_F(PaletteTest, DoubleClickInsertsStepOverTheBlankAfterTheCaret) {
    Click(SoundsPrefixBox());
    // Caret 3 is right after \IY. The insert first steps over the blank to 4, then adds the four
    // characters of "\AX ", which leaves the caret at 8 and no doubled blank.
    SetSayData(QStringLiteral("\\IY \\EH"), 3);
    DoubleClick(Cell(5)); // AX
    EXPECT_EQ(Received(1), Codes({133}));
    EXPECT_EQ(SayData()->toPlainText(), "\\IY \\AX \\EH");
    EXPECT_EQ(SayData()->textCursor().position(), 8);
}

TEST_F(PaletteTest, DoubleClickReplacesASelection) {
    Click(SoundsPrefixBox());
    SetSayData(QStringLiteral("\\IY \\EH \\LE"), 0);
    // Positions 4 to 7 cover \EH without the blank after it. That blank stays and the insert
    // brings its own, hence two blanks before \LE.
    Select(4, 7);
    DoubleClick(Cell(5));
    EXPECT_EQ(Received(1), Codes({133}));
    EXPECT_EQ(SayData()->toPlainText(), "\\IY \\AX  \\LE");
}

} // namespace
