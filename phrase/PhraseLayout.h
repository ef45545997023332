// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/Twips.h"

#include <array>
#include <string_view>

// The phrase editor's frames and where the palette cells and value boxes stand in them, in
// twips (1/1440 inch). Frame positions are relative to the window's client area, cell and
// box positions to their frame.

enum class PhraseFrame {
    Pauses,
    Vowels,
    Diphthongs,
    ResonateNasal,
    Rs,
    VoicedStops,
    VoicelessStops,
    VoicelessFricatives,
    MusicalScale,
    VoicedFricatives,
    MiscSounds,
    Commands,
    Controls,
    Modifiers,
    SayData,
    Dictionary,
};

struct FrameLayout {
    PhraseFrame frame;
    const char* caption; // "&&" shows as one "&"
    TwipsRect place;
};

inline constexpr std::array<FrameLayout, 16> PhraseFrames{{
    {PhraseFrame::Pauses, "Pauses", {60, 60, 2055, 1665}},
    {PhraseFrame::Vowels, "Vowels", {2160, 60, 2175, 1665}},
    {PhraseFrame::Diphthongs, "Diphthongs", {4380, 60, 3225, 1125}},
    {PhraseFrame::ResonateNasal, "Resonate && Nasal", {7650, 60, 2175, 1125}},
    {PhraseFrame::Rs, "R's", {9870, 60, 1755, 1125}},
    {PhraseFrame::VoicedStops, "Voiced Stops", {4380, 1200, 2175, 1425}},
    {PhraseFrame::VoicelessStops, "Voiceless Stops", {6600, 1200, 2295, 1425}},
    {PhraseFrame::VoicelessFricatives, "Voiceless Fricatives", {8940, 1200, 2685, 1425}},
    {PhraseFrame::MusicalScale, "Musical Scale", {60, 1740, 2055, 4125}},
    {PhraseFrame::VoicedFricatives, "Voiced Fricatives", {2160, 1740, 2175, 885}},
    {PhraseFrame::MiscSounds, "Misc Sounds", {2160, 2640, 7935, 1695}},
    {PhraseFrame::Commands, "Commands", {10140, 2640, 1455, 1695}},
    {PhraseFrame::Controls, "Controls", {2160, 4350, 7935, 1515}},
    {PhraseFrame::Modifiers, "Modifiers", {10140, 4350, 1455, 1515}},
    {PhraseFrame::SayData, "Say Data", {60, 5880, 11565, 1365}},
    {PhraseFrame::Dictionary, "Dictionary", {60, 7260, 8865, 615}},
}};

inline constexpr int PhraseClientWidth = 11700;
inline constexpr int PhraseClientHeight = 7935;

[[nodiscard]] const FrameLayout& FrameOf(PhraseFrame frame);

// A palette cell's place in its frame's grid: rows from the top, columns counted in half
// cells so that a row can be set in by half a cell.
struct GridPlace {
    PhraseFrame frame;
    int row;
    int halfColumn;
};

// The cell rectangle of a grid place, inside its frame.
[[nodiscard]] TwipsRect CellRect(const GridPlace& place);

// A value box beside a cell of the grid: as wide as the cell or narrower, as high as a text
// box, centred on the cell's row.
[[nodiscard]] TwipsRect ValueBoxRect(const GridPlace& place, int width);

// The labels of the "Musical Scale" columns ("Octive1" ...) and of the "Misc Sounds" rows
// ("Robot:" ...), inside their frames.
[[nodiscard]] TwipsRect OctaveLabelRect(int column);
[[nodiscard]] TwipsRect MiscRowLabelRect(int row);
