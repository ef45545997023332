#include "tests/synth/SynthWindowFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <set>
#include <vector>

namespace {

using SynthDrag = SynthWindowTest;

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
// so they arrive while writes are on the wire.
void FastDragToTheRightEnd(QSlider* slider) {
    const QPoint start = HandleCentre(slider);
    auto post = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(
            slider, new QMouseEvent(type, QPointF(at), QPointF(slider->mapToGlobal(at)),
                                    Qt::LeftButton, buttons, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int x = start.x() + 1; x <= slider->width() + 10; ++x)
        post(QEvent::MouseMove, {x, start.y()}, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, {slider->width() + 10, start.y()}, Qt::NoButton);
}

TEST_F(SynthDrag, AFastDragNeverPutsABrokenWriteOnTheWireAndEndsOnTheFinalValue) {
    QSlider* slider = FreqSlider(1);
    Settle();
    FastDragToTheRightEnd(slider);
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return !slider->isSliderDown(); }));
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

TEST_F(SynthDrag, ShutUpDuringADragStopsAtOnceAndStartsAfresh) {
    QSlider* slider = FreqSlider(2);
    VolSlider(2)->setValue(12);
    Settle();
    FastDragToTheRightEnd(slider);
    // The press comes after the first writes of the drag, while one is on the wire.
    QTimer::singleShot(0, window.get(), [&] { Click(Button("btnShutUp")); });
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return !slider->isSliderDown(); }));
    const std::vector<ChipEvent> heard = Heard();
    // After the stop string every command is whole: the shut-up's writes, then what the drag
    // still did.
    std::size_t stop = 0;
    while (stop < heard.size() && heard[stop] != ChipEvent::R())
        ++stop;
    ASSERT_LT(stop, heard.size()) << "the stop string arrived";
    for (std::size_t i = stop + 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i].What, ChipEvent::Kind::RegisterWrite) << heard[i];
    EXPECT_NE(std::find(heard.begin() + static_cast<std::ptrdiff_t>(stop), heard.end(), Reg(12, 0)),
              heard.end());
    EXPECT_EQ(heard.back(), Reg(2, slider->value()));
}

} // namespace
