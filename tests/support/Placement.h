// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/Twips.h"

#include <string>
#include <vector>

class QWidget;

// A control as a layout describes it: its object name, the caption it shows (a button's,
// label's or check box's text as the user reads it, without the "&" of its access key, a
// frame's title, a text box's text; "" for a control without one) and its rectangle in twips
// relative to its parent.
struct Placement {
    const char* name;
    const char* caption;
    TwipsRect place;
};

// Every control of the list that is missing under the window, shows another caption, or
// stands elsewhere than its twips convert to, each with what was found; empty when all are
// as described. The conversion is the one every window uses, edge by edge.
[[nodiscard]] std::vector<std::string> Misplaced(const QWidget* window,
                                                 const std::vector<Placement>& controls);
