// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/frmButtons.h"
#include "eeprom/EventConfiguration.h"

#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/NamedCase.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/IndexedName.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the chip receives for an event configuration write of these bytes.
std::vector<ChipEvent> ConfigurationWrite(const std::array<int, 16>& events, int powerUp, int b238,
                                          int b239) {
    // The expected order is the opening command, offsets 240 to 255, then 237, 238 and 239, and
    // the two closing commands: 22 events in all.
    std::vector<ChipEvent> expected{ChipEvent::R()};
    for (int e = 0; e < 16; ++e)
        expected.push_back(ChipEvent::Memory(240 + e, events[static_cast<std::size_t>(e)]));
    expected.push_back(ChipEvent::Memory(237, powerUp));
    expected.push_back(ChipEvent::Memory(238, b238));
    expected.push_back(ChipEvent::Memory(239, b239));
    expected.push_back(ChipEvent::W(std::string(5, '\0')));
    expected.push_back(ChipEvent::V());
    return expected;
}

// Gives the sixteen event bytes one value, mostly 0xD0 for untouched rows, so that a test sets
// only the row it changes.
std::array<int, 16> AllEvents(int value) {
    std::array<int, 16> events{};
    events.fill(value);
    return events;
}

// Runs the window against a chip at the other end of a pseudo terminal. The tests compare what the
// chip decoded with ConfigurationWrite, and what was stored with the ini file in the temporary
// folder. Opening is left to each test, so that it can write a settings file or change the baud
// rate first.
class EventConfiguration : public WindowOnPty<frmButtons> {
  protected:
    // At ten bits a character, 244 bytes take about 21 milliseconds at this rate, which keeps the
    // many writes short.
    EventConfiguration() { chip.baudRate = "115200"; }

    void Open() {
        window = std::make_unique<frmButtons>(chip.link, dialogs, settings);
        Show();
    }
    // The order matters: Done saves, the old window is destroyed, and the new one can take its
    // state only from what was stored.
    void Reopen() {
        Click(Find<QPushButton>("btnDone"));
        window.reset();
        Open();
    }
    // Finds a control by stem and row, as in chClear(16) for row 16. That one does not exist,
    // because the power-up row has only chPlay and txtPhrase.
    QCheckBox* Box(const char* stem, int row) { return Find<QCheckBox>(IndexedName(stem, row)); }
    QLineEdit* PhraseBox(int row) { return Find<QLineEdit>(IndexedName("txtPhrase", row)); }
    QRadioButton* Option(int index) { return Find<QRadioButton>(IndexedName("optIO", index)); }
    // Replaces the box's text as the user types it, then leaves the box.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        // With the old text selected, the first key typed replaces it.
        box->selectAll();
        QTest::keyClicks(box, text);
        // A phrase box loses the focus here, which makes it clean its text. The node box keeps the
        // focus when it is the box being typed in.
        Find<QLineEdit>("txtSCPNode")->setFocus();
    }
    // Clicks Write and waits for the write's end: what the chip received. The button rests
    // while the write runs and is back once it has ended, ready for the next click.
    std::vector<ChipEvent> Write() {
        // Both records are emptied, the terminal's bytes and the port's writes, so that the counts
        // below cover this write alone.
        chip.pty.Clear();
        chip.port->writes.clear();
        auto* button = Find<QPushButton>("btnWrite");
        Click(button);
        EXPECT_FALSE(button->isEnabled()) << "resting while the write runs";
        EXPECT_TRUE(WaitUntilBack(button));
        EXPECT_EQ(Sent().size(), 244u);
        // The port may have taken all bytes before they reach the other end, so the terminal is
        // waited for as well before its bytes are decoded.
        EXPECT_TRUE(chip.pty.WaitForBytes(244)) << "only " << chip.pty.Count() << " bytes";
        return chip.Events();
    }
    std::string Stored(const std::string& key) {
        // The fallback text tells a key that is absent from one that is stored empty.
        return settings.ReadIniSetting("EEPROM", key, "(missing)");
    }
};

TEST_F(EventConfiguration, EveryFrameRowAndControlAtItsPlace) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Quelvox Event Configuration");
    // There are 1440 twips to an inch. At 96 dots per inch a pixel is 15 twips, and the window
    // measures 589 by 452 pixels.
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(8835, window->logicalDpiX()),
                                    TwipsToPixels(6780, window->logicalDpiY())));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);

    std::vector<Placement> places = {
        {"fraEvents", "Events", {60, 60, 5895, 5955}},
        {"fraInputStyle", "Input Style", {6000, 60, 2775, 1575}},
        {"fraOutputControl", "Output Controled by", {6000, 1680, 2775, 1815}},
        {"fraOutputStartup", "Output Startup State", {6000, 3540, 2775, 1755}},
        {"fraMiscellaneous", "Miscellaneous", {60, 6060, 5895, 675}},
        {"chAutoSil", "Auto Silence", {360, 240, 1575, 285}},
        {"lblSCPNode", "SCP Node:", {4320, 300, 915, 255}},
        {"txtSCPNode", "0", {5280, 270, 375, 285}},
        {"btnWrite", "Write Data to Quelvox", {6180, 5580, 2475, 435}},
        {"btnShutUp", "Shut Up", {6180, 6240, 1155, 435}},
        {"btnDone", "Done", {7500, 6240, 1155, 435}},
    };
    const char* rows[] = {"Input #0 - Goes High", "Input #0 - Goes Low",  "Input #1 - Goes High",
                          "Input #1 - Goes Low",  "Input #2 - Goes High", "Input #2 - Goes Low",
                          "Input #3 - Goes High", "Input #3 - Goes Low",  "Input #4 - Goes High",
                          "Input #4 - Goes Low",  "Input #5 - Goes High", "Input #5 - Goes Low",
                          "Input #6 - Goes High", "Input #6 - Goes Low",  "Input #7 - Goes High",
                          "Input #7 - Goes Low",  "Power up & Reset"};
    std::vector<std::string> names; // kept alive for the placements
    // The placements hold pointers into these strings, and a growing vector would move the strings
    // and leave the pointers dangling. Room for 102 covers the 99 names added: 17 rows of three
    // and 16 rows of three more.
    names.reserve(17 * 6);
    auto place = [&](const char* stem, int k, const char* caption, TwipsRect rect) {
        names.push_back(IndexedName(stem, k));
        places.push_back({names.back().c_str(), caption, rect});
    };
    for (int k = 0; k <= 16; ++k) {
        const int top = 720 + 300 * k;
        place("Label1", k, rows[k], {60, 750 + 300 * k, 1935, 255});
        place("chPlay", k, "", {2340, top, 255, 285});
        place("txtPhrase", k, "0", {2880, top, 675, 285});
        // The power-up row ends here, without the clear, call and restart boxes.
        if (k == 16)
            continue;
        place("chClear", k, "", {3960, top, 255, 285});
        place("chInt", k, "", {4680, top, 255, 285});
        place("chRestart", k, "", {5340, top, 255, 285});
    }
    EXPECT_THAT(Misplaced(window.get(), places), testing::IsEmpty());
    EXPECT_EQ(window->findChild<QCheckBox*>("chClear(16)"), nullptr);

    // The column captions, left edges as the layout gives them.
    struct Caption {
        const char* frame;
        const char* text;
        int left;
    };
    for (const Caption& c :
         {Caption{"fraEvents", "Play Phrase", 2160}, Caption{"fraEvents", "Phrase# To Play", 2940},
          Caption{"fraEvents", "Clear Buffer", 3780}, Caption{"fraEvents", "Call Phrase", 4500},
          Caption{"fraEvents", "Restart From Wait", 5100}, Caption{"fraEvents", "Event", 240},
          Caption{"fraInputStyle", "TTL Signal", 1200}, Caption{"fraInputStyle", "RC Pulse", 1980},
          Caption{"fraOutputControl", "Chip", 1020}, Caption{"fraOutputControl", "Phrase", 1860},
          Caption{"fraOutputStartup", "On", 1080}, Caption{"fraOutputStartup", "Off", 1860}}) {
        const QLabel* found = nullptr;
        for (const QLabel* label : Find<QGroupBox>(c.frame)->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(c.text))
                found = label;
        // Stops before the pointer is used when no label of the frame has this text.
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->x(), TwipsToPixels(c.left, found->logicalDpiX())) << c.text;
    }
    EXPECT_EQ(Find<QLabel>("lblEvent")->y(), TwipsToPixels(420, window->logicalDpiY()));

    // Each pair of option buttons: row caption at its top, buttons under their columns, in a
    // frame of its own within the option frame.
    struct Pair {
        const char* frame;
        const char* row;
        int rowTop;
        int left, right; // the buttons' left edges in the frame
    };
    // The order follows the option indexes: pair p owns buttons 2p and 2p + 1. Pair 3, for
    // example, is Output #1 with buttons 6 and 7, controlled by chip or by phrase.
    const Pair pairs[] = {
        {"fraInputStyle", "Input #7", 840, 1320, 2100},
        {"fraInputStyle", "Input #6", 1200, 1320, 2100},
        {"fraOutputControl", "Output #0", 720, 1140, 1980},
        {"fraOutputControl", "Output #1", 1080, 1140, 1980},
        {"fraOutputControl", "Output #2", 1440, 1140, 1980},
        {"fraOutputStartup", "Output #0", 660, 1200, 1980},
        {"fraOutputStartup", "Output #1", 1020, 1200, 1980},
        {"fraOutputStartup", "Output #2", 1380, 1200, 1980},
    };
    for (int p = 0; p < 8; ++p) {
        auto* frame = Find<QGroupBox>(pairs[p].frame);
        const int dpi = frame->logicalDpiX();
        const QLabel* rowCaption = nullptr;
        for (const QLabel* label : frame->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(pairs[p].row) &&
                label->y() == TwipsToPixels(pairs[p].rowTop, dpi))
                rowCaption = label;
        EXPECT_NE(rowCaption, nullptr) << pairs[p].row << " in " << pairs[p].frame;
        QWidget* left = Option(2 * p);
        QWidget* right = Option(2 * p + 1);
        // Qt makes radio buttons with the same parent exclude each other. The two of a pair must
        // share a parent, and each pair needs one of its own, or a choice in one pair would clear
        // another.
        EXPECT_EQ(left->parentWidget(), right->parentWidget());
        EXPECT_EQ(left->parentWidget()->parentWidget(), frame) << p;
        // The buttons lie in the inner frame, so their position is carried over to the option
        // frame before it is compared.
        EXPECT_EQ(left->mapTo(frame, QPoint(0, 0)).x(), TwipsToPixels(pairs[p].left, dpi)) << p;
        EXPECT_EQ(right->mapTo(frame, QPoint(0, 0)).x(), TwipsToPixels(pairs[p].right, dpi)) << p;
    }
    EXPECT_EQ(Find<QPushButton>("btnShutUp")->toolTip(), "Stop the Quelvox now.");
    SaveScreenshot(window.get(), "frmButtons");
    EXPECT_THAT(ClippedCaptions(window.get()), testing::IsEmpty());
}

// The defaults are no option chosen, no box ticked but Auto Silence, and phrase and node "0". The
// bytes sent are compared twice, decoded as events and as the raw string.
TEST_F(EventConfiguration, AFirstOpeningShowsNoButtonSelectedAndWritesTheDefaultBytes) {
    Open();
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(Option(i)->isChecked()) << i;
    for (int k = 0; k <= 16; ++k) {
        EXPECT_FALSE(Box("chPlay", k)->isChecked()) << k;
        EXPECT_EQ(PhraseBox(k)->text(), "0");
    }
    EXPECT_TRUE(Find<QCheckBox>("chAutoSil")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("txtSCPNode")->text(), "0");

    EXPECT_EQ(Write(), ConfigurationWrite(AllEvents(0xD0), 0xF0, 0xC8, 0x88));
    EXPECT_EQ(chip.pty.Bytes(), EventConfigurationWrite(EncodeEventConfiguration({})));
    EXPECT_TRUE(Find<QPushButton>("btnWrite")->isEnabled());
}

TEST_F(EventConfiguration, RowThreeWithPhraseFiveAllTickedAndAllUnticked) {
    Open();
    Type(PhraseBox(3), "5");
    for (const char* stem : {"chPlay", "chClear", "chInt", "chRestart"})
        Click(Box(stem, 3));
    // Phrase 5 with all four boxes ticked gives 0x25. Only row 3 differs from the default, so a
    // click that reached another row would show.
    std::array<int, 16> events = AllEvents(0xD0);
    events[3] = 0x25;
    EXPECT_EQ(Write(), ConfigurationWrite(events, 0xF0, 0xC8, 0x88));

    for (const char* stem : {"chPlay", "chClear", "chInt", "chRestart"})
        Click(Box(stem, 3));
    // The second round of clicks unticks the boxes and leaves the phrase, so the upper half
    // returns to D and the 5 stays.
    events[3] = 0xD5;
    EXPECT_EQ(Write(), ConfigurationWrite(events, 0xF0, 0xC8, 0x88));
}

struct PhraseCase : NamedCase {
    const char* typed;
    const char* shown; // after leaving the box
    int phrase;
};

class EventPhraseNumbers : public EventConfiguration,
                           public testing::WithParamInterface<PhraseCase> {};

TEST_P(EventPhraseNumbers, AreCleanedOnLeavingAndKeepTheirLowFourBits) {
    const PhraseCase& c = GetParam();
    Open();
    Type(PhraseBox(6), QString::fromUtf8(c.typed));
    // The same text goes into an input row and the power-up row, which must treat it alike.
    Type(PhraseBox(16), QString::fromUtf8(c.typed));
    EXPECT_EQ(PhraseBox(6)->text(), c.shown);
    std::array<int, 16> events = AllEvents(0xD0);
    // Adding is enough because the low four bits of 0xD0 and 0xF0 are zero and the phrase is at
    // most 15: 20 keeps 4 and gives 0xD4 and 0xF4.
    events[6] = 0xD0 + c.phrase;
    EXPECT_EQ(Write(), ConfigurationWrite(events, 0xF0 + c.phrase, 0xC8, 0x88));
}

// The shown text is the number at the start of what was typed, in its shortest form: "007" becomes
// "7", "12abc" becomes "12" and "2.50" becomes "2.5", while "abc" becomes "0". Reduction to four
// bits and rounding happen only in the bytes, so 20 still shows as "20".
INSTANTIATE_TEST_SUITE_P(Table, EventPhraseNumbers,
                         testing::Values(PhraseCase{"twenty", "20", "20", 4},
                                         PhraseCase{"minus one", "-1", "-1", 15},
                                         PhraseCase{"half down", "2.5", "2.5", 2},
                                         PhraseCase{"half up", "3.5", "3.5", 4},
                                         PhraseCase{"leading zeros", "007", "7", 7},
                                         PhraseCase{"text after", "12abc", "12", 12},
                                         PhraseCase{"no number", "abc", "0", 0},
                                         PhraseCase{"trailing zero", "2.50", "2.5", 2}),
                         CaseName<PhraseCase>);

TEST_F(EventConfiguration, TheNodeKeepsItsLowThreeBitsAndIsNotStored) {
    Open();
    Type(Find<QLineEdit>("txtSCPNode"), "9");
    // The node sits in bits 4 to 6 of byte 239. Of 9 (binary 1001) the low three bits leave 1, and
    // 0x88 + 0x10 is 0x98.
    EXPECT_EQ(Write(), ConfigurationWrite(AllEvents(0xD0), 0xF0, 0xC8, 0x98));
    Type(Find<QLineEdit>("txtSCPNode"), "abc");
    // Text without a number counts as node 0 and gives the default byte again.
    EXPECT_EQ(Write(), ConfigurationWrite(AllEvents(0xD0), 0xF0, 0xC8, 0x88));
    Type(Find<QLineEdit>("txtSCPNode"), "7");
    Reopen();
    EXPECT_EQ(Find<QLineEdit>("txtSCPNode")->text(), "0");
}

TEST_F(EventConfiguration, TtlSignalForInputSevenSetsBitFourAndIsStoredUnderIn7RC) {
    // Stored as "RC Pulse", so that choosing "TTL Signal" changes both keys of the pair.
    folder.Write("Tellomat.ini", "[EEPROM]\nIn7TTL=True\n");
    Open();
    EXPECT_TRUE(Option(1)->isChecked());
    Click(Option(0));
    EXPECT_TRUE(Option(0)->isChecked());
    EXPECT_FALSE(Option(2)->isChecked()) << "the pairs do not affect each other";
    // The left button of the first pair adds bit 4 to byte 238: 0xC8 + 0x10 is 0xD8.
    EXPECT_EQ(Write(), ConfigurationWrite(AllEvents(0xD0), 0xF0, 0xD8, 0x88));
    // Going to the other button and back shows that what is stored is the state at closing, not
    // the first click.
    Click(Option(1));
    EXPECT_FALSE(Option(0)->isChecked());
    Click(Option(0));
    Click(Find<QPushButton>("btnDone"));
    EXPECT_EQ(Stored("In7RC"), "True");
    EXPECT_EQ(Stored("In7TTL"), "False");
    EXPECT_EQ(Stored("In6RC"), "(missing)") << "a pair left as it was is not written";
}

TEST_F(EventConfiguration, AGreyedBoxFromAHandEditedFileCountsByTheBitRules) {
    folder.Write("Tellomat.ini",
                 "[EEPROM]\nPlay0=2\nClear0=2\nRestart0=2\nInterupt0=2\nAutoSilence=2\n");
    Open();
    for (const char* stem : {"chPlay", "chClear", "chInt", "chRestart"})
        EXPECT_EQ(Box(stem, 0)->checkState(), Qt::PartiallyChecked) << stem;
    EXPECT_EQ(Find<QCheckBox>("chAutoSil")->checkState(), Qt::PartiallyChecked);
    // Greyed is not the same as ticked: four ticked boxes with phrase 0 would give 0x20, since
    // only a plain tick sets the call bit.
    std::array<int, 16> events = AllEvents(0xD0);
    events[0] = 0x00; // ticked for play, clear and restart; not ticked for call
    // Greyed Auto Silence does not set its bit, so byte 238 is 0xC0 as if it were unticked.
    EXPECT_EQ(Write(), ConfigurationWrite(events, 0xF0, 0xC0, 0x88));

    // A click gives a plain tick, and the next one clears it.
    Click(Box("chInt", 0));
    EXPECT_EQ(Box("chInt", 0)->checkState(), Qt::Checked);
    Click(Box("chClear", 0));
    // Two clicks are needed to clear a greyed box: the first makes it ticked and the second
    // unticks it.
    Click(Box("chClear", 0));
    EXPECT_EQ(Box("chClear", 0)->checkState(), Qt::Unchecked);
    Click(Find<QPushButton>("btnDone"));
    // Boxes that were not clicked keep their stored 2, although the chip was sent two-state bits
    // for them.
    EXPECT_EQ(Stored("Play0"), "2");
    EXPECT_EQ(Stored("Restart0"), "2");
    EXPECT_EQ(Stored("Interupt0"), "1");
    EXPECT_EQ(Stored("Clear0"), "0");
    EXPECT_EQ(Stored("AutoSilence"), "2");
}

TEST_F(EventConfiguration, ReopeningShowsEverythingAsItWasButTheNode) {
    Open();
    Click(Box("chPlay", 2));
    Click(Box("chRestart", 15));
    Click(Box("chPlay", 16));
    Type(PhraseBox(9), "11");
    Type(PhraseBox(16), "3");
    // Button 5 is stored as Out0Phrase and button 14 as Out2On. They belong to different pairs, so
    // both stay selected together.
    Click(Option(5));
    Click(Option(14));
    Click(Find<QCheckBox>("chAutoSil"));
    Type(Find<QLineEdit>("txtSCPNode"), "4");
    Reopen();
    EXPECT_TRUE(Box("chPlay", 2)->isChecked());
    EXPECT_TRUE(Box("chRestart", 15)->isChecked());
    EXPECT_TRUE(Box("chPlay", 16)->isChecked());
    EXPECT_FALSE(Box("chPlay", 3)->isChecked());
    EXPECT_EQ(PhraseBox(9)->text(), "11");
    EXPECT_EQ(PhraseBox(16)->text(), "3");
    // Going through all sixteen also shows that no third button became selected on reopening.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Option(i)->isChecked(), i == 5 || i == 14) << i;
    EXPECT_FALSE(Find<QCheckBox>("chAutoSil")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("txtSCPNode")->text(), "0");
    EXPECT_EQ(Stored("PhraseToPlay16"), "3");
    EXPECT_EQ(Stored("Out0Phrase"), "True");
    EXPECT_EQ(Stored("Out2On"), "True");
}

TEST_F(EventConfiguration, TheCloseBoxSavesAsDoneDoes) {
    Open();
    Click(Box("chClear", 4));
    // Closes the window directly, without the Done button, and must save just the same.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Stored("Clear4"), "1");
}

TEST_F(EventConfiguration, EscapeNeitherClosesNorSavesNorSends) {
    Open();
    const std::string opened = folder.Read("Tellomat.ini");
    // Makes a change first; without one, an unchanged file would not show that Escape does not
    // save.
    Click(Box("chClear", 4));
    QTest::keyClick(Box("chClear", 4), Qt::Key_Escape);
    QTest::keyClick(PhraseBox(4), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(folder.Read("Tellomat.ini"), opened);
    // Looks at the port's writes and not at the terminal, so nothing has to be waited for.
    EXPECT_TRUE(chip.port->writes.empty());
}

TEST_F(EventConfiguration, ShutUpDuringAWriteStopsItBeforeTheClosingCommands) {
    // Overrides the fixture's rate before the window opens. At ten bits a character the 244 bytes
    // now take about a second, which leaves time to click Shut Up in the middle.
    chip.baudRate = "2400";
    Open();
    auto* write = Find<QPushButton>("btnWrite");
    Click(write);
    // Shut Up while the write is on the line, with the button still resting.
    ASSERT_TRUE(chip.pty.WaitForBytes(40));
    ASSERT_TRUE(chip.link.Sending());
    EXPECT_FALSE(write->isEnabled());
    Click(Find<QPushButton>("btnShutUp"));
    // Both conditions are needed: the stop must have arrived as the last bytes, and the link must
    // have nothing left to send.
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return chip.pty.Bytes().ends_with(StopAndResetString()) && !chip.link.Sending(); }));
    EXPECT_TRUE(WaitUntilBack(write));

    // The chip heard the write up to a whole command, then the stop, and nothing else: not
    // the rest of the bytes, nor the commands that would store them.
    const std::string bytes = chip.pty.Bytes();
    const std::string before = bytes.substr(0, bytes.size() - StopAndResetString().size());
    const std::string whole = EventConfigurationWrite(EncodeEventConfiguration({}));
    // At least the 40 bytes already seen must stand before the stop, and fewer than the whole
    // write, or nothing was cut off.
    EXPECT_GE(before.size(), 40u);
    EXPECT_LT(before.size(), whole.size());
    EXPECT_EQ(whole.substr(0, before.size()), before);
    std::vector<ChipEvent> expected = DecodeChipStream(before);
    const std::vector<ChipEvent> all = ConfigurationWrite(AllEvents(0xD0), 0xF0, 0xC8, 0x88);
    // Of the 22 events the last two are the closing commands, so at most 20 may have come through.
    // The ASSERT also keeps the range in the next comparison within the list.
    ASSERT_LE(expected.size(), all.size() - 2) << "stopped before the closing commands";
    EXPECT_EQ(expected, std::vector(all.begin(), all.begin() + std::ssize(expected)));
    // The stop is decoded on its own and added to the events before it. If the write had been cut
    // inside a command, the chip would have read the stop as the rest of that command, and
    // decoding the whole stream would give something else.
    for (const ChipEvent& event : DecodeChipStream(StopAndResetString()))
        expected.push_back(event);
    EXPECT_EQ(chip.Events(), expected) << "the stop follows a whole command";
}

TEST_F(EventConfiguration, EnterInATextBoxPressesNoButtonAndEnterOnAButtonClicksIt) {
    Open();
    // In a dialog, Return in a text box can press a default button; here it must neither start a
    // write nor close the window.
    QTest::keyClick(PhraseBox(4), Qt::Key_Return);
    QTest::keyClick(Find<QLineEdit>("txtSCPNode"), Qt::Key_Return);
    EXPECT_TRUE(chip.port->writes.empty()) << "Write Data to Quelvox was not pressed";
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(Find<QPushButton>("btnWrite"), Qt::Key_Return);
    EXPECT_EQ(Sent().size(), 244u);
    // Done is pressed by the keypad's Enter, which Qt reports as a key of its own, and without
    // waiting for the write to end.
    QTest::keyClick(Find<QPushButton>("btnDone"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EventConfiguration, StoredPhraseValuesTheUserDidNotEditGoBackWhole) {
    // A byte that is no UTF-8 and a value longer than a text box holds.
    const std::string latin1 = "3\xe9";
    // The 40002 characters exceed the 32767 that a QLineEdit holds by default, so this value
    // cannot come back whole from the text box.
    const std::string longValue = "7" + std::string(40000, ' ') + "x";
    folder.Write("Tellomat.ini", "[EEPROM]\nPhraseToPlay2=" + latin1 + "\nPhraseToPlay5=" +
                                     longValue + "\nPhraseToPlay6=" + latin1 + "\n");
    Open();
    // Row 6 starts with the same odd value as row 2 but is edited, which sets the two ways of
    // saving side by side.
    Type(PhraseBox(6), "4");
    Click(Find<QPushButton>("btnDone"));
    EXPECT_EQ(Stored("PhraseToPlay2"), latin1);
    EXPECT_EQ(Stored("PhraseToPlay5"), "7" + std::string(40000, ' ') + "x");
    EXPECT_EQ(Stored("PhraseToPlay6"), "4") << "an edited box goes back from its text";
}

} // namespace
