// SPDX-License-Identifier: GPL-3.0-or-later
// Text and bytes: bytes read as text in the encoding they are detected in go back byte for
// byte, and text without lone surrogates comes back from its UTF-8 and, where it fits, from
// its Latin-1. The input is read as bytes and, in pairs, as UTF-16 text.
#include "fuzz/FuzzSupport.h"
#include "text/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = InputBytes(data, size);
    const TextEncoding encoding = DetectEncoding(bytes);
    const std::u16string text = TextUnitsFromBytes(bytes, encoding);
    FUZZ_CHECK(BytesFromTextUnits(text, encoding) == bytes);
    if (encoding == TextEncoding::Latin1)
        FUZZ_CHECK(text.size() == bytes.size());

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const std::string utf8 = BytesFromTextUnits(units, TextEncoding::Utf8);
    FUZZ_CHECK(IsValidUtf8(utf8));
    const std::u16string back = TextUnitsFromBytes(utf8, TextEncoding::Utf8);
    FUZZ_CHECK(back.size() == units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool surrogate = units[i] >= 0xD800 && units[i] <= 0xDFFF;
        FUZZ_CHECK(back[i] == units[i] || (surrogate && back[i] == 0xFFFD));
    }
    const std::string latin1 = BytesFromTextUnits(units, TextEncoding::Latin1);
    const bool fits = latin1.size() == units.size();
    FUZZ_CHECK(!fits || TextUnitsFromBytes(latin1, TextEncoding::Latin1) == units);
    FUZZ_CHECK(fits || latin1 == utf8);
    return 0;
}
