// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QWidget;

// Every button, check box, option button, label and frame caption under the window whose
// text, in the control's own font, does not fit inside the control. Each entry names the
// control and its caption. Hidden controls are checked too: they show at some point.
[[nodiscard]] std::vector<std::string> ClippedCaptions(const QWidget* window);
