// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the phrase editor tells the user when the dictionary file refused to store a word, for
// every way the editor stores one.
inline constexpr const char* DictionaryEntryNotSaved =
    "The dictionary entry could not be saved. The Say Data is still in the window.";
