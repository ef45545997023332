// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include <string>
#include <string_view>

class QPlainTextEdit;

// The dictionary's lines in the editor's text box and back. Every line of the box remembers
// the bytes it was shown from, and a line the user did not edit goes back as those bytes,
// whatever characters they hold: the box breaks a line at U+2029 (and at the characters Qt
// keeps for frames), and bytes that are not UTF-8 need not come back from the text alone.

// Shows the bytes, one line of the box for each line of the file (ended by LF, CRLF or CR).
// True when DictionaryLinesAsBytes gives the bytes back as they are until the user edits.
bool ShowDictionaryLines(QPlainTextEdit& box, const std::string& bytes, TextEncoding encoding);

// The box's lines as bytes, each followed by a line ending but the last: lines the user did not
// edit as they were read and ended as they were, the others from their text in the encoding
// and ended with `lineEnding`. When a Latin-1 text gained a
// character beyond Latin-1 every line goes back as UTF-8, so that the file keeps one encoding.
[[nodiscard]] std::string DictionaryLinesAsBytes(const QPlainTextEdit& box, TextEncoding encoding,
                                                 std::string_view lineEnding = "\n");
