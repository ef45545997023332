// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EepromImage.h"

#include "dictionary/DictionaryFile.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sixteen empty phrases with the given ones set.
EepromPhrases Phrases(std::initializer_list<std::pair<int, std::string>> set) {
    EepromPhrases phrases;
    for (const auto& [index, text] : set)
        phrases[static_cast<std::size_t>(index)] = text;
    return phrases;
}

struct ImageCase : NamedCase {
    EepromPhrases phrases;
    std::string image;
};

class EepromImage : public testing::TestWithParam<ImageCase> {
  protected:
    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
    void SetUp() override { folder.Write("Tellomat.Dic", "[words]\nhello=\\HE \\EH \\LE \\OW\n"); }
};

TEST_P(EepromImage, HoldsTheStartTableAndTheTerminatedPhrases) {
    const ImageCase& c = GetParam();
    EXPECT_EQ(GetEEPROMPhraseString(c.phrases, dictionary), c.image);
    // The used count's size, found without making the image.
    EXPECT_EQ(EepromImageSize(c.phrases, dictionary), c.image.size());
}

// A 255 in the table marks an empty phrase, which takes no bytes behind the table.
const std::string SixteenEmpty(16, '\xFF');

// With two phrases, the first starts at 16, right behind the table, and takes 128, 131 and the
// closing 255, so the next one starts at 19. A code 255 inside a phrase looks just like the
// closing byte but is kept. An unknown mnemonic yields no codes and still gets an address and a
// closing byte, which moves the phrase after it to 17, while blanks and unknown words get neither.
INSTANTIATE_TEST_SUITE_P(
    Table, EepromImage,
    testing::Values(ImageCase{"all empty", {}, SixteenEmpty},
                    ImageCase{"two phrases", Phrases({{0, "\\IY \\EH"}, {2, "\\P6"}}),
                              Bytes({16,  255, 19,  255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 128, 131, 255, 6,   255})},
                    ImageCase{"phrase 0 empty, phrase 1 not", Phrases({{1, "\\P6"}}),
                              Bytes({255, 16, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 6, 255})},
                    ImageCase{"code 255 kept in place", Phrases({{0, "\\P6 \\255 \\P6"}}),
                              std::string(1, '\x10') + std::string(15, '\xFF') +
                                  Bytes({6, 255, 6, 255})},
                    ImageCase{"blanks only and unknown words are empty",
                              Phrases({{0, "   "}, {1, "nowhere"}, {2, "\\P6"}}),
                              Bytes({255, 255, 16}) + std::string(13, '\xFF') + Bytes({6, 255})},
                    ImageCase{"dictionary words translated", Phrases({{3, "hello"}}),
                              Bytes({255, 255, 255, 16}) + std::string(12, '\xFF') +
                                  Bytes({183, 131, 145, 137, 255})},
                    ImageCase{"mnemonics of no code still get an entry",
                              Phrases({{0, "\\NOSUCH"}, {1, "\\P6"}}),
                              Bytes({16, 17}) + std::string(14, '\xFF') + Bytes({255, 6, 255})}),
    CaseName<ImageCase>);

// imageSize is 16 for the table, plus the codes, plus one closing byte: 202 codes give 219, and
// the 21 reserved bytes make that 240.
struct UsedCase : NamedCase {
    int codes; // in phrase 0, all others empty
    int imageSize;
    const char* text;
    IndicatorLevel colour;
};

class UsedCounts : public testing::TestWithParam<UsedCase> {
  protected:
    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

TEST_P(UsedCounts, CountsTheImageAndTheReservedBytesAndColoursThem) {
    const UsedCase& c = GetParam();
    const std::string image =
        GetEEPROMPhraseString(Phrases({{0, Repeated("\\P6 ", c.codes)}}), dictionary);
    ASSERT_EQ(static_cast<int>(image.size()), c.imageSize);
    EXPECT_EQ(UsedText(UsedCount(image)), c.text);
    EXPECT_EQ(UsedColourOf(UsedCount(image)), c.colour);
    EXPECT_EQ(image.size() <= MaximumImageSize, c.imageSize <= 235);
}

// The rows sit on both sides of each limit: yellow begins at 241 used and red at 257, one more
// than fits. The largest image is 235 bytes, as 235 + 21 = 256.
INSTANTIATE_TEST_SUITE_P(
    Table, UsedCounts,
    testing::Values(UsedCase{"last normal", 202, 219, "240 used of 256", IndicatorLevel::Normal},
                    UsedCase{"first yellow", 203, 220, "241 used of 256", IndicatorLevel::Yellow},
                    UsedCase{"largest that fits", 218, 235, "256 used of 256",
                             IndicatorLevel::Yellow},
                    UsedCase{"first refused", 219, 236, "257 used of 256", IndicatorLevel::Red}),
    CaseName<UsedCase>);

TEST(UsedCountOfNothing, IsTheReservedBytesAndTheEmptyTable) {
    EXPECT_EQ(UsedText(UsedCount(EepromPhraseImage({}))), "37 used of 256");
    EXPECT_EQ(EepromPhraseImage({}), std::string(16, '\xFF'));
    EXPECT_EQ(UsedColourOf(37), IndicatorLevel::Normal);
}

// A table entry is one byte, so 316 is stored as 60. The image is still built in full, and the red
// colour is what tells that it is too large.
TEST(StartTableOfAnOversizedImage, WrapsAtAByte) {
    // Phrase 0 takes 300 bytes after the table, so phrase 1 would start at 316.
    PhraseCodes codes;
    codes[0] = std::string(299, '\x06');
    codes[1] = "\x06";
    const std::string image = EepromPhraseImage(codes);
    EXPECT_EQ(static_cast<unsigned char>(image[1]), 316 % 256);
    EXPECT_EQ(UsedColourOf(UsedCount(image)), IndicatorLevel::Red);
}

} // namespace
