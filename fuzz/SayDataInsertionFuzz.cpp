// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting an item into the Say Data: whatever the selection (out of range or reversed), the
// insertion replaces a range inside the text by the item and one blank, and the caret stands
// just after that blank. The first four bytes are the selection's ends.
#include "fuzz/FuzzSupport.h"
#include "phrase/SayDataInsertion.h"

#include <cstring>

namespace {

// Each byte one UTF-16 unit; above 0x7F the bytes pair up into units of any value, lone
// surrogates among them.
std::u16string Units(std::string_view bytes) {
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80 || i + 1 == bytes.size())
            units += static_cast<char16_t>(byte);
        else
            units += static_cast<char16_t>(byte << 8 | static_cast<unsigned char>(bytes[++i]));
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::int16_t ends[2];
    std::memcpy(ends, data, sizeof ends);
    const std::vector<std::string_view> fields = InputFields(InputBytes(data + 4, size - 4), 2);
    const std::u16string item = Units(fields[0]);
    const std::u16string sayData = Units(fields[1]);

    const SayDataInsertion insertion = InsertIntoSayDataAt(sayData, ends[0], ends[1], item);
    FUZZ_CHECK(0 <= insertion.from && insertion.from <= insertion.to);
    FUZZ_CHECK(insertion.to <= static_cast<int>(sayData.size()));
    FUZZ_CHECK(insertion.text == item + u' ');
    FUZZ_CHECK(insertion.caret == insertion.from + static_cast<int>(insertion.text.size()));

    const std::u16string inserted = ApplyInsertion(sayData, insertion);
    FUZZ_CHECK(inserted.size() == sayData.size() -
                                      static_cast<std::size_t>(insertion.to - insertion.from) +
                                      insertion.text.size());
    FUZZ_CHECK(inserted.substr(0, static_cast<std::size_t>(insertion.from)) ==
               sayData.substr(0, static_cast<std::size_t>(insertion.from)));
    FUZZ_CHECK(inserted.substr(static_cast<std::size_t>(insertion.caret)) ==
               sayData.substr(static_cast<std::size_t>(insertion.to)));
    return 0;
}
