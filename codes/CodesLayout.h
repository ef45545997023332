#pragma once

// Where the code listing window puts its three controls for a client area of W x H twips:
// the text box fills the window above the buttons, which stand in the bottom-right corner.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TwipsRect&) const = default;
};

struct CodesLayout {
    TwipsRect txtCodes;
    TwipsRect btnCopy;
    TwipsRect btnDone;

    bool operator==(const CodesLayout&) const = default;
};

inline constexpr int CopyButtonWidth = 1695;
inline constexpr int DoneButtonWidth = 1155;
inline constexpr int ButtonHeight = 435;

[[nodiscard]] CodesLayout LayOutCodesWindow(int width, int height);
