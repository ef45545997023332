// SPDX-License-Identifier: GPL-3.0-or-later
// Where the chip monitor opens: clear of the window that sent and of the main window, inside
// the screen's available area, on the screens users have.
#include "windowkit/ClearPlacement.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// A failing case prints the rectangles as left, top and size.
void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

std::string Shown(const ScreenRect& r) {
    return testing::PrintToString(r);
}

// The windows' outer sizes: the client areas in pixels at 96 DPI (logical pixels at any
// scale) with a usual frame around them.
constexpr ScreenSize Framed(int width, int height) {
    return {width + 4, height + 32};
}
constexpr ScreenSize PhraseEditor = Framed(780, 529);
constexpr ScreenSize MainWindow = Framed(423, 151);
constexpr ScreenSize Monitor = Framed(1000, 760);
constexpr ScreenSize MonitorLeast{560, 400};

// A window of that size in the middle of the room, as the program opens its windows.
constexpr ScreenRect Centred(ScreenSize size, ScreenRect room) {
    return {room.left + (room.width - size.width) / 2, room.top + (room.height - size.height) / 2,
            size.width, size.height};
}
constexpr ScreenRect At(int left, int top, ScreenSize size) {
    return {left, top, size.width, size.height};
}

constexpr ScreenRect Laptop{0, 0, 1366, 768};
constexpr ScreenRect FullHd{0, 0, 1920, 1080};
// 3840 x 2160 at twice the scale is a logical 1920 x 1080: twice the pixels, the same room.
constexpr ScreenRect UltraHdAtScale2{0, 0, 3840 / 2, 2160 / 2};
constexpr ScreenRect UltraHd{0, 0, 3840, 2160};

enum class Covers { Neither, MainWindow, Sender };

struct PlacementCase : NamedCase {
    ScreenRect room;
    ScreenRect sender;
    ScreenRect main;
    ScreenRect expected;
    Covers covers;
};

class ClearPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(ClearPlacement, StaysInTheRoomAndOffTheWindowsInUse) {
    const PlacementCase& c = GetParam();
    const ScreenRect place = PlaceClearOf({.room = c.room,
                                           .sender = c.sender,
                                           .main = c.main,
                                           .wanted = Monitor,
                                           .least = MonitorLeast});
    EXPECT_EQ(place, c.expected) << Shown(place);
    EXPECT_TRUE(c.room.Contains(place)) << Shown(place);
    EXPECT_GE(place.width, MonitorLeast.width);
    EXPECT_GE(place.height, MonitorLeast.height);
    EXPECT_EQ(place.height, std::min(Monitor.height, c.room.height)) << "the whole height it has";
    EXPECT_EQ(place.Intersects(c.sender), c.covers == Covers::Sender) << Shown(place);
    if (c.covers == Covers::Neither) {
        EXPECT_FALSE(place.Intersects(c.main)) << Shown(place);
    }
    if (c.covers == Covers::Sender) {
        // The phrase editor's Say It, Shut Up and Done stand from 8970 to 11355 twips (598 to
        // 757 pixels) across its client area: what is covered of it leaves them in sight.
        const ScreenRect buttons{c.sender.left + 2 + 598, c.sender.top, 757 - 598, c.sender.height};
        EXPECT_FALSE(place.Intersects(buttons)) << Shown(place);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClearPlacement,
    testing::Values(
        // The phrase editor leaves less than the monitor's least width either side: the
        // monitor is as narrow as it can be, at the left, over the editor's left side only.
        PlacementCase{{"Say It on 1366 x 768"},
                      Laptop,
                      Centred(PhraseEditor, Laptop),
                      Centred(MainWindow, Laptop),
                      {0, 0, 560, 768},
                      Covers::Sender},
        PlacementCase{{"Say It on 1920 x 1080"},
                      FullHd,
                      Centred(PhraseEditor, FullHd),
                      Centred(MainWindow, FullHd),
                      {0, 288, 568, 792},
                      Covers::Neither},
        PlacementCase{{"Say It on 3840 x 2160 at scale 2"},
                      UltraHdAtScale2,
                      Centred(PhraseEditor, UltraHdAtScale2),
                      Centred(MainWindow, UltraHdAtScale2),
                      {0, 288, 568, 792},
                      Covers::Neither},
        PlacementCase{{"Say It on 3840 x 2160"},
                      UltraHd,
                      Centred(PhraseEditor, UltraHd),
                      Centred(MainWindow, UltraHd),
                      {524, 988, 1004, 792},
                      Covers::Neither},
        // Ctrl+M in the main window: the wider side of it.
        PlacementCase{{"Ctrl+M in the main window on 1920 x 1080"},
                      FullHd,
                      Centred(MainWindow, FullHd),
                      Centred(MainWindow, FullHd),
                      {1173, 288, 747, 792},
                      Covers::Neither},
        // Too little room either side of it: its left side is covered.
        PlacementCase{{"Ctrl+M in the main window on 1366 x 768"},
                      Laptop,
                      Centred(MainWindow, Laptop),
                      Centred(MainWindow, Laptop),
                      {0, 0, 560, 768},
                      Covers::Sender},
        // The main window where the only room clear of the editor is: it is covered.
        PlacementCase{{"only the main window can be covered"},
                      Laptop,
                      At(0, 0, PhraseEditor),
                      At(850, 300, MainWindow),
                      {784, 0, 582, 768},
                      Covers::MainWindow},
        // The editor moved near the left edge: its right side is the lesser part to cover.
        PlacementCase{{"the sender near the left edge is covered at its right"},
                      Laptop,
                      At(40, 103, PhraseEditor),
                      Centred(MainWindow, Laptop),
                      {806, 0, 560, 768},
                      Covers::Sender}),
    CaseName<PlacementCase>);

} // namespace
