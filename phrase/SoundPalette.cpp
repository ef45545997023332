// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SoundPalette.h"

#include "chipfacts/SpeechSounds.h"
#include "codes/PauseLengths.h"
#include "text/NumberReading.h"

#include <algorithm>
#include <array>

namespace {

using F = PhraseFrame;

// A speech sound's cell: captioned with the sound's mnemonic, its tooltip the words that have
// the sound.
PaletteEntry SpeechCell(int index, std::string_view sound, GridPlace place) {
    // The row found is used at once without a test, so each sound named in BuildPalette must have
    // a row in the speech sound table. The string copies make the entry independent of that table.
    return {index, std::string(sound), std::string(FindSpeechSoundRow(sound)->tooltip), place};
}

// Adds 36 cells, one row for each note and one whole column for each octave. Row 1 in octave 2
// gives index 179, caption "NTC#2" and halfColumn 2, which CellRect places at left 90 + 2 * 630 /
// 2 = 720 and top 495 + 300 = 795. OctaveLabelRect(1) has the same left edge, so the labels stand
// over their notes.
void AddNotes(std::vector<PaletteEntry>& palette) {
    // A position in this list is also a row of the index table below and a row of the grid, so the
    // two tables must be changed together. The indices follow no formula, and they leave out 154,
    // 156 and 158, which BuildPalette gives to Repeat, Call and Delay.
    static constexpr std::array<const char*, 12> notes{"C",  "C#", "D",  "D#", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "A#", "B"};
    // Cell indices by note row, octave 1, 2, 3.
    static constexpr std::array<std::array<int, 3>, 12> indices{{{196, 184, 175},
                                                                 {191, 179, 170},
                                                                 {186, 174, 165},
                                                                 {181, 169, 160},
                                                                 {176, 164, 152},
                                                                 {171, 159, 147},
                                                                 {166, 151, 197},
                                                                 {161, 146, 192},
                                                                 {153, 195, 187},
                                                                 {148, 190, 182},
                                                                 {194, 185, 177},
                                                                 {189, 180, 172}}};
    for (int row = 0; row < 12; ++row) {
        // The octave counts from 1 because it becomes part of the caption; the table and the grid
        // count from 0, hence the octave - 1 below.
        for (int octave = 1; octave <= 3; ++octave) {
            const std::string note =
                std::string(notes[static_cast<std::size_t>(row)]) + std::to_string(octave);
            palette.push_back(
                {indices[static_cast<std::size_t>(row)][static_cast<std::size_t>(octave - 1)],
                 "NT" + note,
                 "Set the Pitch to the Frequency for " + note,
                 {F::MusicalScale, row, 2 * (octave - 1)}});
        }
    }
}

// Adds one row of effect cells, numbered from 0 in both caption and index, as many as the family's
// codes allow. With firstIndex 72, the cell for n = 3 gets index 75 and halfColumn 6, so its left
// edge is 1080 + 6 * 555 / 2 = 2745. The tooltips stay empty; MiscRowLabelRect gives the place of
// the label that names the row.
void AddMiscRow(std::vector<PaletteEntry>& palette, int row, EffectFamily family, int firstIndex) {
    const EffectCodes& effects = EffectCodesOf(family);
    for (int n = 0; n < effects.count; ++n)
        palette.push_back(
            {firstIndex + n, effects.letter + std::to_string(n), "", {F::MiscSounds, row, 2 * n}});
}

// Lists the irregular cells by hand, then appends the notes and effects, whose places follow a
// rule. Each index must be used once, since FindPaletteEntry stops at the first match and would
// never reach a second cell. A caption is more than a label: it is the key to the cell's code, so
// rewording one changes or loses what the cell sends. The order of the entries does not affect
// where the cells stand, as each carries its own place.
std::vector<PaletteEntry> BuildPalette() {
    std::vector<PaletteEntry> palette{
        // Pauses: two columns, Wait at the top right.
        {128, "P0", PauseTooltip(0), {F::Pauses, 0, 0}},
        {132, "P4", PauseTooltip(4), {F::Pauses, 0, 2}},
        {139, "Wait", "Stop sound until restarted.", {F::Pauses, 0, 4}},
        {129, "P1", PauseTooltip(1), {F::Pauses, 1, 0}},
        {133, "P5", PauseTooltip(5), {F::Pauses, 1, 2}},
        {130, "P2", PauseTooltip(2), {F::Pauses, 2, 0}},
        {134, "P6", PauseTooltip(6), {F::Pauses, 2, 2}},
        {131, "P3", PauseTooltip(3), {F::Pauses, 3, 0}},
        {158, "Delay", "Delay 10xMS before playing the next sound.", {F::Pauses, 3, 2}},

        // Vowels, laid out like a vowel chart: front sounds left, back sounds right, rows 2
        // and 4 set in by half a cell.
        SpeechCell(0, "IY", {F::Vowels, 0, 0}),
        SpeechCell(10, "UW", {F::Vowels, 0, 4}),
        SpeechCell(1, "IH", {F::Vowels, 1, 1}),
        SpeechCell(9, "UH", {F::Vowels, 1, 3}),
        SpeechCell(2, "EY", {F::Vowels, 2, 0}),
        SpeechCell(5, "AX", {F::Vowels, 2, 2}),
        SpeechCell(8, "OW", {F::Vowels, 2, 4}),
        SpeechCell(3, "EH", {F::Vowels, 3, 1}),
        SpeechCell(7, "OH", {F::Vowels, 3, 3}),
        SpeechCell(4, "AY", {F::Vowels, 4, 0}),
        SpeechCell(32, "UX", {F::Vowels, 4, 2}),
        SpeechCell(6, "AW", {F::Vowels, 4, 4}),

        SpeechCell(25, "EYIY", {F::Diphthongs, 0, 0}),
        SpeechCell(29, "IYEH", {F::Diphthongs, 0, 2}),
        SpeechCell(31, "IYUW", {F::Diphthongs, 0, 4}),
        SpeechCell(35, "AYWW", {F::Diphthongs, 0, 6}),
        SpeechCell(26, "OHIY", {F::Diphthongs, 1, 0}),
        SpeechCell(28, "OHIH", {F::Diphthongs, 1, 2}),
        SpeechCell(33, "AXUW", {F::Diphthongs, 1, 4}),
        SpeechCell(36, "OWWW", {F::Diphthongs, 1, 6}),
        SpeechCell(27, "OWIY", {F::Diphthongs, 2, 0}),
        SpeechCell(30, "EHLE", {F::Diphthongs, 2, 2}),
        SpeechCell(34, "IHWW", {F::Diphthongs, 2, 6}),

        SpeechCell(16, "LE", {F::ResonateNasal, 0, 0}),
        SpeechCell(12, "NE", {F::ResonateNasal, 0, 2}),
        SpeechCell(14, "NGE", {F::ResonateNasal, 0, 4}),
        SpeechCell(17, "LO", {F::ResonateNasal, 1, 0}),
        SpeechCell(13, "NO", {F::ResonateNasal, 1, 2}),
        SpeechCell(15, "NGO", {F::ResonateNasal, 1, 4}),
        SpeechCell(18, "WW", {F::ResonateNasal, 2, 0}),
        SpeechCell(11, "MM", {F::ResonateNasal, 2, 2}),

        SpeechCell(19, "RR", {F::Rs, 0, 0}),
        SpeechCell(22, "AXRR", {F::Rs, 0, 2}),
        SpeechCell(20, "IYRR", {F::Rs, 1, 0}),
        SpeechCell(23, "AWRR", {F::Rs, 1, 2}),
        SpeechCell(21, "EYRR", {F::Rs, 2, 0}),
        SpeechCell(24, "OWRR", {F::Rs, 2, 2}),

        SpeechCell(42, "BE", {F::VoicedStops, 0, 0}),
        SpeechCell(46, "DE", {F::VoicedStops, 0, 2}),
        SpeechCell(50, "GE", {F::VoicedStops, 0, 4}),
        SpeechCell(43, "BO", {F::VoicedStops, 1, 0}),
        SpeechCell(47, "DO", {F::VoicedStops, 1, 2}),
        SpeechCell(51, "GO", {F::VoicedStops, 1, 4}),
        SpeechCell(44, "EB", {F::VoicedStops, 2, 0}),
        SpeechCell(48, "ED", {F::VoicedStops, 2, 2}),
        SpeechCell(52, "EG", {F::VoicedStops, 2, 4}),
        SpeechCell(45, "OB", {F::VoicedStops, 3, 0}),
        SpeechCell(49, "OD", {F::VoicedStops, 3, 2}),
        SpeechCell(53, "OG", {F::VoicedStops, 3, 4}),

        SpeechCell(66, "KE", {F::VoicelessStops, 0, 0}),
        SpeechCell(63, "TT", {F::VoicelessStops, 0, 2}),
        SpeechCell(70, "PE", {F::VoicelessStops, 0, 4}),
        SpeechCell(67, "KO", {F::VoicelessStops, 1, 0}),
        SpeechCell(64, "TU", {F::VoicelessStops, 1, 2}),
        SpeechCell(71, "PO", {F::VoicelessStops, 1, 4}),
        SpeechCell(68, "EK", {F::VoicelessStops, 2, 0}),
        SpeechCell(65, "TS", {F::VoicelessStops, 2, 2}),
        SpeechCell(69, "OK", {F::VoicelessStops, 3, 0}),

        SpeechCell(55, "HE", {F::VoicelessFricatives, 0, 0}),
        SpeechCell(59, "SE", {F::VoicelessFricatives, 0, 2}),
        SpeechCell(61, "SH", {F::VoicelessFricatives, 0, 4}),
        SpeechCell(54, "CH", {F::VoicelessFricatives, 0, 6}),
        SpeechCell(56, "HO", {F::VoicelessFricatives, 1, 0}),
        SpeechCell(60, "SO", {F::VoicelessFricatives, 1, 2}),
        SpeechCell(62, "TH", {F::VoicelessFricatives, 1, 4}),
        SpeechCell(58, "FF", {F::VoicelessFricatives, 1, 6}),
        SpeechCell(57, "WH", {F::VoicelessFricatives, 2, 0}),

        SpeechCell(37, "JH", {F::VoicedFricatives, 0, 0}),
        SpeechCell(38, "VV", {F::VoicedFricatives, 0, 2}),
        SpeechCell(39, "ZZ", {F::VoicedFricatives, 0, 4}),
        SpeechCell(40, "ZH", {F::VoicedFricatives, 1, 0}),
        SpeechCell(41, "DH", {F::VoicedFricatives, 1, 2}),

        {156, "Call", "Call EEPROM Phrase x.", {F::Commands, 0, 0}},
        {127, "Play", "Play EEPROM Phrase x.", {F::Commands, 1, 0}},
        {137, "PCtrl", "Set the Output Pin's Control to x.", {F::Commands, 2, 0}},
        {138, "POut", "Set the Output Pin's Output state to x.", {F::Commands, 3, 0}},

        {135, "Fast", "Play the Next Sound at 1 1/2 speed", {F::Modifiers, 0, 0}},
        {142, "Stress", "Play the Next Sound with Stress.", {F::Modifiers, 0, 2}},
        {136, "Slow", "Play the Next Sound at 1/2 speed", {F::Modifiers, 1, 0}},
        {143, "Relax", "Play the Next Sound Relaxed.", {F::Modifiers, 1, 2}},
        {154, "Repeat", "Repeat the following Sound x Times", {F::Modifiers, 2, 0}},

        {140, "Reset", "Reset all controls back to defaults", {F::Controls, 0, 0}},
    };
    AddNotes(palette);
    // The first indices limit how long a family can grow: ten effects for each of the first four,
    // and twelve for TouchTone, before the numbers run into the next row's or into 124, the first
    // of the odd sounds.
    AddMiscRow(palette, 0, EffectFamily::Robot, 72);
    AddMiscRow(palette, 1, EffectFamily::Alarm, 82);
    AddMiscRow(palette, 2, EffectFamily::Beep, 92);
    AddMiscRow(palette, 3, EffectFamily::Biological, 102);
    AddMiscRow(palette, 4, EffectFamily::TouchTone, 112);
    // The three odd sounds stand apart at the right end of the first three rows.
    palette.push_back({124, "M0", "Sonar Ping", {F::MiscSounds, 0, 22}});
    // halfColumn 22 is the twelfth whole column: left 1080 + 22 * 555 / 2 = 7185, right edge 7695,
    // still inside the frame's width of 7935. An effect row reaching that column would cover these
    // cells.
    palette.push_back({125, "M1", "Pistol Shot", {F::MiscSounds, 1, 22}});
    palette.push_back({126, "M2", "WOW effect", {F::MiscSounds, 2, 22}});
    return palette;
}

} // namespace

// The list is built on the first call and never changes afterwards, so references to it, and the
// pointers FindPaletteEntry hands out, can be kept while the program runs.
const std::vector<PaletteEntry>& SoundPalette() {
    static const std::vector<PaletteEntry> palette = BuildPalette();
    return palette;
}

// Indices have gaps, so a number between two valid ones may name no cell; the result is then null
// and must be tested before use.
const PaletteEntry* FindPaletteEntry(int index) {
    for (const PaletteEntry& entry : SoundPalette())
        if (entry.index == index)
            return &entry;
    return nullptr;
}

// Each box stands in its command's row, one whole column to the right, so moving a cell means
// moving its box here too. Rows 345 apart leave 60 twips between boxes 285 high. The widths are
// chosen per box because the frames differ: the Delay box starts at 120 + 4 * 615 / 2 = 1350 and
// ends at 1905, inside the 2055 of its frame.
const std::vector<ValueBoxLayout>& ValueBoxes() {
    static const std::vector<ValueBoxLayout> boxes{
        {ValueBox::PCtrl, "txtPCtrl", "7", PCtrlCode, {F::Commands, 2, 2}, 480},
        {ValueBox::POut, "txtPOut", "7", POutCode, {F::Commands, 3, 2}, 480},
        {ValueBox::Repeat, "txtRepeat", "5", RepeatCode, {F::Modifiers, 2, 2}, 480},
        {ValueBox::Call, "txtCall", "0", CallCode, {F::Commands, 0, 2}, 480},
        {ValueBox::Play, "txtPlay", "0", PlayCode, {F::Commands, 1, 2}, 480},
        {ValueBox::Delay, "TxtDelay", "100", DelayCode, {F::Pauses, 3, 4}, 555},
    };
    return boxes;
}

// PaletteClick asks this for every click, notes and unknown captions included, and appends a byte
// whenever a box is found. The codes in ValueBoxes must therefore stay apart from NoSuchCode and
// the note range, or such a click would send a stray byte. Two boxes cannot share a code, as only
// the first would be found.
std::optional<ValueBox> ValueBoxOfCode(int code) {
    for (const ValueBoxLayout& box : ValueBoxes())
        if (box.code == code)
            return box.box;
    return std::nullopt;
}

unsigned char ValueBoxByte(std::string_view boxText) {
    // The clamp has to come before the cast, which keeps only the low eight bits: 300 becomes 255
    // here but would otherwise turn into 44, and -5 becomes 0 instead of 251.
    return static_cast<unsigned char>(std::clamp<long long>(ReadWholeNumber(boxText), 0, 255));
}

// The text refers to a Cancel button and to the editor's "Shut Up" button by name, so the dialog
// that shows it must offer the first, and renaming either means changing the text as well.
std::string WaitWarningText() {
    return "This control code will cause set the Quelvox to stop until restarted.\n"
           "To restart the Quelvox you must do one of the following;\n"
           "\n"
           " 1. Activate an event that has been tied to the Restart function.\n"
           " 2. Send an SCP Restart command.\n"
           " 3. Reset the Quelvox with the Reset line. \n"
           " 4. Reset the Quelvox with the SCP Reset command.\n"
           "       Note that the \"Shut Up\" Button in the phrase editor\n"
           "       sends the SCP Reset command.\n"
           "\n"
           "-OR-\n"
           "\n"
           " Press the Cancel button to not send this command to the Quelvox.";
}
