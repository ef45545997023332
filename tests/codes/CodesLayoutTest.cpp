// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodesLayout.h"

#include <gtest/gtest.h>

namespace {

// Checks where the text box and the two buttons go for a window size in twips, first as full
// rectangles for one size, then as spacing rules over several sizes.
TEST(CodesLayout, FirstShownSize) {
    const CodesLayout layout = LayOutCodesWindow(7335, 5265);
    EXPECT_EQ(layout.codesBox, (TwipsRect{0, 0, 7335, 4710}));
    EXPECT_EQ(layout.doneButton, (TwipsRect{6120, 4770, 1155, 435}));
    EXPECT_EQ(layout.copyButton, (TwipsRect{4365, 4770, 1695, 435}));
}

TEST(CodesLayout, ButtonsKeepTheirCornerAndTheBoxNeverGoesNegative) {
    struct Case {
        int width;
        int height;
        int textHeight;
    };
    // The box gets the height less 555: the button's 435 with 60 above and below. So 556 leaves 1
    // and 555 leaves 0, but a negative remainder becomes 1, as at 554.
    const Case cases[] = {
        {9000, 8000, 7445}, {7335, 556, 1}, {7335, 555, 0}, {7335, 554, 1},
        {7335, 300, 1},     {7335, 0, 1},   {1000, 15, 1},
    };
    for (const Case& c : cases) {
        const CodesLayout layout = LayOutCodesWindow(c.width, c.height);
        EXPECT_EQ(layout.codesBox, (TwipsRect{0, 0, c.width, c.textHeight}))
            << c.width << " x " << c.height;
        // 60 twips from the bottom and right edges, Copy 60 twips left of Done.
        EXPECT_EQ(layout.doneButton.top + layout.doneButton.height + 60, c.height);
        // At width 1000 this puts Done's left edge at -215: the buttons keep size and distance and
        // run out of the window on the left.
        EXPECT_EQ(layout.doneButton.left + layout.doneButton.width + 60, c.width);
        EXPECT_EQ(layout.copyButton.top, layout.doneButton.top);
        EXPECT_EQ(layout.copyButton.left + layout.copyButton.width + 60, layout.doneButton.left);
        EXPECT_EQ(layout.copyButton.width, 1695);
        EXPECT_EQ(layout.doneButton.width, 1155);
        EXPECT_EQ(layout.doneButton.height, 435);
    }
}

} // namespace
