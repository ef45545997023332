// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window layouts are measured in twips, 1/1440 inch; the screen's logical dots per inch
// turn them into pixels (15 twips a pixel at 96 DPI).
[[nodiscard]] constexpr int TwipsToPixels(int twips, double dotsPerInch) {
    const double pixels = twips * dotsPerInch / 1440.0;
    return static_cast<int>(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
}

[[nodiscard]] constexpr int PixelsToTwips(int pixels, double dotsPerInch) {
    const double twips = pixels * 1440.0 / dotsPerInch;
    return static_cast<int>(twips >= 0 ? twips + 0.5 : twips - 0.5);
}

// A rectangle in twips: left and top relative to the parent, width and height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};
