// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SendProgress.h"
#include "chipfacts/LineRates.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// Checks the progress display of a send in three parts: the text of the line, the estimate of the
// time left, and the drawing and wiping of the line on a stream. The first two are pure
// calculations driven by tables, one parameterized test per row. The last follows one ProgressLine
// through its life and compares everything written so far after each step.
struct LineCase : NamedCase {
    std::size_t sent;
    std::size_t total;
    std::chrono::seconds left;
    int columns;
    std::string expected;
};

class SendProgressLines : public testing::TestWithParam<LineCase> {};

TEST_P(SendProgressLines, ShowTheShareSentInTheRoomThereIs) {
    const LineCase& c = GetParam();
    const std::string line = SendProgressLine(c.sent, c.total, c.left, c.columns);
    EXPECT_EQ(line, c.expected);
    // A width of 0 or 1 counts as unknown and is held to 80 columns.
    EXPECT_LT(line.size(), static_cast<std::size_t>(c.columns > 1 ? c.columns : 80))
        << "the last column stays free";
}

// Must stay above LineCases, which copies it while being initialized: globals in one file are
// initialized in the order they are defined.
const std::string Figures = "100 of 300 characters, 0:05 left";

// The bar is at most 40 wide and its filled part rounds down: 100 of 300 gives 13. At 45 columns
// 44 are usable; the 32 of the figures, two brackets and two spaces leave a bar of 8, of which 2
// are filled. A count above the total is shown as the total, and a total of 0 as a full bar.
const LineCase LineCases[] = {
    {{"a third sent"},
     100,
     300,
     5s,
     80,
     "[" + std::string(13, '#') + std::string(27, '-') + "]  " + Figures},
    {{"a terminal that does not say its width"},
     100,
     300,
     5s,
     0,
     "[" + std::string(13, '#') + std::string(27, '-') + "]  " + Figures},
    {{"all sent"},
     300,
     300,
     0s,
     80,
     "[" + std::string(40, '#') + "]  300 of 300 characters, 0:00 left"},
    {{"more counted than the total"},
     310,
     300,
     0s,
     80,
     "[" + std::string(40, '#') + "]  300 of 300 characters, 0:00 left"},
    {{"nothing to send"},
     0,
     0,
     0s,
     80,
     "[" + std::string(40, '#') + "]  0 of 0 characters, 0:00 left"},
    {{"minutes left"},
     1,
     2000,
     125s,
     80,
     "[" + std::string(40, '-') + "]  1 of 2000 characters, 2:05 left"},
    {{"a wide terminal keeps the bar's width"},
     150,
     300,
     5s,
     200,
     "[" + std::string(20, '#') + std::string(20, '-') + "]  150 of 300 characters, 0:05 left"},
    {{"a narrow terminal: a short bar"},
     100,
     300,
     5s,
     45,
     "[" + std::string(2, '#') + std::string(6, '-') + "]  " + Figures},
    {{"too narrow for a bar: the figures alone"}, 100, 300, 5s, 40, Figures},
    {{"too narrow for the figures: cut"}, 100, 300, 5s, 20, Figures.substr(0, 19)},
};

INSTANTIATE_TEST_SUITE_P(Cases, SendProgressLines, testing::ValuesIn(LineCases),
                         CaseName<LineCase>);

struct TimeCase : NamedCase {
    std::size_t sent;
    std::size_t total;
    std::chrono::nanoseconds elapsed;
    int baudRate;
    std::chrono::seconds expected;
};

class SendTimesLeft : public testing::TestWithParam<TimeCase> {};

TEST_P(SendTimesLeft, GoByTheRateSeenOrElseTheLine) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(SendTimeLeft(c.sent, c.total, c.elapsed, CharacterTime(c.baudRate)), c.expected);
}

// Once something is sent, the rate seen decides: 10 characters in 1 s leave 290, so 29 s. In the
// long send, 2,000,000 characters left times 24 h in nanoseconds is about 1.7e20, beyond a 64-bit
// integer.
const TimeCase TimeCases[] = {
    // 300 characters of 8.3 ms at 1200 baud take 2.5 s, shown as the whole seconds begun.
    {{"nothing sent yet: the line's rate"}, 0, 300, 0ns, 1200, 3s},
    {{"a third sent in a second: two more"}, 100, 300, 1s, 1200, 2s},
    {{"slower than the line (a chip holding it back)"}, 10, 300, 1s, 1200, 29s},
    {{"all sent"}, 300, 300, 3s, 1200, 0s},
    {{"a long send does not overflow"}, 1'000'000, 3'000'000, 24h, 9600, 48h},
};

INSTANTIATE_TEST_SUITE_P(Cases, SendTimesLeft, testing::ValuesIn(TimeCases), CaseName<TimeCase>);

TEST(ProgressLine, RedrawsInPlaceBlanksWhatAShorterLineLeavesAndWipesAtTheEnd) {
    std::ostringstream out;
    {
        // The inner scope ends the line's life while the stream still exists, so what its
        // destructor writes can be checked.
        ProgressLine line(out);
        line.Draw("abcd");
        EXPECT_EQ(out.str(), "\rabcd");
        // Two spaces cover the old "cd", then the text is written again so the cursor ends right
        // after it.
        line.Draw("ab");
        EXPECT_EQ(out.str(), "\rabcd\rab  \rab");
        line.Clear();
        EXPECT_EQ(out.str(), "\rabcd\rab  \rab\r  \r");
        line.Clear();
        EXPECT_EQ(out.str(), "\rabcd\rab  \rab\r  \r") << "nothing shown, nothing to wipe";
        line.Draw("xyz");
    }
    EXPECT_EQ(out.str(), "\rabcd\rab  \rab\r  \r\rxyz\r   \r") << "wiped when it goes";
}

} // namespace
