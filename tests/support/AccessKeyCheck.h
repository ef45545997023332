// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QMenu;
class QWidget;

// What is wrong with the access keys of a window's buttons, check boxes and option buttons
// (hidden ones too: they show at some point), or of a menu's items: each captioned one
// without a key, and each key that two of them share, naming them; empty when all is well. A
// caption may go without a key only when every letter of it is already another's key.
[[nodiscard]] std::vector<std::string> AccessKeyFaults(const QWidget& window);
[[nodiscard]] std::vector<std::string> AccessKeyFaults(const QMenu& menu);
