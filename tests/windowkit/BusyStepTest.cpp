// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/BusyStep.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTest>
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
    bool timerRan = false;
    {
        const BusyStep step(&button);
        enabledDuring = button.isEnabled();
        pointerDuring = Pointer();
        // A click that arrived while the step worked runs from the loop after it, and must
        // find the button still resting.
        QTimer::singleShot(0, [&] {
            enabledWhenEventsRanAtTheEnd = button.isEnabled();
            timerRan = true;
        });
    }
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(pointerDuring, Qt::WaitCursor);
    // The pointer is back as soon as the step ends; the button only from the event loop.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(button.isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan && button.isEnabled(); }, 5000));
    EXPECT_FALSE(enabledWhenEventsRanAtTheEnd);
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
