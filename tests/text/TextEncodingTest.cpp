// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextEncoding.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the way from raw bytes to UTF-16 text and back. Bytes that are well-formed UTF-8 are
// detected as such, and the malformed rows of the table count as Latin-1, where each byte is one
// character, so they too come back unchanged. The tests after the table force an encoding that
// does not fit, or give text that no encoding can hold.
struct ReadCase : NamedCase {
    std::string bytes;
    TextEncoding detected;
    std::u16string text;
};

class ReadingBytes : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingBytes, GivesTheTextAndGoesBackByteForByte) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(DetectEncoding(c.bytes), c.detected);
    const std::u16string text = TextUnitsFromBytes(c.bytes, DetectEncoding(c.bytes));
    EXPECT_EQ(text, c.text);
    // The way back needs the detected encoding: the single byte E9 of the Latin-1 row would become
    // two bytes in UTF-8.
    EXPECT_EQ(BytesFromTextUnits(text, c.detected), c.bytes);
}

// A hex escape takes in every hex digit after it, so the literal is split before a "b". The row
// with a NUL gives its length, as the text would otherwise end there.
INSTANTIATE_TEST_SUITE_P(
    TextEncoding, ReadingBytes,
    testing::Values(
        ReadCase{"ascii", "a=\\IY", TextEncoding::Utf8, u"a=\\IY"},
        ReadCase{"utf8 letters", "caf\xc3\xa9", TextEncoding::Utf8, u"caf\u00e9"},
        ReadCase{"line and paragraph separators",
                 "a\xe2\x80\xa8"
                 "b\xe2\x80\xa9",
                 TextEncoding::Utf8, u"a\u2028b\u2029"},
        ReadCase{"beyond the basic plane", "\xf0\x9f\x98\x80", TextEncoding::Utf8, u"\U0001F600"},
        ReadCase{"byte order mark kept", "\xef\xbb\xbf[words]", TextEncoding::Utf8,
                 u"\ufeff[words]"},
        ReadCase{"nul", std::string("a\0b", 3), TextEncoding::Utf8, std::u16string(u"a\0b", 3)},
        ReadCase{"latin1", "caf\xe9", TextEncoding::Latin1, u"caf\u00e9"},
        ReadCase{"overlong form is latin1", "\xc0\x80", TextEncoding::Latin1, u"\u00c0\u0080"},
        ReadCase{"encoded surrogate is latin1", "\xed\xa0\x80", TextEncoding::Latin1,
                 u"\u00ed\u00a0\u0080"},
        ReadCase{"beyond U+10FFFF is latin1", "\xf4\x90\x80\x80", TextEncoding::Latin1,
                 u"\u00f4\u0090\u0080\u0080"},
        ReadCase{"cut sequence is latin1", "a\xe2\x80", TextEncoding::Latin1, u"a\u00e2\u0080"}),
    CaseName<ReadCase>);

// Each bad byte gets a replacement character of its own: the cut sequence E2 80 gives two, FF one.
TEST(TextEncoding, BadBytesReadAsUtf8BecomeReplacementCharacters) {
    EXPECT_EQ(TextUnitsFromBytes("a\xe2\x80"
                                 "b\xff",
                                 TextEncoding::Utf8),
              u"a\ufffd\ufffdb\ufffd");
}

// The euro sign has no Latin-1 byte, so the whole text turns to UTF-8, the é included, and the two
// encodings are not mixed.
TEST(TextEncoding, TextGoesBackAsLatin1OnlyWhenItFits) {
    EXPECT_EQ(BytesFromTextUnits(u"caf\u00e9", TextEncoding::Latin1), "caf\xe9");
    EXPECT_EQ(BytesFromTextUnits(u"caf\u00e9 \u20ac", TextEncoding::Latin1),
              "caf\xc3\xa9 \xe2\x82\xac");
}

// The surrogates are given as numbers because C++ allows no universal character name for them in a
// literal.
TEST(TextEncoding, LoneSurrogateBecomesTheReplacementCharacter) {
    const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(BytesFromTextUnits(lone), "a\xef\xbf\xbd"
                                        "b\xef\xbf\xbd");
}

} // namespace
