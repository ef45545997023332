// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodesLayout.h"

namespace {

// The buttons keep 60 twips from the bottom and right edges and from each other; the text
// box leaves room for them with the same margin above.
constexpr int Margin = 60;

} // namespace

CodesLayout LayOutCodesWindow(int width, int height) {
    CodesLayout layout;
    int textHeight = height - (ButtonHeight + 2 * Margin);
    // A window made lower than the buttons would give the box a negative height.
    if (textHeight < 0)
        textHeight = 1;
    layout.codesBox = {0, 0, width, textHeight};
    const int buttonTop = height - ButtonHeight - Margin;
    layout.doneButton = {width - DoneButtonWidth - Margin, buttonTop, DoneButtonWidth,
                         ButtonHeight};
    layout.copyButton = {width - (CopyButtonWidth + DoneButtonWidth + 2 * Margin), buttonTop,
                         CopyButtonWidth, ButtonHeight};
    return layout;
}
