// SPDX-License-Identifier: GPL-3.0-or-later
// The mnemonic encoder: normalising is idempotent, and a text encodes as its canonical form
// does.
#include "codes/CodeText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = InputBytes(data, size);
    const std::string canonical = NormalizeCodeText(text);
    FUZZ_CHECK(NormalizeCodeText(canonical) == canonical);
    const std::string codes = EncodeCodeText(text);
    FUZZ_CHECK(EncodeCodeText(canonical) == codes);
    // Every token gives at most two bytes (a note: the pitch code and its pitch).
    FUZZ_CHECK(codes.size() <= 2 * (text.size() / 2 + 1));
    return 0;
}
