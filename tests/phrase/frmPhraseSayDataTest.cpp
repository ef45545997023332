// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "codes/frmCodes.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWindow.h"

#include <QCheckBox>

#include <functional>

namespace {

// A phrase long enough to be stopped in the middle.
QString LongPhrase() {
    // Each of the 400 rounds adds two sounds, so the text becomes 800 codes. Together with the
    // eight prefix codes a full send would be 808 bytes, the bound that the tests below compare
    // with.
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("\\IY \\EH ");
    return text;
}

// True while the application shows the busy pointer over its windows.
bool BusyPointer() {
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

class SayDataTest : public PhraseEditorTest {
  protected:
    // What Say It sends for LongPhrase().
    static std::string LongPhraseCodes() {
        std::string codes = DefaultPrefix();
        for (int i = 0; i < 400; ++i)
            codes += Codes({128, 131});
        return codes;
    }
};

TEST_F(SayDataTest, SayItSendsThePrefixAndTheEncodedSayData) {
    SetSayData(QStringLiteral("\\IY \\EH"), 0);
    Click(Button("bntSayIt"));
    EXPECT_FALSE(Button("bntSayIt")->isEnabled()) << "resting while its send runs";
    EXPECT_EQ(Received(10), DefaultPrefix() + Codes({128, 131}));
    EXPECT_EQ(QApplication::focusWidget(), SayData());
    EXPECT_TRUE(WaitUntilBack(Button("bntSayIt")));
}

TEST_F(SayDataTest, SayItTranslatesWordsThroughTheDictionary) {
    WriteDictionaryOutside("[words]\nhello=\\HE \\EH \\LO \\OW\n");
    // This switches the prefix off, so the seven bytes expected below come from the text alone.
    Click(SayDataPrefixBox());
    SetSayData(QStringLiteral("hello,  \\IY"), 0);
    Click(Button("bntSayIt"));
    // hello, then one comma pause (P2), then the two blanks' pause (P6), then IY.
    EXPECT_EQ(Received(7), Codes({183, 131, 146, 137, 2, 6, 128}));
}

TEST_F(SayDataTest, EmptySayDataSendsOnlyThePrefixOrNothing) {
    Click(Button("bntSayIt"));
    EXPECT_EQ(Received(8), DefaultPrefix());
    // The box starts out checked, as the eight bytes above show. This click unchecks it, and an
    // empty text then leaves nothing at all to send.
    Click(SayDataPrefixBox());
    Click(Button("bntSayIt"));
    EXPECT_TRUE(NothingReceived());
}

TEST_F(SayDataTest, SaySelectionSendsOnlyTheSelectedText) {
    SetSayData(QStringLiteral("\\IY \\EH \\LE"), 0);
    // The end position is exclusive. "\IY " fills positions 0 to 3 and "\EH" positions 4 to 6, so
    // only the code 131 follows the prefix.
    Select(4, 7);
    Click(Button("btnSaySelection"));
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({131}));
}

TEST_F(SayDataTest, SaySelectionWithNothingSelectedSaysEmptyText) {
    SetSayData(QStringLiteral("\\IY \\EH"), 2);
    Click(Button("btnSaySelection"));
    EXPECT_EQ(Received(8), DefaultPrefix());
}

TEST_F(SayDataTest, SayingAppliesAValueTypedIntoAVoiceBox) {
    Type(Box("txtSpeed"), QStringLiteral("40"));
    SetSayData(QStringLiteral("\\IY"), 0);
    Click(Button("bntSayIt")); // the button takes the focus, so the box is applied first
    // The typed 40 stands in the fourth byte, where the default prefix has 114. The other three
    // settings keep their defaults, and the code 128 for the one sound makes nine bytes.
    EXPECT_EQ(Received(9), Codes({20, 96, 21, 40, 22, 88, 23, 5, 128}));
}

TEST_F(SayDataTest, SayItRestsUntilItsSendHasEnded) {
    chip.flowControl = true; // no question before a long phrase
    SetSayData(LongPhrase(), 0);
    Click(Button("bntSayIt"));
    EXPECT_FALSE(Button("bntSayIt")->isEnabled());
    EXPECT_TRUE(BusyPointer());
    // Still resting once the chip has heard part of the phrase, back only after its end.
    ASSERT_TRUE(chip.pty.WaitForBytes(100));
    EXPECT_FALSE(Button("bntSayIt")->isEnabled());
    EXPECT_TRUE(BusyPointer());
    ASSERT_TRUE(WaitUntilBack(Button("bntSayIt")));
    EXPECT_EQ(chip.Written(), LongPhraseCodes());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SayDataTest, ShutUpDuringALongSayItStopsThePhrase) {
    chip.flowControl = true; // no question before a long phrase
    SetSayData(LongPhrase(), 0);
    Click(Button("bntSayIt"));
    // Shut Up while the phrase is on the line, with Say It resting and the pointer busy.
    ASSERT_TRUE(chip.pty.WaitForBytes(20));
    ASSERT_TRUE(chip.link.Sending());
    EXPECT_FALSE(Button("bntSayIt")->isEnabled());
    EXPECT_TRUE(BusyPointer());
    Click(Button("btnShutUp"));
    const std::string stop = std::string("\\0RX") + Codes({31, 0});
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return chip.pty.Bytes().ends_with(stop) && !chip.link.Sending(); }));
    EXPECT_TRUE(WaitUntilBack(Button("bntSayIt")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(chip.link.PendingCount(), 0u);

    // The chip heard the start of the phrase, then the stop, and nothing of the rest.
    const std::string bytes = chip.pty.Bytes();
    const std::string before = bytes.substr(0, bytes.size() - stop.size());
    EXPECT_GE(before.size(), 20u);
    EXPECT_LT(before.size(), LongPhraseCodes().size()) << "the phrase did not run to its end";
    EXPECT_EQ(LongPhraseCodes().substr(0, before.size()), before);
}

// One way to close the window. The function gets the window as an argument because the table of
// cases is built before a test has opened one.
struct ClosingCase {
    const char* what;
    std::function<void(frmPhrase&)> close;
};

const ClosingCase ClosingCases[] = {
    {"Done",
     [](frmPhrase& window) {
         QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnDone")),
                           Qt::LeftButton);
     }},
    {"the close box", [](frmPhrase& window) { window.close(); }},
};

class ClosingDuringASend : public SayDataTest, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingDuringASend, StopsTheSendAfterTheCodeBeingWritten) {
    chip.flowControl = true; // no question before a long phrase
    SetSayData(LongPhrase(), 0);
    Click(Button("bntSayIt"));
    // The window closes while the phrase is on the line.
    ASSERT_TRUE(chip.pty.WaitForBytes(20));
    ASSERT_TRUE(chip.link.Sending());
    GetParam().close(*window);
    EXPECT_FALSE(window->isVisible());
    // The send ends soon after, not at the end of the phrase.
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    const std::string bytes = chip.Written();
    ASSERT_TRUE(chip.pty.WaitForBytes(bytes.size()));
    EXPECT_EQ(chip.pty.Bytes(), bytes);
    EXPECT_LT(bytes.size(), LongPhraseCodes().size()) << "the phrase did not run to its end";
    // What went out is the start of the phrase, with no stop after it: the chip plays out
    // what it holds.
    EXPECT_EQ(LongPhraseCodes().substr(0, bytes.size()), bytes);
    // Nothing more is written after the window is gone: a later, short send goes out alone.
    chip.pty.Clear();
    EXPECT_EQ(chip.SendAndWait(Codes({1}), true), SendEnd::AllSent);
    EXPECT_TRUE(chip.pty.WaitForBytes(1));
    EXPECT_EQ(chip.Written().substr(bytes.size()), Codes({1}));
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ClosingDuringASend, testing::ValuesIn(ClosingCases),
                         CaseName<ClosingCase>);

TEST_F(SayDataTest, ALongPhraseWithoutFlowControlAsksAndNoSendsNothing) {
    chip.flowControl = false;
    dialogs.Answer(DialogAnswer::No);
    SetSayData(LongPhrase(), 0);
    Click(Button("bntSayIt"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Notice");
    // The declined send ends, and gives the button and the pointer back, from the event loop.
    EXPECT_TRUE(WaitUntilBack(Button("bntSayIt")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(NothingReceived());
    EXPECT_FALSE(chip.link.IsPortOpen()) << "nothing was opened";
}

TEST_F(SayDataTest, ShutUpSendsStopAndReset) {
    Click(Button("btnShutUp"));
    EXPECT_EQ(Received(6), std::string("\\0RX") + Codes({31, 0}));
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

TEST_F(SayDataTest, ShutUpIsNeverHeldUpByTheLongPhraseQuestion) {
    // Without flow control a long phrase brings up the question, as the test with the answer No
    // shows. No answer is prepared here, because the stop must go out without asking.
    chip.flowControl = false;
    Click(Button("btnShutUp"));
    EXPECT_EQ(Received(6), std::string("\\0RX") + Codes({31, 0}));
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(SayDataTest, ClearEmptiesTheSayData) {
    SetSayData(QStringLiteral("\\IY \\EH"), 3);
    Click(Button("btnClear"));
    EXPECT_TRUE(SayData()->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

// Clicks the listing button and returns what the code listing window showed; the window is
// closed as soon as it shows, as the user would close it.
QString ListingAfterClicking(QWidget* button, QWidget* owner) {
    // The placeholder tells a window that never showed from one that showed an empty listing. The
    // test without text and prefix expects "" and would otherwise pass even if no window came up.
    QString shown = QStringLiteral("(no listing)");
    WithModalWindow<frmCodes>(button, owner, [&](frmCodes& codes) {
        shown = codes.findChild<QPlainTextEdit*>(QStringLiteral("txtCodes"))->toPlainText();
        codes.close();
    });
    return shown;
}

TEST_F(SayDataTest, ViewCodesListsIYWithAndWithoutThePrefix) {
    SetSayData(QStringLiteral("\\IY"), 0);
    EXPECT_EQ(ListingAfterClicking(Button("btnCodes"), window.get()),
              "20, 96, 21, 114, 22, 88, 23, 5, 128");
    EXPECT_EQ(state.QuelvoxCodes, "20, 96, 21, 114, 22, 88, 23, 5, 128");
    EXPECT_TRUE(Button("btnCodes")->isEnabled());

    Click(SayDataPrefixBox());
    EXPECT_EQ(ListingAfterClicking(Button("btnCodes"), window.get()), "128");
    EXPECT_EQ(state.QuelvoxCodes, "128");
    EXPECT_TRUE(NothingReceived()); // a listing sends nothing
}

// An entry that names itself is cut at the nesting: what it gave is sent or listed, and the
// cut is told once for the click.
TEST_F(SayDataTest, ACutTranslationIsToldOnceForEachAction) {
    WriteDictionaryOutside("[words]\nself=\\IY self\n");
    Click(SayDataPrefixBox());
    SetSayData(QStringLiteral("self"), 0);
    const ScriptedDialogs::Question told{
        "The translation was cut short: dictionary entries lead to one another more than 32 "
        "deep (an entry may name itself).",
        "Tellomat", DialogButtons::OK};
    dialogs.Answer(DialogAnswer::OK);
    Click(Button("bntSayIt"));
    EXPECT_EQ(Received(32), std::string(32, static_cast<char>(128)));
    EXPECT_EQ(dialogs.asked, std::vector{told});
    ASSERT_TRUE(WaitUntilBack(Button("bntSayIt")));

    dialogs.Answer(DialogAnswer::OK);
    EXPECT_EQ(ListingAfterClicking(Button("btnCodes"), window.get()),
              QStringList(32, QStringLiteral("128")).join(", "));
    EXPECT_EQ(dialogs.asked, (std::vector{told, told}));
}

TEST_F(SayDataTest, EmptySayDataWithoutPrefixListsNothing) {
    Click(SayDataPrefixBox());
    EXPECT_EQ(ListingAfterClicking(Button("btnCodes"), window.get()), "");
    EXPECT_EQ(state.QuelvoxCodes, "");
}

TEST_F(SayDataTest, ViewCodesForSelection) {
    QWidget* forSelection = Find<QWidget>(QStringLiteral("Command2"));
    SetSayData(QStringLiteral("\\IY \\NTA2 \\0"), 0);
    // With nothing selected only the eight prefix codes are listed, although the box holds text.
    EXPECT_EQ(ListingAfterClicking(forSelection, window.get()), "20, 96, 21, 114, 22, 88, 23, 5");

    Click(SayDataPrefixBox());
    // Positions 4 to 11 hold "\NTA2 \0". The first token lists as the two codes 22 and 110, the
    // second as the plain code 0.
    Select(4, 12);
    EXPECT_EQ(ListingAfterClicking(forSelection, window.get()), "22, 110, 0");
    EXPECT_TRUE(forSelection->isEnabled());
}

TEST_F(SayDataTest, DoneHandsTheTextsBack) {
    SetSayData(QStringLiteral("\\IY \\EH"), 0);
    Box("txtDict")->setText(QStringLiteral("hello"));
    Click(Button("btnDone"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(state.PhraseToMove, "\\IY \\EH");
    EXPECT_EQ(state.WordToMove, "hello");
}

TEST_F(SayDataTest, TheCloseBoxHandsNothingBack) {
    // Both texts start with values that differ from those in the window, so an unwanted hand-over
    // would show.
    state.PhraseToMove = "kept";
    state.WordToMove = "word";
    SetSayData(QStringLiteral("\\IY \\EH"), 0);
    Box("txtDict")->setText(QStringLiteral("hello"));
    window->close();
    EXPECT_EQ(state.PhraseToMove, "kept");
    EXPECT_EQ(state.WordToMove, "word");
}

TEST_F(SayDataTest, OpeningTakesTheHandedOverTexts) {
    state.PhraseToMove = "\\IY caf\xc3\xa9";
    state.WordToMove = "hello";
    // The texts are taken over when a window opens, so the present one has to go before a new one
    // can pick up the changed state.
    window.reset();
    Open();
    EXPECT_EQ(SayData()->toPlainText(), QString::fromUtf8("\\IY caf\xc3\xa9"));
    EXPECT_EQ(Box("txtDict")->text(), "hello");
    Click(Button("btnDone"));
    EXPECT_EQ(state.PhraseToMove, "\\IY caf\xc3\xa9");
}

TEST_F(SayDataTest, ATextInLatin1GoesBackAsItCame) {
    // The byte E9 followed by a blank is not valid UTF-8, so the text has to be read as Latin-1.
    // Done must give back that single byte and not the two bytes C3 A9 that UTF-8 uses for the
    // same letter.
    state.PhraseToMove = "caf\xe9 \\IY";
    window.reset();
    Open();
    EXPECT_EQ(SayData()->toPlainText(), QString::fromUtf8("caf\xc3\xa9 \\IY"));
    Click(Button("btnDone"));
    EXPECT_EQ(state.PhraseToMove, "caf\xe9 \\IY");
}

} // namespace
