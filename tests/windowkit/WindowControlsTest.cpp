// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/WindowControls.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "windowkit/CaptionedFrame.h"
#include "windowkit/ClickableLabel.h"
#include "windowkit/CommandButton.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/IndexedName.h"
#include "windowkit/OptionPair.h"
#include "windowkit/PaletteCell.h"
#include "windowkit/PortBox.h"
#include "windowkit/ToolWindow.h"
#include "windowkit/ValueCheckBox.h"
#include "windowkit/WindowGeometry.h"

#include <QCompleter>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the helper functions that build a window's controls, and how those controls behave once
// shown. A typical test builds controls in the fixture's window, compares names, captions and
// places in twips through Misplaced, where an empty list means all is right, and then checks the
// properties that matter to that control. Tests that click, type or measure drawn pixels call Show
// first, because those need a window on screen. The fixture for option pairs builds on the same
// window and records each change of its buttons in order.
class Window : public ToolWindow {
  public:
    Window() : ToolWindow(nullptr, "frmControls", "Controls") { SetFixedClientSize(6000, 3000); }
};

class WindowControls : public testing::Test {
  protected:
    void Show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    CommandButton* Button(const char* name) {
        // The count of buttons so far sets the top: the first stands at 120, the second at 600.
        // The step of 480 exceeds the height of 435, so they do not overlap.
        auto* button =
            MakeButton(&window, name, name, {120, 120 + 480 * int(clicks.size()), 1200, 435});
        // Entered only after the button is placed, since the size of the map gives the position; a
        // name used twice would not move the next button down.
        clicks[name] = 0;
        // The handler keeps the pointer, not a copy of the text, so the name has to outlive the
        // button, as a string literal does.
        QObject::connect(button, &QPushButton::clicked, [this, name] { ++clicks[name]; });
        return button;
    }

    Window window;
    std::map<std::string, int> clicks;
};

// Push buttons in a QDialog are auto-default, so Enter in a text box would normally click one of
// them. The test makes sure that neither button is clicked and that the window stays open.
TEST_F(WindowControls, EnterInATextBoxClicksNoButton) {
    Button("btnFirst");
    Button("btnSecond");
    FocusLineEdit* box = MakeTextBox(&window, "txtBox", "1", {3000, 120, 1200, 285});
    auto* text = new QPlainTextEdit(&window);
    PlaceInTwips(text, {3000, 600, 2400, 1200});
    Show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(clicks["btnFirst"], 0);
    EXPECT_EQ(clicks["btnSecond"], 0);
    // The multi-line editor still takes Enter as its own line break.
    EXPECT_EQ(text->toPlainText(), "\n");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(WindowControls, EachHelperNamesCaptionsAndPlacesItsControl) {
    // "&&" is Qt's way to write a plain ampersand on a button, so the caption expected below is
    // "Go & Stop".
    MakeButton(&window, "btnGo", "Go && Stop", {120, 120, 975, 435}, "Go now.");
    MakeLabel(&window, "lblNote", "Note:", {1200, 120, 975, 255}, Qt::AlignRight);
    CaptionedFrame* frame = MakeFrame(&window, "Frame1", "Frame", {120, 600, 4000, 2000});
    // Controls in the frame are placed relative to the frame, and Misplaced, given only the
    // window, finds them there with the same numbers.
    MakeCheckBox(frame, "chkBox", "Box", {120, 240, 975, 255});
    MakeOption(frame, "optOne", "One", {120, 540, 975, 255});
    MakeTextBox(frame, "txtText", "7", {1200, 240, 555, 285});
    EXPECT_EQ(Misplaced(&window, {{"btnGo", "Go & Stop", {120, 120, 975, 435}},
                                  {"lblNote", "Note:", {1200, 120, 975, 255}},
                                  {"Frame1", "Frame", {120, 600, 4000, 2000}},
                                  {"chkBox", "Box", {120, 240, 975, 255}},
                                  {"optOne", "One", {120, 540, 975, 255}},
                                  {"txtText", "7", {1200, 240, 555, 285}}}),
              std::vector<std::string>{});
    EXPECT_EQ(window.findChild<QPushButton*>("btnGo")->toolTip(), "Go now.");
    EXPECT_EQ(window.findChild<QLabel*>("lblNote")->alignment(), Qt::AlignRight);
}

TEST_F(WindowControls, SlidersLinesAreasAndBareFramesStandWhereTheyAreTold) {
    // 127 is the highest value and 9 the starting one; the lowest is 0, as checked below.
    QSlider* slider = MakeSlider(&window, "scLevel(1)", 127, 9, {120, 120, 4335, 255});
    // Takes a height on the window and a width: the line is 30 twips high, so its top is 1020 - 15
    // = 1005.
    QFrame* line = MakeLine(&window, "Line1", 1020, 1755);
    QPlainTextEdit* area = MakeTextArea(&window, "txtArea", {120, 1200, 3000, 1000});
    QFrame* pair = MakeBareFrame(&window, "fraPair(0)", {3300, 1200, 900, 300});
    EXPECT_EQ(Misplaced(&window, {{"scLevel(1)", "", {120, 120, 4335, 255}},
                                  // Drawn through the middle of its height, so centred on 1020.
                                  {"Line1", "", {0, 1005, 1755, 30}},
                                  {"txtArea", "", {120, 1200, 3000, 1000}},
                                  {"fraPair(0)", "", {3300, 1200, 900, 300}}}),
              std::vector<std::string>{});
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 127);
    EXPECT_EQ(slider->value(), 9);
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(area->toPlainText().isEmpty());
    EXPECT_EQ(pair->frameShape(), QFrame::NoFrame);
}

TEST_F(WindowControls, LabelsThatAnswerClicksAndTheirBorderedForm) {
    ClickableLabel* plain = MakeClickableLabel(&window, "lblVolume", "Volume", {120, 120, 675, 255},
                                               "Set the Master Volume Level");
    // Holds both markup and an ampersand, so a label that interpreted either would show something
    // else than was typed.
    ClickableLabel* bordered =
        MakeBorderedLabel(&window, "Phrase(3)", "<b>as typed</b> & more", {120, 600, 3000, 495});
    EXPECT_EQ(Misplaced(&window, {{"lblVolume", "Volume", {120, 120, 675, 255}},
                                  {"Phrase(3)", "<b>as typed</b> & more", {120, 600, 3000, 495}}}),
              std::vector<std::string>{});
    EXPECT_EQ(plain->toolTip(), "Set the Master Volume Level");
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bordered->frameShape(), QFrame::Panel);
    EXPECT_EQ(bordered->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(bordered->lineWidth(), 1);
    // Shown as it stands: markup is text.
    EXPECT_EQ(bordered->textFormat(), Qt::PlainText);

    int clicks = 0;
    QObject::connect(bordered, &ClickableLabel::clicked, [&clicks] { ++clicks; });
    // Shown only now, as the properties above can be read without a window on screen but the click
    // needs one.
    Show();
    QTest::mouseClick(bordered, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowControls, APaletteCellIsNamedCaptionedCentredAndPlaced) {
    PaletteCell* cell =
        MakePaletteCell(&window, "Command1(3)", "AY", {120, 120, 495, 255}, "Long A as in 'day'");
    // Built without a tool tip, which must leave it empty.
    PaletteCell* bare = MakePaletteCell(&window, "Command1(4)", "&&", {660, 120, 495, 255});
    EXPECT_EQ(Misplaced(&window, {{"Command1(3)", "AY", {120, 120, 495, 255}},
                                  {"Command1(4)", "&&", {660, 120, 495, 255}}}),
              std::vector<std::string>{});
    EXPECT_EQ(cell->toolTip(), "Long A as in 'day'");
    EXPECT_TRUE(bare->toolTip().isEmpty());
    EXPECT_EQ(cell->alignment(), Qt::AlignCenter);
    EXPECT_EQ(cell->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(cell->focusPolicy(), Qt::NoFocus);
    // The caption is shown as it stands: a cell's "&&" is two ampersands.
    EXPECT_EQ(bare->textFormat(), Qt::PlainText);
    // Unlike the button's caption, this one is not reduced to a single ampersand.
    EXPECT_EQ(bare->text(), "&&");
}

TEST_F(WindowControls, AValueCheckBoxStartsUntickedAndHoldsTheGreyedValue) {
    ValueCheckBox* box =
        MakeValueCheckBox(&window, "chAutoSil", "Auto Silence", {120, 120, 1500, 255});
    EXPECT_EQ(Misplaced(&window, {{"chAutoSil", "Auto Silence", {120, 120, 1500, 255}}}),
              std::vector<std::string>{});
    EXPECT_EQ(box->Value(), 0);
    // The values follow Qt's check states: 0 is unticked, 1 ticked here, and 2 greyed.
    box->SetValue(2);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    Show();
    // Clicks near the left edge at half height, where the tick mark is drawn.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // From the greyed state a click goes to 1, not to 0.
    EXPECT_EQ(box->Value(), 1) << "a greyed box ticks";
}

TEST_F(WindowControls, APortBoxOffersTheNamesItIsGiven) {
    // The names come from a function, not a fixed list, so the box asks for them itself.
    PortBox* box = MakePortBox(&window, "txtComPort", "1", {1200, 330, 435, 315}, [] {
        return std::vector<std::string>{"/dev/ttyS0", "virtual"};
    });
    EXPECT_EQ(Misplaced(&window, {{"txtComPort", "1", {1200, 330, 435, 315}}}),
              std::vector<std::string>{});
    Show();
    box->setFocus();
    // The list is read only once the box really has the focus, which may arrive after setFocus
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    // The cast gives null for a model of another type, and the next check stops the test before it
    // is used.
    auto* names = qobject_cast<QStringListModel*>(box->Completer()->model());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->stringList(), (QStringList{"/dev/ttyS0", "virtual"}));
}

struct IndexedCase {
    const char* name;
    int index;
    const char* expected;
};

class IndexedNames : public testing::TestWithParam<IndexedCase> {};

TEST_P(IndexedNames, PutTheIndexInBracketsAfterTheName) {
    EXPECT_EQ(IndexedName(GetParam().name, GetParam().index), GetParam().expected);
}

// Covers index 0, which still gets its brackets, and indexes of one to three digits. Without a
// name generator GoogleTest numbers the cases from 0.
INSTANTIATE_TEST_SUITE_P(WindowControls, IndexedNames,
                         testing::Values(IndexedCase{"Phrase", 3, "Phrase(3)"},
                                         IndexedCase{"Command1", 140, "Command1(140)"},
                                         IndexedCase{"optIO", 0, "optIO(0)"},
                                         IndexedCase{"lbs", 15, "lbs(15)"}));

TEST_F(WindowControls, AWrappingLabelWrapsItsCaptionFromTheTop) {
    QLabel* label = MakeWrappingLabel(&window, "lblLong", "A caption longer than its place",
                                      {120, 120, 975, 555});
    EXPECT_EQ(
        Misplaced(&window, {{"lblLong", "A caption longer than its place", {120, 120, 975, 555}}}),
        std::vector<std::string>{});
    EXPECT_TRUE(label->wordWrap());
    // Wrapped text starts at the top left; QLabel would otherwise centre it vertically.
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// How dark a pixel is, 0 for white.
// At the widget's coordinates x, y: a grab on a high-resolution screen has more pixels.
int Darkness(const QImage& image, int x, int y) {
    // At a ratio of 2, the point 10, 5 reads the pixel 20, 10.
    const qreal ratio = image.devicePixelRatio();
    // qGray gives 255 for white and 0 for black, so the result runs from 0 to 255.
    return 255 - qGray(image.pixel(int(x * ratio), int(y * ratio)));
}

TEST_F(WindowControls, TheFrameLineRunsThroughTheMiddleOfTheCaption) {
    CaptionedFrame* frame = MakeFrame(&window, "Frame1", "Frame Caption", {120, 120, 4000, 1500});
    Show();
    SaveScreenshot(&window, "CaptionedFrame");
    // Grabbed from the frame, not the window, so the image shares its coordinates with LineTop and
    // CaptionRect.
    const QImage image = frame->grab().toImage();
    const int line = frame->LineTop();
    const QRect caption = frame->CaptionRect();
    // The line lies below the frame's upper edge but above the bottom of the caption, which leaves
    // the space the caption needs above it.
    EXPECT_GT(line, 0);
    EXPECT_LT(line, caption.bottom());
    // Right of the caption the top line is drawn at the caption's middle row, and nothing
    // is drawn a caption's height below, where a caption-above-the-line frame would have it.
    const int x = caption.right() + 20;
    // More than 40 counts as drawn and less than 20 as background; the range between them fails
    // either way, so a faint smudge cannot pass for a line or for a gap.
    EXPECT_GT(Darkness(image, x, line), 40);
    EXPECT_LT(Darkness(image, x, caption.bottom() + 2), 20);
    // The line leaves a gap for the caption.
    int darkestInGap = 0;
    // Only the two leftmost columns of the caption are looked at, since further right the letters
    // themselves may cross this row.
    for (int gx = caption.left(); gx <= caption.left() + 1; ++gx)
        darkestInGap = std::max(darkestInGap, Darkness(image, gx, line));
    EXPECT_LT(darkestInGap, 20);
}

TEST_F(WindowControls, ABoldCaptionLeavesTheControlsInsidePlain) {
    CaptionedFrame* frame =
        MakeFrame(&window, "Frame1", "Oscillator", {120, 120, 4000, 1500}, FrameCaption::Bold);
    QLabel* label = MakeLabel(frame, "lblInside", "Inside", {120, 300, 975, 255});
    Show();
    SaveScreenshot(&window, "CaptionedFrameBold");
    // Qt widgets pass their font on to their children, so the bold font must belong to the caption
    // alone. Set on the frame itself, it would make the label inside bold too.
    EXPECT_TRUE(frame->CaptionFont().bold());
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(frame->font().bold());
}

class Pair : public WindowControls {
  protected:
    Pair() {
        frame = MakeFrame(&window, "Frame1", "Pairs", {120, 120, 4000, 1500});
        // Two pairs under one frame, as in a window with several rows of pairs.
        for (int i = 0; i < 4; ++i) {
            const std::string name = "opt(" + std::to_string(i) + ")";
            // The remainder gives the column and the quotient the row: button 3 stands at left 120
            // + 600 = 720 and top 300 + 400 = 700.
            option[i] = MakeOption(frame, name.c_str(), "",
                                   {120 + 600 * (i % 2), 300 + 400 * (i / 2), 300, 255});
            // Connected before the pairs are made, so a change caused by making them would also be
            // recorded.
            QObject::connect(option[i], &QRadioButton::toggled, [this, i](bool selected) {
                changes.push_back({i, selected});
            });
        }
        // Buttons 0 and 1 form one pair, 2 and 3 the other. All four share a parent, where Qt's
        // own exclusive radio buttons would act as a single group.
        first = new OptionPair(option[0], option[1]);
        second = new OptionPair(option[2], option[3]);
    }
    std::vector<bool> Selected() const {
        return {option[0]->isChecked(), option[1]->isChecked(), option[2]->isChecked(),
                option[3]->isChecked()};
    }
    void Click(int i) {
        // The buttons have no caption, so the click aims at the round mark near the left edge.
        QTest::mouseClick(option[i], Qt::LeftButton, {}, QPoint(6, option[i]->height() / 2));
    }

    CaptionedFrame* frame;
    QRadioButton* option[4];
    OptionPair* first;
    OptionPair* second;
    // The button's index and its new state, in the order the signals came.
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(Pair, StartsWithNeitherSelectedAndTheUserPicksOne) {
    Show();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    Click(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    // A second click on the selected button must not clear it; only the program can do that.
    Click(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false})) << "stays selected";
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
    // Picking in the second pair leaves button 0 of the first pair selected.
    Click(3);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, true})) << "pairs are apart";
}

TEST_F(Pair, TheProgramSelectsAndDeselectsEachButton) {
    Show();
    first->SetSelected(option[0], true);
    // Selecting button 1 also clears button 0, as only one of a pair can be selected.
    first->SetSelected(option[1], true);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    first->SetSelected(option[1], false);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    // Button 0 is already off, so this call must change nothing and send no signal.
    first->SetSelected(option[0], false);
    // The old button is cleared before the new one is set, so {0, false} comes ahead of {1, true}.
    // The three effective calls give four changes, and the last call adds none.
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}, {1, false}}));
    // After the program cleared the pair, the user can pick either button again.
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
    // Once picked again, the button is held as before: another click does not clear it.
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
}

} // namespace
