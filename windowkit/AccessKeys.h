// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Access keys (Alt+letter) in captions, marked the Qt way: "&" before the letter, "&&" for an
// "&" shown. Captions are UTF-8; only ASCII letters and digits serve as keys.

// The key a caption marks, lower case; 0 when it marks none. A menu item's shortcut text
// after a tab is not part of the caption.
[[nodiscard]] char AccessKeyOf(const std::string& caption);

// The captions of one menu, each that marks no key given one no other caption of the menu
// has: the first letter of one of its words when one is free, else any free letter or digit
// of it. Captions that mark a key keep it, and their keys are taken first; a caption all of
// whose letters are taken stays as it is.
[[nodiscard]] std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);
