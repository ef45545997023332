// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/Twips.h"

// Where the code listing window puts its three controls for a client area of W x H twips:
// the text box fills the window above the buttons, which stand in the bottom-right corner.
struct CodesLayout {
    TwipsRect codesBox;
    TwipsRect copyButton;
    TwipsRect doneButton;

    bool operator==(const CodesLayout&) const = default;
};

inline constexpr int CopyButtonWidth = 1695;
inline constexpr int DoneButtonWidth = 1155;
inline constexpr int ButtonHeight = 435;

[[nodiscard]] CodesLayout LayOutCodesWindow(int width, int height);
