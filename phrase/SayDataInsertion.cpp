// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SayDataInsertion.h"

#include <algorithm>

// Works out an insertion as a range and a text, which ApplyInsertion then carries out. The ends
// are sorted and clamped, so a backward or overlong selection still yields a valid range.
// ApplyInsertion relies on that and needs the same Say Data.
SayDataInsertion InsertIntoSayDataAt(std::u16string_view sayData, int selectionStart,
                                     int selectionEnd, std::u16string_view item) {
    const int length = static_cast<int>(sayData.size());
    int from = std::clamp(std::min(selectionStart, selectionEnd), 0, length);
    int to = std::clamp(std::max(selectionStart, selectionEnd), 0, length);
    if (from == to) {
        while (to < length && sayData[static_cast<std::size_t>(to)] == u' ')
            ++to;
        // Nothing is replaced, the caret only moves on: in "A  B" caret 1 becomes 3.
        from = to;
    }
    SayDataInsertion insertion;
    insertion.from = from;
    insertion.to = to;
    insertion.text = std::u16string(item) + u' ';
    insertion.caret = from + static_cast<int>(insertion.text.size());
    return insertion;
}

std::u16string ApplyInsertion(std::u16string_view sayData, const SayDataInsertion& insertion) {
    std::u16string result(sayData.substr(0, static_cast<std::size_t>(insertion.from)));
    result += insertion.text;
    result += sayData.substr(static_cast<std::size_t>(insertion.to));
    return result;
}
