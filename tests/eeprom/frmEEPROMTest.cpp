// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/frmEEPROM.h"

#include "codes/CodeTable.h"
#include "codes/CodeText.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/Pronunciation.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestText.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/IndexedName.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The chip's events for an image write of these bytes.
std::vector<ChipEvent> ImageWrite(const std::vector<int>& image) {
    // Bytes go out in address order from 0 and the V comes last, so the image {16, 255} gives
    // Memory(0, 16), Memory(1, 255), V. An image of n bytes makes n + 1 events.
    std::vector<ChipEvent> events;
    for (std::size_t i = 0; i < image.size(); ++i)
        events.push_back(ChipEvent::Memory(static_cast<int>(i), image[i]));
    events.push_back(ChipEvent::V());
    return events;
}

// How many bytes the image write of an image of this size takes.
std::size_t WriteLength(int imageSize) {
    // Only the length of the result is used, so zeros will do; this holds as long as the write of
    // one byte is equally long for every value. The result counts characters on the line, not
    // image bytes.
    return EepromPhraseImageWrite(std::string(static_cast<std::size_t>(imageSize), '\0')).size();
}

// Runs the editor window with its link writing to a pseudo-terminal. A test stores phrases, calls
// Open, works the controls and then asks Received what the chip got; the settings file in the
// test's folder shows what was saved.
class EepromEditor : public WindowOnPty<frmEEPROM> {
  protected:
    // A fast line, so that whole image writes take little time.
    EepromEditor() { chip.baudRate = "115200"; }

    // Called before Open, so that the window finds the text in the settings as it opens. Phrase
    // numbers run from 0 to 15.
    void StorePhrase(int index, const std::string& text) {
        settings.WriteIniSetting("EEPROM", "Phrase" + std::to_string(index), text);
    }
    // Whatever the window should find at its start, such as stored phrases, the proposals setting
    // or another baud rate, is set before this call.
    void Open() {
        window = std::make_unique<frmEEPROM>(chip.link, dialogs, state, dictionary, settings);
        Show();
    }
    QLabel* PhraseLabel(int index) { return Find<QLabel>(IndexedName("Phrase", index)); }
    QLabel* PlayLabel(int index) { return Find<QLabel>(IndexedName("lbs", index)); }
    QLabel* Used() { return Find<QLabel>("txtUsed"); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QColor UsedColour() { return Used()->palette().color(QPalette::Window); }
    // Read from the window and not from the count label, so it stays the neutral colour to compare
    // with while the count is coloured.
    QColor ButtonFace() { return window->palette().color(QPalette::Button); }

    // What the chip has received once the sends have ended and `count` bytes are there, which
    // must be all the link has written since the last look; the record is then cleared for the
    // next step.
    std::vector<ChipEvent> Received(std::size_t count) {
        // The link must have finished before the bytes are counted, and the bytes may reach the
        // far end a little later than the link lets go of them, hence two waits in this order.
        EXPECT_TRUE(chip.WaitUntilSent()) << "the send did not end";
        EXPECT_TRUE(chip.pty.WaitForBytes(count)) << "only " << chip.pty.Count() << " bytes";
        // The port's record of writes keeps growing through the test while the terminal's is
        // cleared below, so the difference to looked_ is what this step wrote. After a first send
        // of 2 bytes looked_ is 2; a second one brings the record to 4 and again counts 2.
        EXPECT_EQ(chip.port->writes.size() - looked_, count) << "all the link wrote";
        looked_ = chip.port->writes.size();
        // Decoded before the Clear, which empties the record that the events are read from.
        const std::vector<ChipEvent> events = chip.Events();
        chip.pty.Clear();
        return events;
    }

    // Clicks the phrase label and runs `inside` on the phrase editor once it shows.
    void WithPhraseEditor(int index, const std::function<void(frmPhrase&)>& inside) {
        WithModalWindow(PhraseLabel(index), window.get(), inside);
    }

    // Gives phrase `index` this Say Data through the phrase editor and its Done.
    void EditPhrase(int index, const QString& sayData) {
        // Done is clicked inside the callback, while the phrase editor is still open. Once this
        // call returns, the label and the count can be checked at once.
        WithPhraseEditor(index, [&](frmPhrase& editor) {
            editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))->setPlainText(sayData);
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnDone")),
                              Qt::LeftButton);
        });
    }

    // The line of key "Phrase<index>" in the settings file, as written.
    std::string ProfileKeyLine(int index) {
        // Reads the raw file instead of asking the settings object, so that a key that is absent
        // can be told from one with an empty value.
        const std::string file = folder.Read("Tellomat.ini");
        // The newline before and the equals sign after make this match a whole key: looking for
        // phrase 1 does not find "Phrase10=". A key has its section header above it, so there is a
        // newline before it.
        const std::string key = "\nPhrase" + std::to_string(index) + "=";
        const std::size_t at = file.find(key);
        if (at == std::string::npos)
            return "(missing)";
        // Skips the leading newline and stops before the next one. In "[EEPROM]\nPhrase2=x\n" the
        // match is at 8 and the next newline at 18, so 18 - 8 - 1 = 9 characters are taken from 9
        // on: "Phrase2=x".
        return file.substr(at + 1, file.find('\n', at + 1) - at - 1);
    }

    // Built from the inherited folder, which exists by now because base classes are constructed
    // before members.
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
    RunState state;
    std::size_t looked_ = 0; // the link's writes already looked at
};

TEST_F(EepromEditor, EveryControlAtItsPlaceWithItsCaption) {
    // Twenty pairs and one more code make 41 codes in 163 characters, too long for one line of the
    // label, so the clipping check at the end also covers a wrapped phrase.
    const std::string wrapping = Repeated("\\IY \\EH ", 20) + "\\OW";
    StorePhrase(0, "\\IY \\EH");
    StorePhrase(9, wrapping);
    Open();
    EXPECT_EQ(window->windowTitle(), "Quelvox EEPROM Editor");
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(10455, window->logicalDpiX()),
                                    TwipsToPixels(7920, window->logicalDpiY())));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);

    std::vector<Placement> places;
    std::vector<std::string> names;
    // The play labels are not evenly spaced: the left gaps are 900, 900, 960, 900, 900, 840 and
    // 900, and the right column has its own. So the tops are listed and not computed.
    const int leftTops[] = {360, 1260, 2160, 3120, 4020, 4920, 5760, 6660};
    const int rightTops[] = {360, 1320, 2220, 3120, 4020, 4920, 5820, 6720};
    std::vector<std::string> captions;
    // The names lie in pairs, the phrase label at 2 * i and its play label at 2 * i + 1. This loop
    // ends before the next one takes c_str() pointers, since a later push_back could move the
    // strings and leave those pointers dangling.
    for (int i = 0; i < 16; ++i) {
        names.push_back("Phrase(" + std::to_string(i) + ")");
        names.push_back("lbs(" + std::to_string(i) + ")");
        captions.push_back(std::to_string(i) + " ");
    }
    for (int i = 0; i < 16; ++i) {
        // Phrases 0 to 7 fill the left column and 8 to 15 the right. Phrase 9 is in row 1, so it
        // is expected at left 5580 and top 60 + 900 = 960, with height 870; rows 0 and 4 are 15
        // twips lower in height.
        const int row = i % 8;
        const char* text = i == 0 ? "\\IY \\EH" : i == 9 ? wrapping.c_str() : "";
        places.push_back({names[2 * i].c_str(),
                          text,
                          {i < 8 ? 360 : 5580, 60 + 900 * row, 4815, row % 4 == 0 ? 855 : 870}});
        places.push_back({names[2 * i + 1].c_str(),
                          captions[i].c_str(),
                          {i < 8 ? 60 : 5280, i < 8 ? leftTops[row] : rightTops[row], 315, 255}});
    }
    // The start table takes 16, phrase 0 two codes and an end byte, phrase 9 41 codes and an end
    // byte, and 21 are reserved: 16 + 3 + 42 + 21 = 82.
    places.push_back({"txtUsed", "82 used of 256", {360, 7380, 2415, 315}});
    places.push_back({"btnWrite", "Write Data to Quelvox", {2940, 7380, 2295, 375}});
    places.push_back({"btnShutUp", "Shut Up", {7980, 7380, 1155, 435}});
    places.push_back({"btnDone", "Done", {9240, 7380, 1155, 435}});
    EXPECT_THAT(Misplaced(window.get(), places), testing::IsEmpty());

    EXPECT_EQ(Button("btnShutUp")->toolTip(), "Stop the Quelvox now.");
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(PhraseLabel(i)->wordWrap()) << i;
        EXPECT_NE(PhraseLabel(i)->frameShape(), QFrame::NoFrame) << i;
        EXPECT_NE(PlayLabel(i)->frameShape(), QFrame::NoFrame) << i;
        EXPECT_EQ(PlayLabel(i)->palette().color(QPalette::Window),
                  window->palette().color(QPalette::Base));
    }
    EXPECT_NE(Used()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(UsedColour(), ButtonFace());
    SaveScreenshot(window.get(), "frmEEPROM");
    EXPECT_THAT(ClippedCaptions(window.get()), testing::IsEmpty());
}

TEST_F(EepromEditor, OpeningShowsTheStoredPhrasesAndTheirUsedCount) {
    StorePhrase(0, "\\IY \\EH");
    StorePhrase(2, "\\P6");
    const std::string longText = Repeated("\\P6 ", 79) + "\\P6"; // 319 characters, read whole
    StorePhrase(15, longText);
    Open();
    EXPECT_EQ(PhraseLabel(0)->text(), "\\IY \\EH");
    EXPECT_EQ(PhraseLabel(2)->text(), "\\P6");
    // Phrase 1 has no key in the settings although its neighbours do; it must show as empty and
    // not shift the others.
    EXPECT_EQ(PhraseLabel(1)->text(), "");
    EXPECT_EQ(PhraseLabel(15)->text().toStdString(), longText);
    EXPECT_EQ(Used()->text(), "123 used of 256"); // 21 + 81 + 21 reserved
}

TEST_F(EepromEditor, AllEmptyCounts37AndWritesSixteenEmptyEntries) {
    Open();
    // The 16 bytes of the start table and the 21 reserved ones. An empty phrase adds no byte of
    // its own, as its table entry of 255 says it all.
    EXPECT_EQ(Used()->text(), "37 used of 256");
    EXPECT_EQ(UsedColour(), ButtonFace());
    Click(Button("btnWrite"));
    // Looked at right after the click, before any wait lets the write end.
    EXPECT_FALSE(Button("btnWrite")->isEnabled()) << "resting while the write runs";
    EXPECT_TRUE(WaitUntilBack(Button("btnWrite"))) << "back once the write has ended";
    EXPECT_EQ(Received(WriteLength(16)), ImageWrite(std::vector<int>(16, 255)));
    EXPECT_TRUE(dialogs.asked.empty());
}

struct ProposalCase : NamedCase {
    bool sayProposals;
};

// Takes its parameter through WithParamInterface because the fixture is a GoogleTest test class
// already; TestWithParam would bring in that base a second time.
class EepromProposals : public EepromEditor, public testing::WithParamInterface<ProposalCase> {};

// A stored phrase of a word the dictionary lacks is counted and written with the word's
// proposal while the setting is on, and as an empty phrase while it is off.
TEST_P(EepromProposals, FollowTheSetting) {
    settings.SetSayProposals(GetParam().sayProposals);
    StorePhrase(0, "yes");
    Open();
    std::vector<int> image(16, 255);
    if (GetParam().sayProposals) {
        // The expected codes come from the program's own proposal function, so this test checks
        // that the proposal is used and does not pin down how the word is pronounced.
        const std::string yes = EncodeCodeText(ProposeSayData("yes"));
        // With an empty proposal the test would no longer show that the word's codes are written,
        // so it stops here.
        ASSERT_FALSE(yes.empty());
        // Address 16 is the first one after the start table, where the codes of the first phrase
        // that is not empty begin.
        image[0] = 16;
        // The cast keeps codes from 128 up positive; where char is signed, code 128 would
        // otherwise enter the image as -128.
        for (char code : yes)
            image.push_back(static_cast<unsigned char>(code));
        image.push_back(255);
    }
    // With the setting off this is 16 + 21 = 37, the same as with no phrase at all; with it on,
    // the word's codes and their end byte are added.
    const std::string used = UsedText(static_cast<int>(image.size()) + ReservedBytes);
    // Polled for up to ten seconds, so that a count which settles only after the window has opened
    // still passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Used()->text().toStdString() == used; }, 10000))
        << Used()->text().toStdString() << " for " << used;
    Click(Button("btnWrite"));
    EXPECT_EQ(Received(WriteLength(static_cast<int>(image.size()))), ImageWrite(image));
}

const ProposalCase ProposalCases[] = {{{"the setting on"}, true}, {{"the setting off"}, false}};

INSTANTIATE_TEST_SUITE_P(Table, EepromProposals, testing::ValuesIn(ProposalCases),
                         CaseName<ProposalCase>);

TEST_F(EepromEditor, TwoPhrasesAreWrittenAsTheirStartTableAndCodesByteForByte) {
    StorePhrase(0, "\\IY \\EH");
    StorePhrase(2, "\\P6");
    Open();
    EXPECT_EQ(Used()->text(), "42 used of 256");
    Click(Button("btnWrite"));
    // Entry 0 points to 16, where 128, 131 and the end byte 255 stand; entry 2 points to 19, right
    // behind them, where 6 and its 255 stand. The other fourteen entries are 255 for empty, which
    // makes 16 + 3 + 2 = 21 bytes.
    const std::vector<int> image = {16,  255, 19,  255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 128, 131, 255, 6,   255};
    EXPECT_EQ(Received(WriteLength(21)), ImageWrite(image));
    // The raw characters of the first two bytes, ten for each. The values are in hexadecimal: 10
    // is the 16 of entry 0 and FF the 255 of the empty entry 1.
    EXPECT_EQ(chip.Written(0).substr(0, 20), "\\00J32H10N\\01J32HFFN");
}

TEST_F(EepromEditor, AnEmptyPhraseZeroBeforeAFullPhraseOneAndACode255InPlace) {
    StorePhrase(1, "\\P6 \\255 \\P6");
    Open();
    Click(Button("btnWrite"));
    std::vector<int> image(16, 255);
    // The empty phrase 0 takes no room, so phrase 1 starts at 16.
    image[1] = 16;
    // The first 255 is a code the phrase itself asks for and the second one is the end byte. The
    // writer must go on past the first: 16 + 4 = 20 bytes.
    for (const int code : {6, 255, 6, 255})
        image.push_back(code);
    EXPECT_EQ(Received(WriteLength(20)), ImageWrite(image));
}

// A case is named after its image size, and the used count is 21 higher because of the reserved
// bytes: 219 bytes show as 240.
struct BoundaryCase : NamedCase {
    int codes; // in phrase 4
    const char* used;
    QColor colour; // invalid: the button face
    bool written;
};

class EepromEditorBoundaries : public EepromEditor,
                               public testing::WithParamInterface<BoundaryCase> {};

TEST_P(EepromEditorBoundaries, ColourTheCountAndRefuseWhatDoesNotFit) {
    const BoundaryCase& c = GetParam();
    StorePhrase(4, Repeated("\\P6 ", c.codes));
    Open();
    EXPECT_EQ(Used()->text(), c.used);
    // The neutral colour depends on the palette of the running window, so the table marks it with
    // an invalid QColor and it is looked up here.
    EXPECT_EQ(UsedColour(), c.colour.isValid() ? c.colour : ButtonFace());
    // Start table, codes and one end byte: 202 codes make 16 + 202 + 1 = 219.
    const int imageSize = 16 + c.codes + 1;
    // The answer to the message box has to be ready before the click, because the box comes up
    // while the click is handled.
    if (c.written)
        dialogs.asked.clear();
    else
        dialogs.Answer(DialogAnswer::OK);
    Click(Button("btnWrite"));
    if (c.written) {
        EXPECT_FALSE(Button("btnWrite")->isEnabled()) << "resting while the write runs";
        EXPECT_TRUE(WaitUntilBack(Button("btnWrite")));
        const std::vector<ChipEvent> events = Received(WriteLength(imageSize));
        // One event for each byte and the V. This is an ASSERT because the checks below index into
        // the vector.
        ASSERT_EQ(events.size(), static_cast<std::size_t>(imageSize + 1));
        // Phrases 0 to 3 are empty, so phrase 4 is the first with codes and its entry holds 16.
        EXPECT_EQ(events[4], ChipEvent::Memory(4, 16));
        EXPECT_EQ(events[static_cast<std::size_t>(imageSize) - 1],
                  ChipEvent::Memory(imageSize - 1, 255));
        EXPECT_EQ(events.back(), ChipEvent::V());
        EXPECT_TRUE(dialogs.asked.empty());
    } else {
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0],
                  (ScriptedDialogs::Question{"EEPROM Phrases too large.\nReduce and try again.",
                                             "Tellomat", DialogButtons::OK}));
        // The refusal comes before the first byte, so the chip's old phrases are not half
        // overwritten.
        EXPECT_TRUE(chip.port->writes.empty());
        EXPECT_TRUE(WaitUntilBack(Button("btnWrite")));
    }
}

// The cases sit on both sides of each limit: the count turns yellow between 240 and 241, and at
// 257 it turns red and the write is refused, while exactly 256 is still written.
INSTANTIATE_TEST_SUITE_P(
    Table, EepromEditorBoundaries,
    testing::Values(BoundaryCase{"219 bytes", 202, "240 used of 256", QColor(), true},
                    BoundaryCase{"220 bytes", 203, "241 used of 256", QColor(255, 255, 0), true},
                    BoundaryCase{"235 bytes", 218, "256 used of 256", QColor(255, 255, 0), true},
                    BoundaryCase{"236 bytes", 219, "257 used of 256", QColor(255, 0, 0), false}),
    CaseName<BoundaryCase>);

TEST_F(EepromEditor, APlayLabelPlaysTheChipsPhraseOfItsNumber) {
    StorePhrase(3, "\\IY");
    Open();
    Click(PlayLabel(3));
    // Two bytes make the chip play its own stored phrase; the text in the window is not sent. That
    // is why phrase 15, which is empty here, can be played just the same.
    EXPECT_EQ(Received(2), (std::vector{ChipEvent::Sound(29, 3)}));
    Click(PlayLabel(15));
    EXPECT_EQ(Received(2), (std::vector{ChipEvent::Sound(29, 15)}));
}

TEST_F(EepromEditor, ThePhraseEditorsDoneChangesThePhraseAndItsCloseBoxDoesNot) {
    StorePhrase(5, "\\P6");
    // A word left in the shared state must not turn up in the word box of a phrase editor opened
    // from here.
    state.WordToMove = "left over";
    Open();
    EXPECT_EQ(Used()->text(), "39 used of 256");

    WithPhraseEditor(5, [](frmPhrase& editor) {
        auto* sayData = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"));
        auto* word = editor.findChild<QLineEdit*>(QStringLiteral("txtDict"));
        EXPECT_EQ(sayData->toPlainText(), "\\P6");
        EXPECT_EQ(word->text(), "") << "the word box starts empty";
        sayData->setPlainText(QStringLiteral("\\IY \\EH \\P6"));
        // Closes without Done, so the text just entered has to be dropped.
        editor.close();
    });
    EXPECT_EQ(PhraseLabel(5)->text(), "\\P6");
    EXPECT_EQ(Used()->text(), "39 used of 256");

    EditPhrase(5, QStringLiteral("\\IY \\EH \\P6"));
    EXPECT_EQ(PhraseLabel(5)->text(), "\\IY \\EH \\P6");
    // Three codes and an end byte in place of one code and an end byte: 16 + 4 + 21 = 41.
    EXPECT_EQ(Used()->text(), "41 used of 256");
    Click(Button("btnDone"));
    EXPECT_EQ(settings.ReadIniSetting("EEPROM", "Phrase5", ""), "\\IY \\EH \\P6");
}

TEST_F(EepromEditor, ShutUpDuringALongWriteStopsItBeforeTheClosingV) {
    // At this rate the 217 bytes of the image, at about ten characters each, take long enough for
    // Shut Up to be clicked in the middle. It is set before Open.
    chip.baudRate = "9600";
    StorePhrase(0, Repeated("\\P6 ", 200));
    Open();
    Click(Button("btnWrite"));
    // Shut Up while the write is on the line, with the button still resting.
    ASSERT_TRUE(chip.pty.WaitForBytes(300));
    ASSERT_TRUE(chip.link.Sending());
    EXPECT_FALSE(Button("btnWrite")->isEnabled());
    Click(Button("btnShutUp"));
    // Both conditions are needed: the stop must have arrived as the last thing on the line, and
    // the link must have nothing more to send after it.
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return chip.pty.Bytes().ends_with(StopAndResetString()) && !chip.link.Sending(); }));
    EXPECT_TRUE(WaitUntilBack(Button("btnWrite")));

    // The chip heard the image up to a whole byte's write, then the stop, and nothing else:
    // not the rest of the image, nor the closing V that would store it.
    std::vector<int> image(16, 255);
    image[0] = 16;
    image.insert(image.end(), 200, 6);
    image.push_back(255);
    const std::string bytes = chip.pty.Bytes();
    // Cuts the stop off the end, which leaves what arrived of the image write.
    const std::string before = bytes.substr(0, bytes.size() - StopAndResetString().size());
    const std::string whole = EepromPhraseImageWrite(std::string(image.begin(), image.end()));
    // At least 300 characters were waited for before the click; the upper bound shows that the
    // stop did not let most of the image through first.
    EXPECT_GE(before.size(), 300u);
    EXPECT_LT(before.size(), 1000u);
    EXPECT_EQ(whole.substr(0, before.size()), before);
    std::vector<ChipEvent> expected = DecodeChipStream(before);
    const std::vector<ChipEvent> all = ImageWrite(image);
    // Without its V, the full write has 217 memory events; fewer than that must have come through.
    ASSERT_LT(expected.size(), all.size() - 1) << "stopped before the closing V";
    EXPECT_EQ(expected, std::vector(all.begin(), all.begin() + std::ssize(expected)));
    for (const ChipEvent& event : DecodeChipStream(StopAndResetString()))
        expected.push_back(event);
    // Decodes the whole stream in one go. Had the stop cut into the write of a byte, the events
    // around the cut would differ from the image's first events followed by the stop's.
    EXPECT_EQ(chip.Events(), expected) << "the stop follows a whole byte's write";
}

struct ClosingCase : NamedCase {
    // The way of closing is the only thing that differs between the cases; both must save alike.
    std::function<void(frmEEPROM&)> close;
};

class EepromEditorClosing : public EepromEditor, public testing::WithParamInterface<ClosingCase> {};

TEST_P(EepromEditorClosing, SavesThePhrasesEditedThere) {
    StorePhrase(7, "seven");
    Open();
    EditPhrase(2, QStringLiteral("\\IY two"));
    GetParam().close(*window);
    EXPECT_FALSE(window->isVisible());
    // Looks at all sixteen keys: the edited phrase is added, the stored one is kept, and phrases
    // that are empty and were not stored get no line.
    for (int i = 0; i < 16; ++i) {
        const std::string line = i == 2   ? "Phrase2=\\IY two"
                                 : i == 7 ? "Phrase7=seven"
                                          : "(missing)";
        EXPECT_EQ(ProfileKeyLine(i), line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EepromEditorClosing,
    testing::Values(ClosingCase{"Done",
                                [](frmEEPROM& window) {
                                    QTest::mouseClick(window.findChild<QPushButton*>("btnDone"),
                                                      Qt::LeftButton);
                                }},
                    ClosingCase{"close box", [](frmEEPROM& window) { window.close(); }}),
    CaseName<ClosingCase>);

TEST_F(EepromEditor, EscapeNeitherClosesNorSavesNorSends) {
    StorePhrase(7, "seven");
    Open();
    EditPhrase(2, QStringLiteral("\\IY two"));
    // Compared with the count from before the keys, not with zero, so the check holds whatever
    // opening the window may have written.
    const std::size_t written = chip.port->writes.size();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The key goes to a child control as well, since a key a control does not use is passed on to
    // its parent.
    QTest::keyClick(Button("btnWrite"), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // The edited phrase exists only in the window until it is closed, so a line for it here would
    // mean that Escape had saved.
    EXPECT_EQ(ProfileKeyLine(2), "(missing)");
    EXPECT_EQ(ProfileKeyLine(7), "Phrase7=seven");
    EXPECT_EQ(chip.port->writes.size(), written);
}

} // namespace
