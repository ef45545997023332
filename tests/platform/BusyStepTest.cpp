#include "platform/BusyStep.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The pointer the application shows over its windows, the arrow when nothing overrides it.
Qt::CursorShape Pointer() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(BusyStep, TheButtonRestsAndThePointerIsBusyForTheWholeStep) {
    QPushButton button(QStringLiteral("Write"));
    bool enabledDuring = true;
    Qt::CursorShape pointerDuring = Qt::ArrowCursor;
    bool enabledWhenEventsRanAtTheEnd = true;
    {
        const BusyStep step(&button);
        enabledDuring = button.isEnabled();
        pointerDuring = Pointer();
        // A timer that fires while the step ends sees the button still resting.
        QTimer::singleShot(0, [&] { enabledWhenEventsRanAtTheEnd = button.isEnabled(); });
    }
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(pointerDuring, Qt::WaitCursor);
    EXPECT_FALSE(enabledWhenEventsRanAtTheEnd);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyStep, AButtonGoneDuringTheStepIsLeftAlone) {
    auto button = std::make_unique<QPushButton>(QStringLiteral("Write"));
    {
        const BusyStep step(button.get());
        button.reset(); // the step closed its window
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
