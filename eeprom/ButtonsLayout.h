// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/EventCaptions.h"
#include "windowkit/Twips.h"

#include <array>

// Where the event configuration window's controls stand, in twips: frames relative to the
// client area, everything else relative to its frame.

inline constexpr int ButtonsClientWidth = 8835;
inline constexpr int ButtonsClientHeight = 6780;

enum class ButtonsFrame { Events, InputStyle, OutputControl, OutputStartup, Miscellaneous };

struct CaptionedPlace {
    const char* name;    // the control's object name
    const char* caption; // "&&" shows as one "&"
    TwipsRect place;
};

struct ButtonsFrameLayout {
    ButtonsFrame frame;
    CaptionedPlace layout;
};

inline constexpr std::array<ButtonsFrameLayout, 5> ButtonsFrames{{
    {ButtonsFrame::Events, {"fraEvents", "Events", {60, 60, 5895, 5955}}},
    {ButtonsFrame::InputStyle, {"fraInputStyle", "Input Style", {6000, 60, 2775, 1575}}},
    {ButtonsFrame::OutputControl,
     {"fraOutputControl", "Output Controled by", {6000, 1680, 2775, 1815}}},
    {ButtonsFrame::OutputStartup,
     {"fraOutputStartup", "Output Startup State", {6000, 3540, 2775, 1755}}},
    {ButtonsFrame::Miscellaneous, {"fraMiscellaneous", "Miscellaneous", {60, 6060, 5895, 675}}},
}};

// ---- The "Events" frame: column captions over the rows, then one row per event.

inline constexpr std::array<CaptionedPlace, 6> EventColumnCaptions{{
    {"lblPlayPhrase", "Play Phrase", {2160, 240, 720, 450}},
    {"lblPhraseToPlay", "Phrase# To Play", {2940, 240, 780, 450}},
    {"lblClearBuffer", "Clear Buffer", {3780, 240, 660, 450}},
    {"lblCallPhrase", "Call Phrase", {4500, 240, 570, 450}},
    {"lblRestartFromWait", "Restart From Wait", {5100, 240, 765, 450}},
    {"lblEvent", "Event", {240, 420, 1215, 255}},
}};

// Row k's caption Label1(k) and its controls; row 16 (power-up) has only the play box and
// the phrase box.
[[nodiscard]] TwipsRect RowCaptionRect(int row);
[[nodiscard]] TwipsRect PlayBoxRect(int row);
[[nodiscard]] TwipsRect PhraseBoxRect(int row);
[[nodiscard]] TwipsRect ClearBoxRect(int row);
[[nodiscard]] TwipsRect CallBoxRect(int row);
[[nodiscard]] TwipsRect RestartBoxRect(int row);

// ---- The three frames of option pairs. Each pair sits in a small frame of its own without
// caption, so that its two buttons exclude each other and no other pair.

struct OptionRowLayout {
    ButtonsFrame frame;
    int leftIndex; // optIO index of the left button; the right one is the next
    CaptionedPlace rowCaption;
    TwipsRect pairFrame; // inside the frame
    int leftButton;      // the buttons' left edges, inside the frame
    int rightButton;
};

inline constexpr int OptionButtonSize = 255;

[[nodiscard]] const std::array<OptionRowLayout, 8>& OptionRows();

// The column captions of the option frames, inside their frames.
struct OptionColumnCaption {
    ButtonsFrame frame;
    CaptionedPlace layout;
};
inline constexpr std::array<OptionColumnCaption, 6> OptionColumnCaptions{{
    {ButtonsFrame::InputStyle, {"lblTTLSignal", InputStyleCaption.left, {1200, 300, 735, 450}}},
    {ButtonsFrame::InputStyle, {"lblRCPulse", InputStyleCaption.right, {1980, 300, 735, 450}}},
    {ButtonsFrame::OutputControl, {"lblChip", OutputControlCaption.left, {1020, 360, 735, 255}}},
    {ButtonsFrame::OutputControl, {"lblPhrase", OutputControlCaption.right, {1860, 360, 735, 255}}},
    {ButtonsFrame::OutputStartup, {"lblOn", OutputStartupCaption.left, {1080, 300, 735, 255}}},
    {ButtonsFrame::OutputStartup, {"lblOff", OutputStartupCaption.right, {1860, 300, 735, 255}}},
}};

// ---- "Miscellaneous" and the buttons below the option frames.

inline constexpr TwipsRect AutoSilenceRect{360, 240, 1575, 285};
inline constexpr CaptionedPlace ScpNodeCaption{"lblSCPNode", "SCP Node:", {4320, 300, 915, 255}};
inline constexpr TwipsRect ScpNodeRect{5280, 270, 375, 285};

inline constexpr TwipsRect ButtonsWriteRect{6180, 5580, 2475, 435};
inline constexpr TwipsRect ButtonsShutUpRect{6180, 6240, 1155, 435};
inline constexpr TwipsRect ButtonsDoneRect{7500, 6240, 1155, 435};
