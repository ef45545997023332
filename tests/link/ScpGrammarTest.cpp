// SPDX-License-Identifier: GPL-3.0-or-later
// The one description of the command forms as its three users meet it: what the program
// writes is what the sender keeps whole and what the chip reads back, field for field.
#include "link/ScpGrammar.h"
#include "link/ScpReader.h"
#include "link/SendUnits.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row feeds both directions: command, numbers and bytes go into WriteScp, written is the exact
// text that must come out, and reading that text must give command and numbers back.
struct FormCase : NamedCase {
    ScpCommand command;
    std::vector<int> numbers;
    std::string bytes;
    std::string written;
};

// Rows hold either no numbers or two. A row with a single number would throw at the second at(),
// and a third number would be left out.
std::string WriteCase(const FormCase& c) {
    switch (c.numbers.size()) {
    case 0:
        return WriteScp(c.command, {}, c.bytes);
    default:
        return WriteScp(c.command, {c.numbers.at(0), c.numbers.at(1)}, c.bytes);
    }
}

// What the reader makes of a whole command: the steps after its opening byte, and the
// command and fields it tells at the end.
struct Reading {
    std::vector<ScpReader::Step> steps;
    ScpCommand command = ScpCommand::R;
    std::vector<int> numbers;
};

// The opening byte is only checked by Opens, so a text of n bytes gives n - 1 steps. Empty text,
// or text that does not open a command, gives none. The caller says how many fields to fetch.
Reading Read(const std::string& text, std::size_t fields) {
    ScpReader reader;
    Reading reading;
    if (text.empty() || !ScpReader::Opens(static_cast<std::uint8_t>(text[0])))
        return reading;
    reader.Begin();
    for (std::size_t i = 1; i < text.size(); ++i)
        reading.steps.push_back(reader.Read(static_cast<std::uint8_t>(text[i])));
    // The reader is asked for its command and fields only after a Complete. Otherwise the command
    // stays at its initial R, so the steps have to be compared too.
    if (!reading.steps.empty() && reading.steps.back() == ScpReader::Step::Complete) {
        reading.command = reader.Command();
        for (std::size_t f = 0; f < fields; ++f)
            reading.numbers.push_back(reader.Field(static_cast<int>(f)));
    }
    return reading;
}

// The zero bytes are built with std::string(5, '\0') because a plain literal would end at the
// first of them. In the last row offset 235 is written in decimal and the value 255 as the
// hexadecimal FF.
const FormCase FormCases[] = {
    {{"stop"}, ScpCommand::R, {}, {}, "\\0RX"},
    {{"V"}, ScpCommand::V, {}, {}, "\\0VX"},
    {{"W with five zero bytes"},
     ScpCommand::W,
     {},
     std::string(5, '\0'),
     std::string("\\0W") + std::string(5, '\0')},
    {{"W whose bytes read as letters and backslashes"}, ScpCommand::W, {}, "NX\\0R", "\\0WNX\\0R"},
    {{"register write of zero"}, ScpCommand::RegisterWrite, {6, 0}, {}, "\\06J 0NX"},
    {{"register write of the largest value"},
     ScpCommand::RegisterWrite,
     {12, 3999},
     {},
     "\\012J 3999NX"},
    {{"memory write at offset 0"}, ScpCommand::MemoryByteWrite, {0, 0}, {}, "\\00J32H00N"},
    {{"memory write of 255 at the detune byte"},
     ScpCommand::MemoryByteWrite,
     {235, 255},
     {},
     "\\0235J32HFFN"},
};

class ScpGrammarTest : public testing::TestWithParam<FormCase> {};

TEST_P(ScpGrammarTest, EveryFormIsWrittenByteForByte) {
    EXPECT_EQ(WriteCase(GetParam()), GetParam().written);
}

TEST_P(ScpGrammarTest, EveryFormIsReadBackAsTheCommandAndFieldsWritten) {
    const FormCase& c = GetParam();
    const Reading reading = Read(WriteCase(c), c.numbers.size());
    // Each step but the last must be Reading: "\0RX" has four bytes and so gives Reading, Reading,
    // Complete. A command that completes a byte early fails as well.
    std::vector<ScpReader::Step> expected(c.written.size() - 1, ScpReader::Step::Reading);
    expected.back() = ScpReader::Step::Complete;
    EXPECT_EQ(reading.steps, expected);
    EXPECT_EQ(reading.command, c.command);
    EXPECT_EQ(reading.numbers, c.numbers);
}

// The length found at position 0 must not depend on what comes next: the end of the text, another
// command, letters that also end commands, or bytes outside the printable range.
TEST_P(ScpGrammarTest, EveryFormIsOneWholePieceForTheSenderWhateverFollows) {
    const std::string written = WriteCase(GetParam());
    for (const std::string& after :
         {std::string(), std::string("\\0RX"), std::string("NX\x81"), std::string(1, '\x16')})
        EXPECT_EQ(UnitLength(written + after, 0), written.size())
            << "followed by " << after.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, ScpGrammarTest, testing::ValuesIn(FormCases), CaseName<FormCase>);

struct MisfitCase : NamedCase {
    std::string text; // a command whose last byte fits none of the forms
};

// Each text is acceptable up to its last byte. In "\01234567" the digits 1 to 6 are taken and the
// 7 is refused; "0000032" fails the same way at its seventh digit, although its value is 32.
const MisfitCase MisfitCases[] = {
    {{"a seventh digit"}, "\\01234567"},
    {{"a register write's value of seven digits"}, "\\07J 1234567"},
    {{"H after a number other than 32"}, "\\05J33H"},
    {{"32 written with a digit too many"}, "\\05J0000032"},
    {{"a lower-case hexadecimal digit"}, "\\05J32H1a"},
    {{"a register write without its value"}, "\\07J N"},
    {{"X where a memory write's N belongs"}, "\\05J32H1AX"},
    {{"a letter that names no command"}, "\\0Q"},
};

class ScpMisfitTest : public testing::TestWithParam<MisfitCase> {};

// The position of the refusal counts, not just the refusal: a NoFit before the last byte fails the
// comparison. No fields are asked for, since none of these commands completes.
TEST_P(ScpMisfitTest, TheByteThatFitsNoFormIsNotTaken) {
    const std::string& text = GetParam().text;
    std::vector<ScpReader::Step> expected(text.size() - 1, ScpReader::Step::Reading);
    expected.back() = ScpReader::Step::NoFit;
    EXPECT_EQ(Read(text, 0).steps, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScpMisfitTest, testing::ValuesIn(MisfitCases),
                         CaseName<MisfitCase>);

} // namespace
