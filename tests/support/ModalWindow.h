// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/OnceWhen.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Clicks `button` and runs `inside` on the window of type Window that the click shows
// modally (with exec()), whose parent must be `owner`; `inside` closes it. The test fails
// when no such window shows.
template <typename Window>
void WithModalWindow(QWidget* button, const QWidget* owner,
                     const std::function<void(Window&)>& inside) {
    bool shown = false;
    const OnceWhen opened(
        [] { return qobject_cast<Window*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            shown = true;
            EXPECT_EQ(window->parentWidget(), owner);
            inside(*window);
        });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(shown);
}
