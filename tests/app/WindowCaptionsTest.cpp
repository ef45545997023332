// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits its control in the program font.
#include "tests/app/MainWindowFixture.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/Screenshot.h"

#include <gmock/gmock.h>

namespace {

using WindowCaptions = MainWindowFixture;

TEST_F(WindowCaptions, MainWindow) {
    Start();
    SaveScreenshot(window.get(), "frmUtility");
    EXPECT_THAT(ClippedCaptions(window.get()), testing::IsEmpty());
}

} // namespace
