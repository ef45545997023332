// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/PaletteClick.h"

#include "chipfacts/ChipCodes.h"
#include "codes/CodeTable.h"
#include "phrase/SoundPalette.h"

// Builds the codes of one click in a fixed order: controls, then the pitch or code, then the box
// byte, so that each value directly follows the code taking it. Nothing is remembered here, so the
// caller must pass the returned repeatPending into the next click.
PaletteClickCodes PaletteClick(const PaletteClickState& click) {
    PaletteClickCodes result;
    if (!click.repeatPending && click.applyControls)
        result.codes = click.controlCodes;
    result.resetVoice = click.code == ResetCode;

    if (click.code == NoSuchCode) {
        // A caption the code table does not know plays nothing of its own.
    } else if (click.code >= FirstNoteIndex) {
        result.pitch = NotePitch(click.code);
        result.codes += CodeByte(PitchCode);
        result.codes += CodeByte(*result.pitch);
    } else {
        result.codes += CodeByte(click.code);
    }
    if (ValueBoxOfCode(click.code)) {
        result.codes += CodeByte(ValueBoxByte(click.valueBoxText));
        // Other codes leave the flag false, so one Repeat holds the controls back for one click.
        result.repeatPending = click.code == RepeatCode;
    }
    return result;
}
