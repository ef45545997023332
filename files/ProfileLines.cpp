// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProfileLines.h"

#include "text/PlainText.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The trimmed `body` only decides the kind of line; `text` stays untrimmed in the result, so that
// a writer can put the line back byte for byte.
ProfileLine Classify(std::string_view text, std::string_view ending) {
    ProfileLine line{text, ending, ProfileLineKind::Other, {}, {}};
    const std::string_view body = TrimProfileBlanks(text);
    if (body.empty())
        return line;
    if (body.front() == '[') {
        std::string_view name = body.substr(1);
        // Without a "]" the search gives npos and substr keeps the whole rest, so "[ Serial" and
        // "[Serial] x" both name the section "Serial".
        name = name.substr(0, name.find(']'));
        line.kind = ProfileLineKind::Section;
        line.name = TrimProfileBlanks(name);
        return line;
    }
    if (body.front() == ';') {
        line.kind = ProfileLineKind::Comment;
        return line;
    }
    // Only the first "=" splits: " a = b=c " gives key "a" and value "b=c". A line such as "=x" is
    // still an entry, with an empty name, which ProfileIndex skips.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.kind = ProfileLineKind::Entry;
    line.name = TrimProfileBlanks(text.substr(0, equals));
    line.value = TrimProfileBlanks(text.substr(equals + 1));
    return line;
}

} // namespace

std::vector<ProfileLine> SplitProfileLines(std::string_view content) {
    std::vector<ProfileLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(Classify(content.substr(start), {}));
            break;
        }
        // CR and LF together count as one ending, so "a\r\n\nb" splits into "a", an empty line and
        // "b". The size test comes before the look at the next byte, as a CR may be the last one.
        // A break at the very end opens no further empty line.
        const std::size_t endingSize =
            content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1;
        lines.push_back(
            Classify(content.substr(start, end - start), content.substr(end, endingSize)));
        start = end + endingSize;
    }
    return lines;
}

std::string_view ProfileLineEnding(std::string_view content, std::string_view fallback) {
    const std::size_t end = content.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return fallback;
    if (content[end] == '\n')
        return "\n";
    return end + 1 < content.size() && content[end + 1] == '\n' ? "\r\n" : "\r";
}

std::string_view TrimProfileBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string LowerCaseName(std::string_view name) {
    return LowerCaseLetters(name);
}

// This must agree with LowerCaseName: the index looks sections up by their lowered names, while
// the writer finds its section header with this comparison.
bool SameProfileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerCaseLetter(a[i]) != LowerCaseLetter(b[i]))
            return false;
    return true;
}
