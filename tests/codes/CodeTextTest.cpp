// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeText.h"
#include "codes/CodeTable.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how typed code text is brought into one canonical spelling and how it is turned into
// bytes. Tables of cases feed NormalizeCodeText and EncodeCodeText separately, so the encoder is
// given the raw input and not the canonical text. The later tests compare the encoder with itself
// over different separators, with the names and pitches of the code table, and with a long
// repeated input. The tests share no state and need no order.
class CodeTextTest : public testing::Test {};

struct WorkedExample {
    const char* input;
    const char* canonical;
    // A std::string because zero is a valid code: the bytes for "\\0 \\IY" start with 0, which
    // would end a C string at once.
    std::string bytes;
};

// A token without a code stays in the canonical text but adds no byte: \XX is still there after
// normalizing, yet the bytes go straight from 128 to 131.
TEST_F(CodeTextTest, WorkedExamples) {
    const std::vector<WorkedExample> examples = {
        {"\\IY \\EH", " \\IY \\EH", Bytes({128, 131})},
        {"\\p2,\\ow", " \\P2 \\OW", Bytes({2, 137})},
        {"\\NTA2", " \\NTA2", Bytes({22, 110})},
        {"\\VOLUME \\96", " \\VOLUME \\96", Bytes({20, 96})},
        {"\\0 \\IY", " \\0 \\IY", Bytes({0, 128})},
        {"\\00", " \\00", ""},
        {"\\5", " \\5", Bytes({5})},
        {"\\IY \\XX \\EH", " \\IY \\XX \\EH", Bytes({128, 131})},
        {"hello \\IY", "HELLO \\IY", Bytes({128})},
    };
    for (const WorkedExample& example : examples) {
        EXPECT_EQ(NormalizeCodeText(example.input), example.canonical) << example.input;
        EXPECT_EQ(EncodeCodeText(example.input), example.bytes) << example.input;
    }
}

TEST_F(CodeTextTest, NormalizeCases) {
    struct Case {
        // Not a const char*, since one input has a zero byte in its middle and would be cut off
        // there.
        std::string input;
        std::string canonical;
    };
    // A run of separators shrinks to one blank and backslash before the next token, and separators
    // at the end vanish. A word at the very start gets no prefix, so "a-b.c" becomes "A \\B \\C".
    const std::vector<Case> cases = {
        {"", ""},
        {"   ", ""},
        {" ,\\,\t\r\n", ""},
        {"\\\\\\IY", " \\IY"},
        {"\\IY\\", " \\IY"},
        {"\\iy,, \\eh", " \\IY \\EH"},
        {"\\ntc#1", " \\NTC#1"},
        {"a-b.c", "A \\B \\C"},
        {"\\IY\r\n\\EH", " \\IY \\EH"},
        // Bytes outside ASCII are separators, never letters.
        {"\\IY\xe9\\EH", " \\IY \\EH"},
        {"\\IY" + std::string(1, '\0') + "EH", " \\IY \\EH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeCodeText(c.input), c.canonical) << c.input;
}

TEST_F(CodeTextTest, EncodeCases) {
    struct Case {
        const char* input;
        std::string bytes;
    };
    // "\\0" is code 0 and "\\05" is 5, but "\\00" gives nothing. An exponent counts when digits
    // follow it: "\\1E2" is 100, "\\2E" stays 2, and "\\1E3" is dropped because 1000 does not fit
    // a byte. A note brings its own 22, so "\\PITCH \\NTA3" gives 22 twice before 220.
    const std::vector<Case> cases = {
        {"", ""},
        {" , \\ ,,\\  ", ""},
        {"\\P5", Bytes({5})},
        {"\\5", Bytes({5})},
        {"\\0", Bytes({0})},
        {"\\00", ""},
        {"\\05", Bytes({5})},
        {"\\NTC#1", Bytes({22, 35})},
        {"\\ntf#2", Bytes({22, 93})},
        {"\\D11", Bytes({251})},
        {"\\M2", Bytes({254})},
        {"hello", ""},
        // The first character of a leading word is skipped, whatever it is.
        {"x5 \\IY", Bytes({5, 128})},
        {"55", Bytes({5})},
        // A number runs up to the first character that cannot continue it.
        {"\\5IY", Bytes({5})},
        {"\\1E2", Bytes({100})},
        {"\\1d2", Bytes({100})},
        {"\\2E", Bytes({2})},
        {"\\255", Bytes({255})},
        {"\\256", ""},
        {"\\IY \\256 \\EH", Bytes({128, 131})},
        {"\\1E3", ""},
        {"\\1E400", ""},
        {"\\99999999999999999999999", ""},
        // "-" and "." separate tokens, so a sign or a fraction never reaches the number.
        {"\\-5", Bytes({5})},
        {"\\2.5", Bytes({2, 5})},
        {"\\PITCH \\NTA3", Bytes({22, 22, 220})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeCodeText(c.input), c.bytes) << c.input;
}

TEST_F(CodeTextTest, AnyRunOfSeparatorsEncodesLikeOneBlank) {
    // Taken from the encoder itself, so this test shows sameness alone; the actual bytes 128 and
    // 131 are fixed in WorkedExamples.
    const std::string expected = EncodeCodeText("\\IY \\EH");
    for (const char* separators : {",, ", " ,, ", "\t", "\r\n", "\\\\", " , \\ "}) {
        const std::string input = std::string("\\IY") + separators + "\\EH";
        EXPECT_EQ(EncodeCodeText(input), expected) << input;
    }
}

TEST_F(CodeTextTest, EveryNameEncodesToItsCode) {
    for (int index = 0; index < CodeTableSize; ++index) {
        const std::string name = CodeName(index);
        if (name.empty())
            continue;
        // Note entries have indices above 255 and do not fit a byte. They are sent as the pitch
        // code 22 and the note's pitch: index 330 becomes 22, 110.
        const std::string expected = index < 256 ? Bytes({index}) : Bytes({22, NotePitch(index)});
        EXPECT_EQ(EncodeCodeText(name), expected) << name;
    }
}

// Texts beyond the 16-bit counters of older tools are encoded whole, never cut short.
TEST_F(CodeTextTest, LongTextIsEncodedWhole) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        input += "\\IY,\\0 ";
        // A zero in every pair would reveal an encoder that stops at a zero byte.
        expected += Bytes({128, 0});
    }
    // Makes sure the input is long enough to prove anything: 20000 times 7 characters are 140000,
    // and the 40000 expected bytes are past 32767 too.
    ASSERT_GT(input.size(), 32767u);
    EXPECT_EQ(EncodeCodeText(input), expected);
}

} // namespace
