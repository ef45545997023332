// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows were laid out for a small, narrow sans-serif face; a condensed face at 8 points
// keeps every caption inside its control. Called once after the QApplication exists, by the
// program and by the tests alike, so tests measure what users see.
void UseProgramFont();
