// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/PhraseLayout.h"

namespace {

// Cell grids, evenly filling each frame below its caption. Frames whose rows also hold a
// value box keep rows a box high (285) apart enough for it.
struct Grid {
    int left;
    // From one cell's left edge to the next one's, gap included: 615 with a 555 wide cell leaves
    // 60 twips between cells.
    int columnPitch;
    int cellWidth;
    int top;
    int rowPitch;
    int cellHeight;
};

constexpr int CellHeight = 255;
constexpr int BoxHeight = 285;

Grid GridOf(PhraseFrame frame) {
    switch (frame) {
    case PhraseFrame::Pauses:
        return {120, 615, 555, 255, 345, CellHeight};
    case PhraseFrame::Vowels:
    case PhraseFrame::ResonateNasal:
    case PhraseFrame::VoicedStops:
    case PhraseFrame::VoicedFricatives:
        return {120, 660, 615, 210, 285, CellHeight};
    case PhraseFrame::Diphthongs:
        return {120, 750, 705, 210, 285, CellHeight};
    case PhraseFrame::Rs:
        return {120, 765, 720, 210, 285, CellHeight};
    case PhraseFrame::VoicelessStops:
        return {120, 700, 655, 210, 285, CellHeight};
    case PhraseFrame::VoicelessFricatives:
        return {120, 615, 570, 210, 285, CellHeight};
    case PhraseFrame::MusicalScale:
        return {90, 630, 600, 495, 300, CellHeight};
    case PhraseFrame::MiscSounds:
        return {1080, 555, 510, 210, 285, CellHeight};
    case PhraseFrame::Commands:
        return {120, 735, 675, 255, 345, CellHeight};
    case PhraseFrame::Modifiers:
        return {120, 630, 585, 255, 345, CellHeight};
    case PhraseFrame::Controls:
    case PhraseFrame::SayData:
    case PhraseFrame::Dictionary:
        break;
    }
    // Frames without a cell grid end here; CellRect answers for Controls before it asks for a
    // grid.
    return {120, 660, 615, 210, 285, CellHeight};
}

} // namespace

const FrameLayout& FrameOf(PhraseFrame frame) {
    for (const FrameLayout& layout : PhraseFrames)
        if (layout.frame == frame)
            return layout;
    // A frame missing from the table gets the first entry, so the returned reference is valid for
    // any value.
    return PhraseFrames.front();
}

TwipsRect CellRect(const GridPlace& place) {
    if (place.frame == PhraseFrame::Controls) // Reset, placed by the voice controls' layout
        return {5880, 1140, 645, 255};
    const Grid grid = GridOf(place.frame);
    // Multiplying before halving keeps whole columns exact when the pitch is odd: 2 * 615 / 2 is
    // 615. In Vowels, row 1 and halfColumn 1 give left 120 + 330 = 450 and top 210 + 285 = 495.
    return {grid.left + place.halfColumn * grid.columnPitch / 2,
            grid.top + place.row * grid.rowPitch, grid.cellWidth, grid.cellHeight};
}

TwipsRect ValueBoxRect(const GridPlace& place, int width) {
    const TwipsRect cell = CellRect(place);
    // The box is 30 twips higher than a 255 cell, so it starts 15 above the cell and ends 15 below
    // it.
    return {cell.left, cell.top - (BoxHeight - cell.height) / 2, width, BoxHeight};
}

TwipsRect OctaveLabelRect(int column) {
    const Grid grid = GridOf(PhraseFrame::MusicalScale);
    // Here column counts whole columns from 0. The label ends at 225 + 255 = 480, just above the
    // first note row at 495.
    return {grid.left + column * grid.columnPitch, 225, grid.cellWidth, grid.cellHeight};
}

TwipsRect MiscRowLabelRect(int row) {
    const Grid grid = GridOf(PhraseFrame::MiscSounds);
    // The width is 1080 - 120 - 45 = 915, so the label stops 45 twips before the first cell.
    return {120, grid.top + row * grid.rowPitch, grid.left - 120 - 45, grid.cellHeight};
}
