// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Where an inserted item goes in the Say Data box. Positions count UTF-16 units, as the
// text box does.
struct SayDataInsertion {
    int from = 0; // the text from..to is replaced
    int to = 0;
    std::u16string text; // by this: the item and one blank
    int caret = 0;       // the caret afterwards, just after that blank
    bool operator==(const SayDataInsertion&) const = default;
};

// Inserting an item at the caret: without a selection the caret first steps over the
// blanks just after it, so that repeated insertions keep exactly one blank after each item
// even in front of existing text; a selection is replaced as it stands.
[[nodiscard]] SayDataInsertion InsertIntoSayDataAt(std::u16string_view sayData, int selectionStart,
                                                   int selectionEnd, std::u16string_view item);

// The Say Data with the insertion made.
[[nodiscard]] std::u16string ApplyInsertion(std::u16string_view sayData,
                                            const SayDataInsertion& insertion);
