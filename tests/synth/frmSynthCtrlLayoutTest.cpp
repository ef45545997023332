// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CaptionFit.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "tests/synth/SynthWindowFixture.h"
#include "windowkit/CaptionedFrame.h"
#include "windowkit/WindowGeometry.h"

#include <QScreen>

#include <deque>
#include <string>
#include <vector>

namespace {

using SynthLayout = SynthWindowTest;

// Each oscillator frame holds the same six controls. Their names are kept in `names`, which
// must outlive the placements (a deque keeps each name where it is as more are added).
std::vector<Placement> OscillatorControls(int n, std::deque<std::string>& names) {
    // Turns a control's name and the oscillator's number into the object name, such as "txtFreq"
    // with 2 into "txtFreq(2)". The pointer handed back points into the string stored in `names`,
    // so that string must not move or change while a placement uses it.
    auto name = [&](const char* control) {
        names.push_back(std::string(control) + "(" + std::to_string(n) + ")");
        return names.back().c_str();
    };
    // The same six places serve all five oscillators because they count from the frame's own
    // corner, not the window's. The numbers are left, top, width and height in twips: a slider
    // ends at 1740 + 5175 = 6915, inside the frame's width of 7095.
    return {
        {name("lbl1"), "Frequency:", {120, 300, 855, 255}},
        {name("txtFreq"), "0", {1020, 300, 675, 285}},
        {name("scFreq"), "", {1740, 300, 5175, 255}},
        {name("Label1"), "Volume:", {120, 600, 855, 255}},
        {name("txtVol"), "0", {1020, 600, 675, 285}},
        {name("scVol"), "", {1740, 600, 5175, 255}},
    };
}

// Needs a window that has just opened: the boxes' expected texts below are their opening values,
// such as 96 for the master volume and 88 for the envelope frequency.
TEST_F(SynthLayout, EveryControlAtItsPlaceWithItsCaption) {
    SaveScreenshot(window.get(), QStringLiteral("FrmSynthCtrl"));
    EXPECT_EQ(window->windowTitle(), "Quelvox Synth Control");
    // The design size is in twips and the window's is in pixels, so each side is converted for
    // this window before they are compared.
    EXPECT_EQ(window->size(), QSize(TwipsX(window.get(), 9375), TwipsY(window.get(), 7860)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Qt::Tool is made of several bits and testFlag asks for all of them, so a plain Qt::Dialog
    // window would not pass.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));

    // Each place counts from the control's direct container, so a control that moves to another
    // frame needs new numbers. "FrameOsc(1)" has its top at 240 inside "Frame1", which itself
    // starts at 1200 in the window. Sliders and lines have no caption and carry an empty one.
    std::vector<Placement> controls{
        {"FrameOsc(7)", "Mains", {60, 60, 9255, 1095}},
        {"lbl1(7)", "Master Volume:", {120, 300, 1575, 255}},
        {"txtLevel(1)", "96", {1740, 300, 675, 285}},
        {"scLevel(1)", "", {2460, 300, 4335, 255}},
        {"lbl1(0)", "Envelope Frequency:", {120, 660, 1575, 255}},
        {"txtEnvFreq", "88", {1740, 660, 675, 285}},
        {"scEnvolopeFreq", "", {2460, 660, 4335, 255}},
        {"lbl1(8)", "Envelope Type:", {7200, 240, 1935, 255}},
        {"Option1(0)", "Saw", {7080, 540, 1020, 255}},
        {"Option1(1)", "Sine", {7080, 780, 1020, 255}},
        {"Option1(2)", "Triangle", {8100, 540, 1095, 255}},
        {"Option1(3)", "Square", {8100, 780, 1095, 255}},
        {"Frame1", "Tone Generators", {60, 1200, 9255, 3375}},
        {"Check2(1)", "Enveloped", {780, 360, 1155, 255}},
        {"Frame2", "Tools", {120, 660, 1755, 2595}},
        {"Command1", "Harmonise", {240, 300, 1275, 255}},
        {"Label4", "H-Freq:", {300, 720, 555, 255}},
        {"txtHFreq", "110", {900, 660, 615, 285}},
        {"Label5", "Freq Adj", {420, 1200, 975, 255}},
        {"Command3", "Z", {1440, 1200, 255, 255}},
        {"scFreqAdjTone", "", {60, 1500, 1635, 255}},
        {"Label2", "Volume Adj", {420, 1980, 975, 255}},
        {"Command2", "Z", {1440, 1980, 255, 255}},
        {"scVolAdjTone", "", {60, 2280, 1635, 255}},
        {"Line1", "", {0, 1005, 1755, 30}},
        {"Line2", "", {0, 1785, 1755, 30}},
        {"FrameOsc(1)", "Oscillator #1", {1980, 240, 7095, 975}},
        {"FrameOsc(2)", "Oscillator #2", {1980, 1260, 7095, 975}},
        {"FrameOsc(3)", "Oscillator #3", {1980, 2280, 7095, 975}},
        {"FrameOsc(6)", "Noise Generators", {60, 4620, 9255, 2775}},
        {"lbl1(6)", "Distortion:", {2100, 300, 855, 255}},
        {"txtLevel(0)", "0", {3000, 300, 675, 285}},
        {"scLevel(0)", "", {3720, 300, 5175, 255}},
        {"Check2(0)", "One Half Enveloped", {180, 420, 1155, 375}},
        {"FrameOsc(4)", "Oscillator #4", {1980, 660, 7095, 975}},
        {"FrameOsc(5)", "Oscillator #5", {1980, 1680, 7095, 975}},
        {"Label3", "Sound:", {60, 7500, 1455, 255}},
        {"txtSound", "", {1560, 7440, 1395, 345}},
        {"btnLoad", "Load", {3060, 7440, 1155, 375}},
        {"btnSave", "Save", {4260, 7440, 1155, 375}},
        {"btnShutUp", "Shut Up", {6900, 7440, 1155, 375}},
        {"btnDone", "Done", {8160, 7440, 1155, 375}},
    };
    // Has to live until Misplaced has run, since the 30 placements added by the loop point into
    // it.
    std::deque<std::string> names;
    for (int n = 1; n <= 5; ++n)
        for (const Placement& control : OscillatorControls(n, names))
            controls.push_back(control);
    // Comparing whole lists with an empty one makes a failure print everything the helper found,
    // not just the first control that is off.
    EXPECT_EQ(Misplaced(window.get(), controls), std::vector<std::string>{});
    EXPECT_EQ(ClippedCaptions(window.get()), std::vector<std::string>{});
}

TEST_F(SynthLayout, FramesSitInsideTheirContainersWithBoldCaptions) {
    const std::vector<std::pair<const char*, const char*>> nesting{
        {"FrameOsc(7)", "FrmSynthCtrl"},
        {"Frame1", "FrmSynthCtrl"},
        {"Frame2", "Frame1"},
        {"FrameOsc(1)", "Frame1"},
        {"FrameOsc(3)", "Frame1"},
        {"FrameOsc(6)", "FrmSynthCtrl"},
        {"FrameOsc(4)", "FrameOsc(6)"},
        {"FrameOsc(5)", "FrameOsc(6)"},
    };
    for (const auto& [frameName, containerName] : nesting) {
        // Looking the frame up by its type as well as its name also proves that it is a
        // CaptionedFrame, which CaptionFont needs.
        auto* frame = Find<CaptionedFrame>(QString::fromUtf8(frameName));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget()->objectName(), QString::fromUtf8(containerName));
        EXPECT_TRUE(frame->CaptionFont().bold()) << frameName;
        // A child's geometry is given in its parent's coordinates, as is the parent's rect, so the
        // two compare without any mapping.
        EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry())) << frameName;
    }
    // Qt hands a widget's font down to its children. A frame made bold as a whole would make its
    // labels bold too, so a label inside "FrameOsc(1)" is checked for the plain font.
    EXPECT_FALSE(Find<QWidget>("lbl1(1)")->font().bold());
}

// Oscillators 1 and 5 stand for the five. The two level sliders differ: distortion, index 0, runs
// to 255 and master volume, index 1, only to 127.
TEST_F(SynthLayout, SlidersRunFromZeroToTheirRegistersMaximum) {
    const std::vector<std::pair<QString, int>> maxima{
        {"scFreq(1)", 3999}, {"scFreq(5)", 3999},     {"scVol(1)", 31},
        {"scVol(5)", 31},    {"scEnvolopeFreq", 255}, {"scLevel(0)", 255},
        {"scLevel(1)", 127}, {"scFreqAdjTone", 200},  {"scVolAdjTone", 200},
    };
    for (const auto& [name, maximum] : maxima) {
        QSlider* slider = Slider(name);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), 0) << name.toStdString();
        EXPECT_EQ(slider->maximum(), maximum) << name.toStdString();
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    }
}

TEST_F(SynthLayout, OpensCentredOnTheScreen) {
    const QRect screen = window->screen()->availableGeometry();
    const QPoint offset = window->frameGeometry().center() - screen.center();
    // The distance is the sum of both offsets in pixels, which leaves room for rounding and the
    // window's border: 5 across and 3 down passes, 5 and 4 does not.
    EXPECT_LE(offset.manhattanLength(), 8);
}

} // namespace
