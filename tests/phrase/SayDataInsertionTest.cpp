// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SayDataInsertion.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how one sound code goes into the Say Data at a caret or over a selection. Each row gives
// the text, the two selection ends and the item; InsertIntoSayDataAt works out the insertion,
// ApplyInsertion builds the new text from it, and both that text and the resulting caret are
// compared. The two ends may come in either order.
struct InsertCase : NamedCase {
    const char16_t* sayData;
    int selectionStart;
    int selectionEnd;
    const char16_t* item;
    const char16_t* expected;
    int caret;
};

class InsertIntoSayDataTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertIntoSayDataTest, PutsTheItemAndOneBlankAtTheCaret) {
    const InsertCase& c = GetParam();
    const SayDataInsertion insertion =
        InsertIntoSayDataAt(c.sayData, c.selectionStart, c.selectionEnd, c.item);
    EXPECT_EQ(ApplyInsertion(c.sayData, insertion), std::u16string(c.expected));
    EXPECT_EQ(insertion.caret, c.caret);
}

// A bare caret first moves past the blanks that follow it: in "\IY \EH" it goes from 3 to 4, the
// item and its blank take four more places, and the caret ends at 8.
INSTANTIATE_TEST_SUITE_P(
    Caret, InsertIntoSayDataTest,
    testing::Values(
        InsertCase{"into an empty box", u"", 0, 0, u"\\IY", u"\\IY ", 4},
        InsertCase{"after a blank", u"\\IY ", 4, 4, u"\\EH", u"\\IY \\EH ", 8},
        InsertCase{"steps over the blank in front of text", u"\\IY \\EH", 3, 3, u"\\AX",
                   u"\\IY \\AX \\EH", 8},
        InsertCase{"steps over several blanks", u"\\IY   \\EH", 3, 3, u"\\AX", u"\\IY   \\AX \\EH",
                   10},
        // A selection is replaced as it stands, without stepping.
        InsertCase{"replaces a selection", u"\\IY \\EH \\LE", 4, 7, u"\\AX", u"\\IY \\AX  \\LE", 8},
        InsertCase{"replaces a backward selection", u"\\IY \\EH \\LE", 7, 4, u"\\AX",
                   u"\\IY \\AX  \\LE", 8},
        InsertCase{"steps over blanks at the end", u"\\IY  ", 3, 3, u"\\EH", u"\\IY  \\EH ", 9},
        InsertCase{"a line break is no blank", u"\\IY\n\\EH", 3, 3, u"\\AX", u"\\IY\\AX \n\\EH", 7},
        InsertCase{"empty item inserts one blank", u"\\IY", 3, 3, u"", u"\\IY ", 4},
        InsertCase{"caret past the end is held at the end", u"\\IY", 10, 10, u"\\EH", u"\\IY\\EH ",
                   7}),
    CaseName<InsertCase>);

} // namespace
