// SPDX-License-Identifier: GPL-3.0-or-later
// Detune parsing: a value exactly when the text begins with "&H", and then the value of the
// last two hexadecimal digits of the run that follows.
#include "fuzz/FuzzSupport.h"
#include "link/DetuneValue.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = InputBytes(data, size);
    const std::optional<std::uint8_t> value = ReadDetuneValue(text);
    FUZZ_CHECK(value.has_value() == text.starts_with("&H"));
    if (!value)
        return 0;
    int expected = 0;
    for (char c : text.substr(2)) {
        if (HexDigit(c) < 0)
            break;
        expected = (expected * 16 + HexDigit(c)) % 256;
    }
    FUZZ_CHECK(*value == expected);
    return 0;
}
