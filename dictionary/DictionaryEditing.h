// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"

#include <string>
#include <string_view>
#include <vector>

// The dictionary editor's work on the dictionary's text, as bytes. A line's key is the text
// before its first "=" (the whole line when it has none), its value the text after it. The
// texts built here end every line with "\n".

// The lines of a text, split at LF, CRLF or CR the way a file is read line by line; a last
// line break does not start another line.
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

// The line with its key in lower case (letters A to Z); the value keeps its case.
[[nodiscard]] std::string LowerCaseKey(std::string_view line);

// "[words]" and then, in their order, the lines holding a value that is not blank, each with
// its key in lower case. Lines without "=" (old section headers among them) are dropped.
[[nodiscard]] std::string EraseBlankEntries(std::string_view fileText);

// Sorts list[low..high] ascending by byte codes, a line that starts a longer one first.
void QuickSort(std::vector<std::string>& list, int low, int high);

// "[words]" and then the lines with their keys in lower case, sorted with QuickSort, without
// blank lines and section headers.
[[nodiscard]] std::string SortEntries(std::string_view fileText);

// The words of an import list that are new, in list order, each once and in lower case: a word
// is a run of letters A to Z (anything else separates words), and it is new when the saved
// dictionary does not hold it and the editor's text does not hold it as a key.
[[nodiscard]] std::vector<std::string> NewImportWords(std::string_view importList,
                                                      const DictionaryFile& dictionary,
                                                      std::string_view editorText);
