// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/AtomicFile.h"
#include "tests/app/TellomatProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// Runs tellomat on very long texts and on a dictionary entry that names itself: the long text must
// come out whole, the endless entry must be cut with an error. The text is the word repeated with
// one blank between copies and none at the ends, and it goes in through standard input. The tests
// share one small dictionary, and those that write a sound file read it back to check its size or
// header.
QByteArray Words(const char* word, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : " ") + QByteArray(word);
    return text;
}

// Long texts need this way in: 200,001 times "hi" with blanks is 600,002 bytes, and Linux takes at
// most 128 KiB in one argument. The started process is a temporary that lasts until the whole
// expression ends, so it outlives the wait.
Finished TellomatWithInput(const TempFolder& data, const QStringList& arguments,
                           const QByteArray& input) {
    return WaitForEnd(*StartTellomat(data, arguments, {}, input));
}

class LongInput : public testing::Test {
  protected:
    LongInput() {
        // self gives one \IY and then names itself, so the number of \IY in the output shows how
        // deep the translation went.
        data.Write("Tellomat.Dic", "[words]\nhi=\\HE \\AY\nrest=\\P2\nself=\\IY self\n");
    }
    TempFolder data;
};

// However long the text, every word is translated: the look-ups allowed grow with it.
TEST_F(LongInput, EveryWordOfALongTextIsTranslated) {
    const Finished translated =
        TellomatWithInput(data, {"translate", "-"}, Words("hi", 200'001) + "\n");
    EXPECT_EQ(translated.exitCode, 0) << translated.err.toStdString();
    EXPECT_EQ(translated.err, "");
    EXPECT_EQ(translated.out, QByteArray("\\HE\\AY").repeated(200'001) + "\n");

    const Finished codes =
        TellomatWithInput(data, {"codes", "-", "--format", "bytes"}, Words("hi", 300'000));
    EXPECT_EQ(codes.exitCode, 0) << codes.err.toStdString();
    // Two codes for each hi, one byte per code, with no separator or line end: 600,000 bytes.
    EXPECT_EQ(codes.out.size(), 2 * 300'000);
}

struct CutCase : NamedCase {
    QStringList arguments; // "WAV" stands for a file in the data folder
    QByteArray out;
};

// LongInput is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CutTranslation : public LongInput, public testing::WithParamInterface<CutCase> {};

// An entry that names itself is cut at the nesting: what it gave is written or sent, and then
// the cut is told and the run fails.
TEST_P(CutTranslation, WritesWhatItHasThenSaysSoAndFails) {
    QStringList arguments = GetParam().arguments;
    const std::string wav = (data / "self.wav").string();
    // The replacement minds case, so the command "wav" stays as it is and just the placeholder
    // "WAV" becomes the path.
    arguments.replaceInStrings("WAV", QString::fromStdString(wav));
    const auto started = std::chrono::steady_clock::now();
    const Finished run = Tellomat(data, arguments);
    // A bound against a translation that runs on without an end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the translation was cut short")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("an entry may name itself")) << run.err.toStdString();
    EXPECT_EQ(run.out, GetParam().out);
    if (arguments.contains("-o")) {
        const std::optional<std::string> written = ReadWholeFile(wav);
        ASSERT_TRUE(written.has_value());
        EXPECT_GT(written->size(), 44u) << "the sounds before the cut are in the file";
    }
}

// The cut comes after 32 levels: \IY 32 times, or as hex 31 times "80 " and a last 80. The wav and
// say rows expect nothing on standard output.
INSTANTIATE_TEST_SUITE_P(
    LongInput, CutTranslation,
    testing::Values(
        CutCase{"translate", {"translate", "self"}, QByteArray("\\IY").repeated(32) + "\n"},
        CutCase{
            "codes", {"codes", "self", "--format", "hex"}, QByteArray("80 ").repeated(31) + "80\n"},
        CutCase{"wav", {"wav", "self", "-o", "WAV"}, ""},
        CutCase{"say", {"say", "self", "--port", "virtual", "--no-sound"}, ""}),
    CaseName<CutCase>);

// A long phrase is written whole: three thousand pauses of 300 ms make 900 s of sound.
TEST_F(LongInput, WavOfALongPhraseIsWrittenWhole) {
    const std::string file = (data / "long.wav").string();
    const Finished run = TellomatWithInput(data, {"wav", "-", "-o", QString::fromStdString(file)},
                                           Words("rest", 3000));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    const std::optional<std::string> written = ReadWholeFile(file);
    ASSERT_TRUE(written.has_value());
    // The header reads below index into the file, so a shorter one must stop the test here.
    ASSERT_GE(written->size(), 44u);
    // Reads four bytes, lowest first: 44 AC 00 00 in hex gives 172 * 256 + 68 = 44100. The cast
    // keeps bytes above 127 from counting as negative.
    const auto number = [&](std::size_t at) {
        long long value = 0;
        for (int i = 3; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>((*written)[at + i]);
        return value;
    };
    EXPECT_EQ(written->compare(36, 4, "data"), 0);
    EXPECT_EQ(number(40), static_cast<long long>(written->size()) - 44);
    // Offset 40 holds the size of the sound data and offset 24 the sample rate; the 2 is the bytes
    // per sample of 16-bit mono.
    const double seconds = static_cast<double>(number(40)) / (2 * number(24));
    EXPECT_GT(seconds, 600.0);
    EXPECT_NEAR(seconds, 900.0, 5.0);
}

} // namespace
