// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpStrings.h"
#include "tests/synth/SynthWindowFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>
#include <set>
#include <vector>

namespace {

// What the user does while a register write is on the wire: the events come before the link
// has reported the end of the write in progress, so the window's later writes wait for it.
using SynthWhileSending = SynthWindowTest;

QPoint HandleCentre(QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_All;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// A drag as the mouse makes it, faster than the line: the press, a move to every pixel to
// the right end and the release are all waiting before the first register write goes out,
// so they are handled while that write is on the wire, before the link can report its end.
// Returns once the release has been handled; the writes it led to may still be going out.
// `halfway` runs as one more waiting event, after the moves to the middle.
void FastDragToTheRightEnd(QSlider* slider, const std::function<void()>& halfway = {}) {
    bool released = false;
    QMetaObject::Connection watch =
        QObject::connect(slider, &QSlider::sliderReleased, [&] { released = true; });
    const QPoint start = HandleCentre(slider);
    auto post = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(
            slider, new QMouseEvent(type, QPointF(at), QPointF(slider->mapToGlobal(at)),
                                    Qt::LeftButton, buttons, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int x = start.x() + 1; x <= slider->width() + 10; ++x) {
        post(QEvent::MouseMove, {x, start.y()}, Qt::LeftButton);
        if (halfway && x == slider->width() / 2)
            QMetaObject::invokeMethod(slider, halfway, Qt::QueuedConnection);
    }
    post(QEvent::MouseButtonRelease, {slider->width() + 10, start.y()}, Qt::NoButton);
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return released; }));
    QObject::disconnect(watch);
}

TEST_F(SynthWhileSending, AFastDragNeverPutsABrokenWriteOnTheWireAndEndsOnTheFinalValue) {
    QSlider* slider = FreqSlider(1);
    Settle();
    FastDragToTheRightEnd(slider);
    const std::vector<ChipEvent> heard = Heard();
    ASSERT_EQ(slider->value(), 3999);
    ASSERT_FALSE(heard.empty());
    std::set<int> values;
    for (const ChipEvent& event : heard) {
        ASSERT_EQ(event.What, ChipEvent::Kind::RegisterWrite) << event;
        EXPECT_EQ(event.Number, 1) << event;
        values.insert(event.Value);
    }
    EXPECT_EQ(heard.back(), Reg(1, 3999));
    EXPECT_EQ(FreqBox(1)->text(), "3999");
    // The drag passed far more positions than one write's time allows for: the positions
    // that came while a write was on the wire were replaced by newer ones.
    EXPECT_LT(heard.size(), static_cast<std::size_t>(slider->width() / 4));
}

TEST_F(SynthWhileSending, ShutUpDuringADragStopsAtOnceAndStartsAfresh) {
    QSlider* slider = FreqSlider(2);
    VolSlider(2)->setValue(12);
    Settle();
    // The line has sent everything, so the drag's first write starts at once.
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return chip.QueuedOnLineAt(PseudoTerminal::Clock::now(), 9600) == 0; }));
    // The press comes while a write of the drag is on the wire.
    bool pressed = false;
    FastDragToTheRightEnd(slider, [&] {
        pressed = true;
        Button("btnShutUp")->click();
    });
    ASSERT_TRUE(pressed);
    const std::string bytes = HeardBytes();
    const std::size_t stop = bytes.find(StopString());
    ASSERT_NE(stop, std::string::npos) << "the stop string arrived";
    // Before it, whole, the drag's one write that was on the wire when Shut Up was pressed:
    // the positions after it waited for its end, and the stop dropped them.
    const std::vector<ChipEvent> before = DecodeChipStream(bytes.substr(0, stop));
    ASSERT_EQ(before.size(), 1u) << "a write of the drag was on the wire when Shut Up was pressed";
    EXPECT_EQ(before[0].What, ChipEvent::Kind::RegisterWrite) << before[0];
    EXPECT_EQ(before[0].Number, 2) << before[0];
    EXPECT_GT(before[0].Value, 0) << before[0];
    // From the stop string on every command is whole: the shut-up's writes, with the drag's
    // newest value for its register in the place where the shut-up queued its 0.
    EXPECT_EQ(DecodeChipStream(bytes.substr(stop)),
              (std::vector<ChipEvent>{ChipEvent::R(), Reg(12, 0), Reg(2, slider->value())}));
    EXPECT_EQ(slider->value(), 3999) << "the drag went on to the right end";
    EXPECT_EQ(FreqBox(2)->text(), "3999");
}

TEST_F(SynthWhileSending, ClosingWhileAPresetLoadsLeavesTheChipAtRest) {
    folder.Write("QVSounds.txt", "[Chord]\nFreq1=440\nVol1=20\nFreq2=550\nVol2=20\n");
    Box("txtSound")->setText("Chord");
    Settle();
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return chip.QueuedOnLineAt(PseudoTerminal::Clock::now(), 9600) == 0; }));
    // The close box is clicked as soon as the load has set the sliders: the load's first
    // write is on the wire and the others wait for its end.
    QMetaObject::invokeMethod(
        window.get(), [this] { window->close(); }, Qt::QueuedConnection);
    Click(Button("btnLoad"));
    ASSERT_TRUE(PseudoTerminal::WaitUntil([this] { return !window->isVisible(); }));
    const std::string bytes = HeardBytes();
    const std::size_t stop = bytes.find(StopString());
    ASSERT_NE(stop, std::string::npos);
    // The load's writes that waited never go out; the one on the wire arrives whole.
    EXPECT_EQ(DecodeChipStream(bytes.substr(0, stop)), (std::vector<ChipEvent>{Reg(1, 440)}));
    // Every slider the load moved goes back to rest, whatever the chip had heard of it.
    EXPECT_EQ(DecodeChipStream(bytes.substr(stop)),
              (std::vector<ChipEvent>{ChipEvent::R(), Reg(11, 0), Reg(12, 0), Reg(1, 0), Reg(2, 0),
                                      Reg(8, 0)}));
}

} // namespace
