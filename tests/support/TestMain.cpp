// SPDX-License-Identifier: GPL-3.0-or-later
// Every test executable starts one QApplication on the offscreen platform (unless another
// platform is asked for), so window tests and logic tests run alike without a display.
#include "windowkit/ProgramFont.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    UseProgramFont();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
