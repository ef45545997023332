// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a window goes so that it leaves the windows the user is working in visible: the chip
// monitor, opening by itself at the first byte the chip hears or with Ctrl+M, beside the
// window that sent and the main window rather than over them. All rectangles are the windows'
// outer (frame) rectangles in the desktop's logical pixels.

// A rectangle: its left and top edge and its size; right() and bottom() are just past it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] int right() const { return left + width; }
    [[nodiscard]] int bottom() const { return top + height; }
    [[nodiscard]] bool Intersects(const ScreenRect& other) const;
    [[nodiscard]] bool Contains(const ScreenRect& other) const;
    [[nodiscard]] long long Overlap(const ScreenRect& other) const;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct ClearPlacementRequest {
    ScreenRect room;   // the screen's available area
    ScreenRect sender; // the window that sent (the main window when that sent)
    ScreenRect main;   // the main window
    ScreenSize wanted; // the size the window would have
    ScreenSize least;  // the smallest size it can be used at
};

// A place inside the room, at the wanted size or shrunk towards the least one (always to the
// room's height), that covers neither the sender nor the main window; the one of those that
// shows most of the window, and then the nearest to the main window's side at its top. Where
// none covers neither, one that covers the main window but not the sender; where none does
// that either, the least size at the side of the sender that covers least of it.
[[nodiscard]] ScreenRect PlaceClearOf(const ClearPlacementRequest& request);
