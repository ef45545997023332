// SPDX-License-Identifier: GPL-3.0-or-later
// The translator with a dictionary made from the input: every Say Data and dictionary give
// mnemonic text in bounded time (the work budget sees to it), made only of mnemonics and
// pause pieces, which the encoder then reads; a smaller work budget cuts the same text
// shorter. The translator, which takes again what an entry gave before, gives what the
// algorithm gives translating every look-up afresh, and its codes and their count are what
// the encoder makes of the mnemonic text; the dictionary's index answers as the profile
// reader's.
//
// The bounds are those of the program divided by 1024: the coverage instrumentation of the fuzz
// build makes reading a whole budget take seconds, and libFuzzer would spend its time on the
// inputs that do. The unit tests and the dictionary benchmark cover the real bounds.
#include "codes/CodeText.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"
#include "files/ProfileIndex.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/PlainTranslator.h"

namespace {

bool IsMnemonicTextCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '\\' || c == '#' || c == ' ';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 2);
    const std::string_view sayData = fields[0];
    const DictionaryFile dictionary(WriteScratchFile("Tellomat.Dic", fields[1]));

    TranslationLimits limits;
    limits.lookups = MaximumLookups / 1024;
    limits.work = TranslationWorkBudget / 1024;
    limits.lookupsPerCharacter = 1;
    limits.workPerCharacter = WorkPerCharacter / 16;
    const std::string mnemonics = TranslateText(sayData, dictionary, limits);
    FUZZ_CHECK(mnemonics.size() <= limits.PooledOver(sayData.size()).work);
    TranslationLimits smaller = limits;
    smaller.work = limits.work / 3;
    smaller.workPerCharacter = limits.workPerCharacter / 3;
    FUZZ_CHECK(mnemonics.starts_with(TranslateText(sayData, dictionary, smaller)));
    for (char c : mnemonics)
        FUZZ_CHECK(IsMnemonicTextCharacter(c));
    FUZZ_CHECK(mnemonics.empty() || mnemonics.front() == '\\' || mnemonics.front() == ' ');
    FUZZ_CHECK(mnemonics == PlainTranslator(dictionary, limits).Translate(sayData));
    const EncodedTranslation encoded = TranslateToCodes(sayData, *dictionary.Entries(), limits);
    FUZZ_CHECK(encoded.codes == EncodeCodeText(mnemonics));
    FUZZ_CHECK(encoded.mnemonicLength == mnemonics.size());
    FUZZ_CHECK(CountTranslatedCodes(sayData, *dictionary.Entries(), limits).codeCount ==
               encoded.codes.size());

    // The Say Data's words asked of the index, in the dictionary's section and in one named
    // by the Say Data itself.
    const ProfileIndex reader((std::string(fields[1])));
    const DictionaryEntries entries((std::string(fields[1])));
    std::size_t start = 0;
    while (start <= sayData.size()) {
        const std::size_t end = std::min(sayData.find(' ', start), sayData.size());
        const std::string_view key = sayData.substr(start, end - start);
        for (const std::string_view section : {DictionarySection, key}) {
            const std::optional<std::string_view> found = entries.Find(section, key);
            const std::optional<std::string> expected = reader.Find(section, key);
            FUZZ_CHECK(found.has_value() == expected.has_value());
            FUZZ_CHECK(!found || *found == *expected);
        }
        start = end + 1;
    }
    return 0;
}
