/*
 * Checks the helpers that build a window's controls, and how those controls behave under keys,
 * clicks and painting. A fixture holds one window and counts the clicks of its buttons by name; a
 * second fixture adds a frame with two option pairs and records their changes in order. Tests add
 * their controls first and then show the window, since focus and key handling need it active. The
 * frame's look is judged from the pixels of a grabbed image.
 */
#include "platform/WindowControls.h"
#include "platform/CaptionedFrame.h"
#include "platform/CommandButton.h"
#include "platform/FocusLineEdit.h"
#include "platform/OptionPair.h"
#include "platform/ToolWindow.h"
#include "platform/WindowGeometry.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class Window : public ToolWindow {
  public:
    Window() : ToolWindow(nullptr, "frmControls", "Controls") { SetFixedClientSize(6000, 3000); }
};

class WindowControls : public testing::Test {
  protected:
    // ASSERT_TRUE leaves just this function when the window does not become active; the calling
    // test goes on with the failure recorded.
    void Show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    CommandButton* Button(const char* name) {
        // The row comes from the number of buttons made so far: the first stands at 120, the
        // second at 600. The new name must therefore enter `clicks` after this call.
        auto* button =
            MakeButton(&window, name, name, {120, 120 + 480 * int(clicks.size()), 1200, 435});
        clicks[name] = 0;
        // The lambda keeps the pointer, not a copy of the text, so `name` must outlive the button;
        // the tests pass literals.
        QObject::connect(button, &QPushButton::clicked, [this, name] { ++clicks[name]; });
        return button;
    }

    Window window;
    std::map<std::string, int> clicks;
};

TEST_F(WindowControls, EnterOrSpaceOnAFocusedButtonClicksIt) {
    CommandButton* first = Button("btnFirst");
    CommandButton* second = Button("btnSecond");
    Show();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(clicks["btnFirst"], 2);
    EXPECT_EQ(clicks["btnSecond"], 1);
    // Qt turns autoDefault on by itself for buttons inside a dialog, and such a button can take an
    // Enter pressed elsewhere in it.
    EXPECT_FALSE(first->autoDefault());
    EXPECT_FALSE(first->isDefault());
    EXPECT_TRUE(window.isVisible());
}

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
    // In the multi-line box Enter is text and adds a line; it must neither click a button nor
    // close the window.
    EXPECT_EQ(text->toPlainText(), "\n");
    EXPECT_TRUE(window.isVisible());
}

// The last three controls are children of the frame, and their places are given and expected back
// in the frame's coordinates. The doubled ampersand is Qt's way of showing a single one, and the
// caption is compared in that raw form.
TEST_F(WindowControls, EachHelperNamesCaptionsAndPlacesItsControl) {
    MakeButton(&window, "btnGo", "Go && Stop", {120, 120, 975, 435}, "Go now.");
    MakeLabel(&window, "lblNote", "Note:", {1200, 120, 975, 255}, Qt::AlignRight);
    CaptionedFrame* frame = MakeFrame(&window, "Frame1", "Frame", {120, 600, 4000, 2000});
    MakeCheckBox(frame, "chkBox", "Box", {120, 240, 975, 255});
    MakeOption(frame, "optOne", "One", {120, 540, 975, 255});
    MakeTextBox(frame, "txtText", "7", {1200, 240, 555, 285});
    EXPECT_EQ(Misplaced(&window, {{"btnGo", "Go && Stop", {120, 120, 975, 435}},
                                  {"lblNote", "Note:", {1200, 120, 975, 255}},
                                  {"Frame1", "Frame", {120, 600, 4000, 2000}},
                                  {"chkBox", "Box", {120, 240, 975, 255}},
                                  {"optOne", "One", {120, 540, 975, 255}},
                                  {"txtText", "7", {1200, 240, 555, 285}}}),
              std::vector<std::string>{});
    EXPECT_EQ(window.findChild<QPushButton*>("btnGo")->toolTip(), "Go now.");
    EXPECT_EQ(window.findChild<QLabel*>("lblNote")->alignment(), Qt::AlignRight);
}

TEST_F(WindowControls, AWrappingLabelWrapsItsCaptionFromTheTop) {
    QLabel* label = MakeWrappingLabel(&window, "lblLong", "A caption longer than its place",
                                      {120, 120, 975, 555});
    EXPECT_EQ(
        Misplaced(&window, {{"lblLong", "A caption longer than its place", {120, 120, 975, 555}}}),
        std::vector<std::string>{});
    EXPECT_TRUE(label->wordWrap());
    // QLabel centres its text vertically unless told otherwise, so the top alignment has to be
    // set.
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// How dark a pixel is, 0 for white.
// At the widget's coordinates x, y: a grab on a high-resolution screen has more pixels.
int Darkness(const QImage& image, int x, int y) {
    // With a ratio of 2, the widget's point 10, 5 is the image's pixel 20, 10.
    const qreal ratio = image.devicePixelRatio();
    return 255 - qGray(image.pixel(int(x * ratio), int(y * ratio)));
}

TEST_F(WindowControls, TheFrameLineRunsThroughTheMiddleOfTheCaption) {
    CaptionedFrame* frame = MakeFrame(&window, "Frame1", "Frame Caption", {120, 120, 4000, 1500});
    Show();
    SaveScreenshot(&window, "CaptionedFrame");
    const QImage image = frame->grab().toImage();
    const int line = frame->LineTop();
    const QRect caption = frame->CaptionRect();
    EXPECT_GT(line, 0);
    EXPECT_LT(line, caption.bottom());
    // Right of the caption the top line is drawn at the caption's middle row, and nothing
    // is drawn a caption's height below, where a caption-above-the-line frame would have it.
    const int x = caption.right() + 20;
    // More than 40 means a grey below 215 and counts as line; less than 20 means a grey above 235
    // and counts as background.
    EXPECT_GT(Darkness(image, x, line), 40);
    EXPECT_LT(Darkness(image, x, caption.bottom() + 2), 20);
    // The line leaves a gap for the caption.
    int darkestInGap = 0;
    // The two leftmost columns of the caption are looked at, and the darker one is kept, so a line
    // running through either fails the test.
    for (int gx = caption.left(); gx <= caption.left() + 1; ++gx)
        darkestInGap = std::max(darkestInGap, Darkness(image, gx, line));
    EXPECT_LT(darkestInGap, 20);
}

// Child widgets inherit their parent's font in Qt. The bold must stay in the caption's own font,
// because a bold font on the frame would spread to the label.
TEST_F(WindowControls, ABoldCaptionLeavesTheControlsInsidePlain) {
    CaptionedFrame* frame =
        MakeFrame(&window, "Frame1", "Oscillator", {120, 120, 4000, 1500}, FrameCaption::Bold);
    QLabel* label = MakeLabel(frame, "lblInside", "Inside", {120, 300, 975, 255});
    Show();
    SaveScreenshot(&window, "CaptionedFrameBold");
    EXPECT_TRUE(frame->CaptionFont().bold());
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(frame->font().bold());
}

// Four options in two rows, paired 0 with 1 and 2 with 3. `changes` takes each toggle as it
// happens, so tests can check the order as well as the end state.
class Pair : public WindowControls {
  protected:
    Pair() {
        frame = MakeFrame(&window, "Frame1", "Pairs", {120, 120, 4000, 1500});
        // Two pairs under one frame, as in a window with several rows of pairs.
        for (int i = 0; i < 4; ++i) {
            const std::string name = "opt(" + std::to_string(i) + ")";
            // Column is i % 2 and row is i / 2, so option 3 stands at 720, 700.
            option[i] = MakeOption(frame, name.c_str(), "",
                                   {120 + 600 * (i % 2), 300 + 400 * (i / 2), 300, 255});
            QObject::connect(option[i], &QRadioButton::toggled, [this, i](bool selected) {
                changes.push_back({i, selected});
            });
        }
        // Radio buttons under one parent exclude one another by default, which would make all four
        // a single group; the pairs split them.
        first = new OptionPair(option[0], option[1]);
        second = new OptionPair(option[2], option[3]);
    }
    std::vector<bool> Selected() const {
        return {option[0]->isChecked(), option[1]->isChecked(), option[2]->isChecked(),
                option[3]->isChecked()};
    }
    void Click(int i) {
        // The options have no caption, so the click aims 6 pixels from the left edge, at the round
        // mark.
        QTest::mouseClick(option[i], Qt::LeftButton, {}, QPoint(6, option[i]->height() / 2));
    }

    CaptionedFrame* frame;
    QRadioButton* option[4];
    OptionPair* first;
    OptionPair* second;
    std::vector<std::pair<int, bool>> changes;
};

// A second click on a selected option must not clear it, and a choice in one pair must not touch
// the other.
TEST_F(Pair, StartsWithNeitherSelectedAndTheUserPicksOne) {
    Show();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    Click(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    Click(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false})) << "stays selected";
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
    Click(3);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, true})) << "pairs are apart";
}

TEST_F(Pair, TheProgramSelectsAndDeselectsEachButton) {
    Show();
    first->SetSelected(option[0], true);
    first->SetSelected(option[1], true);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    // A plain exclusive group in Qt does not let its checked button be unchecked, so clearing a
    // pair goes through SetSelected.
    first->SetSelected(option[1], false);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    // Option 0 is already off, so this call must add no change to the list.
    first->SetSelected(option[0], false);
    // Selecting option 1 first turns option 0 off and then itself on, so both are never reported
    // as selected together.
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}, {1, false}}));
    // After the program cleared the pair, the user can pick either button again.
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
}

} // namespace
