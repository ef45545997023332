// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading: every text reads as a number without undefined behaviour, and the
// different readings of one text agree with each other.
#include "fuzz/FuzzSupport.h"
#include "text/NumberReading.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = InputBytes(data, size);
    const double number = ReadNumber(text);
    FUZZ_CHECK(!std::isnan(number));
    FUZZ_CHECK(ReadWholeNumber(text) == RoundHalfEven(number));

    const LeadingNumber leading = ScanLeadingNumber(text);
    FUZZ_CHECK(leading.end <= text.size());
    FUZZ_CHECK(leading.found || number == 0.0);

    if (const std::optional<double> alone = ReadNumberAlone(text))
        FUZZ_CHECK(*alone == number);

    // The shortest form reads as the same number and is its own shortest form.
    const std::string shortest = ShortestDecimal(text);
    FUZZ_CHECK(ReadNumber(shortest) == number);
    FUZZ_CHECK(ShortestDecimal(shortest) == shortest);

    // Where a double holds the number exactly enough, the low bits computed from the digits
    // are those of the rounded double.
    const bool fewDigits = leading.integerDigits.size() + leading.fractionDigits.size() <= 15 &&
                           leading.exponentDigits.empty();
    for (int bits = 1; bits <= 16; ++bits) {
        const unsigned low = LowBitsOfWholeNumber(text, bits);
        FUZZ_CHECK(low < (1u << bits));
        if (fewDigits)
            FUZZ_CHECK(low == (static_cast<unsigned long long>(RoundHalfEven(number)) &
                               ((1u << bits) - 1)));
    }
    return 0;
}
