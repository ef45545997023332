#include "phrase/SayDataInsertion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InsertCase {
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

INSTANTIATE_TEST_SUITE_P(
    Caret, InsertIntoSayDataTest,
    testing::Values(InsertCase{u"", 0, 0, u"\\IY", u"\\IY ", 4},
                    InsertCase{u"\\IY ", 4, 4, u"\\EH", u"\\IY \\EH ", 8},
                    // In front of existing text the caret first steps over the blank after \IY.
                    InsertCase{u"\\IY \\EH", 3, 3, u"\\AX", u"\\IY \\AX \\EH", 8},
                    // Several blanks are all stepped over.
                    InsertCase{u"\\IY   \\EH", 3, 3, u"\\AX", u"\\IY   \\AX \\EH", 10},
                    // A selection is replaced as it stands, without stepping.
                    InsertCase{u"\\IY \\EH \\LE", 4, 7, u"\\AX", u"\\IY \\AX  \\LE", 8},
                    InsertCase{u"\\IY \\EH \\LE", 7, 4, u"\\AX", u"\\IY \\AX  \\LE", 8},
                    // Blanks at the end are stepped over too.
                    InsertCase{u"\\IY  ", 3, 3, u"\\EH", u"\\IY  \\EH ", 9},
                    // A line break is no blank.
                    InsertCase{u"\\IY\n\\EH", 3, 3, u"\\AX", u"\\IY\\AX \n\\EH", 7},
                    // An empty item inserts a single blank.
                    InsertCase{u"\\IY", 3, 3, u"", u"\\IY ", 4},
                    // A caret past the end is held at the end.
                    InsertCase{u"\\IY", 10, 10, u"\\EH", u"\\IY\\EH ", 7}));

} // namespace
