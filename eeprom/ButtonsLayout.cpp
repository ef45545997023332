// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/ButtonsLayout.h"

#include "chipfacts/EventCaptions.h"

namespace {

// Computes where the event rows and option pairs of the configuration window stand, in twips. The
// rectangles of the event rows follow from a row number alone: a fixed left edge per column and a
// top that grows by one pitch a row. The option rows are a table built at compile time, which
// OptionRows hands out by reference.
constexpr int RowPitch = 300;
constexpr int BoxSize = 255;
constexpr int BoxHeight = 285;

// Row 16 starts at 720 + 4800 = 5520 and its boxes end at 5805, still inside the Events frame's
// height of 5955.
constexpr int ControlTop(int row) {
    return 720 + RowPitch * row;
}

// A pair's frame spans both buttons with a margin of 60 twips; the buttons stand centred in
// its height.
constexpr int PairMargin = 60;
constexpr int PairHeight = 345;

// The pair's frame is derived from its buttons: top 840 with buttons at 1320 and 2100 gives a
// frame at 1260, 795, 1155 wide. The button edges stay relative to the outer frame, not to the
// pair's frame.
constexpr OptionRowLayout Row(ButtonsFrame frame, int leftIndex, const char* name,
                              const char* caption, int top, int leftButton, int rightButton) {
    return {frame,
            leftIndex,
            {name, caption, {120, top, 900, 255}},
            {leftButton - PairMargin, top + 127 - PairHeight / 2,
             rightButton - leftButton + OptionButtonSize + 2 * PairMargin, PairHeight},
            leftButton,
            rightButton};
}

// The rows' captions stand at the tops given; the buttons stand under their column captions.
constexpr std::array<OptionRowLayout, 8> Rows{{
    Row(ButtonsFrame::InputStyle, 0, "lblInput7", OptionPairCaptions[0].row, 840, 1320, 2100),
    Row(ButtonsFrame::InputStyle, 2, "lblInput6", OptionPairCaptions[1].row, 1200, 1320, 2100),
    Row(ButtonsFrame::OutputControl, 4, "lblControl0", OptionPairCaptions[2].row, 720, 1140, 1980),
    Row(ButtonsFrame::OutputControl, 6, "lblControl1", OptionPairCaptions[3].row, 1080, 1140, 1980),
    Row(ButtonsFrame::OutputControl, 8, "lblControl2", OptionPairCaptions[4].row, 1440, 1140, 1980),
    Row(ButtonsFrame::OutputStartup, 10, "lblStartup0", OptionPairCaptions[5].row, 660, 1200, 1980),
    Row(ButtonsFrame::OutputStartup, 12, "lblStartup1", OptionPairCaptions[6].row, 1020, 1200,
        1980),
    Row(ButtonsFrame::OutputStartup, 14, "lblStartup2", OptionPairCaptions[7].row, 1380, 1200,
        1980),
}};

} // namespace

const std::array<OptionRowLayout, 8>& OptionRows() {
    return Rows;
}

// Starts 30 twips below the row's boxes but is 30 lower in height, so both end on the same line.
TwipsRect RowCaptionRect(int row) {
    return {60, 750 + RowPitch * row, 1935, 255};
}
TwipsRect PlayBoxRect(int row) {
    return {2340, ControlTop(row), BoxSize, BoxHeight};
}
TwipsRect PhraseBoxRect(int row) {
    return {2880, ControlTop(row), 675, 285};
}
TwipsRect ClearBoxRect(int row) {
    return {3960, ControlTop(row), BoxSize, BoxHeight};
}
TwipsRect CallBoxRect(int row) {
    return {4680, ControlTop(row), BoxSize, BoxHeight};
}
TwipsRect RestartBoxRect(int row) {
    return {5340, ControlTop(row), BoxSize, BoxHeight};
}
