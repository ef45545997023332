// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/AccessKeys.h"

#include <cctype>
#include <set>

namespace {

// The cast matters where char is signed: a UTF-8 byte above 127 would be negative there, which
// isalnum does not accept.
bool CanBeKey(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Where the key would go: the caption's own text, up to a menu item's tab.
std::string::size_type CaptionEnd(const std::string& caption) {
    const std::string::size_type tab = caption.find('\t');
    return tab == std::string::npos ? caption.size() : tab;
}

} // namespace

char AccessKeyOf(const std::string& caption) {
    const std::string::size_type end = CaptionEnd(caption);
    // Stopping one short of the end keeps the look at the next character inside the caption, so an
    // "&" standing last marks nothing.
    for (std::string::size_type i = 0; i + 1 < end; ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i; // an "&" shown
            continue;
        }
        // The first single "&" decides, even when no key follows it: "A & B&c" gives 0.
        return CanBeKey(caption[i + 1]) ? Lower(caption[i + 1]) : 0;
    }
    return 0;
}

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
    std::set<char> taken;
    for (const std::string& caption : captions)
        if (const char key = AccessKeyOf(caption))
            taken.insert(key);
    std::vector<std::string> keyed = captions;
    for (std::string& caption : keyed) {
        if (AccessKeyOf(caption))
            continue;
        const std::string::size_type end = CaptionEnd(caption);
        std::string::size_type at = std::string::npos;
        // Word starts first, then any letter; "&&" is one shown "&" and no key.
        for (int pass = 0; pass < 2 && at == std::string::npos; ++pass) {
            for (std::string::size_type i = 0; i < end; ++i) {
                // Skips the character after the "&" too, so the second half of "&&" is not taken
                // for a mark of its own.
                if (caption[i] == '&') {
                    ++i;
                    continue;
                }
                const bool wordStart = i == 0 || caption[i - 1] == ' ';
                if (CanBeKey(caption[i]) && (pass == 1 || wordStart) &&
                    !taken.contains(Lower(caption[i]))) {
                    at = i;
                    break;
                }
            }
        }
        if (at == std::string::npos)
            continue;
        // Taken at once, so that later captions avoid it: "Save" and "Send" become "&Save" and
        // "S&end", as "Send" has no other word start.
        taken.insert(Lower(caption[at]));
        caption.insert(at, 1, '&');
    }
    return keyed;
}
