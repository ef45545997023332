// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SoundPalette.h"

#include "codes/PauseLengths.h"
#include "platform/NumberReading.h"

#include <algorithm>
#include <array>

namespace {

using F = PhraseFrame;

void AddNotes(std::vector<PaletteEntry>& palette) {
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

void AddMiscRow(std::vector<PaletteEntry>& palette, int row, char letter, int firstIndex,
                int count) {
    for (int n = 0; n < count; ++n)
        palette.push_back(
            {firstIndex + n, letter + std::to_string(n), "", {F::MiscSounds, row, 2 * n}});
}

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
        {0, "IY", "See, Even, Feed", {F::Vowels, 0, 0}},
        {10, "UW", "Food, June", {F::Vowels, 0, 4}},
        {1, "IH", "Sit, Fix, Pin", {F::Vowels, 1, 1}},
        {9, "UH", "Book, Could, Should", {F::Vowels, 1, 3}},
        {2, "EY", "Hair, Gate, Beige", {F::Vowels, 2, 0}},
        {5, "AX", "Luck, Jump, Plus", {F::Vowels, 2, 2}},
        {8, "OW", "Comb, Over, Hold", {F::Vowels, 2, 4}},
        {3, "EH", "Met, Check, Red", {F::Vowels, 3, 1}},
        {7, "OH", "Hot, Clock, Fox", {F::Vowels, 3, 3}},
        {4, "AY", "Hat, Fast, Fan", {F::Vowels, 4, 0}},
        {32, "UX", "Blue, Food", {F::Vowels, 4, 2}},
        {6, "AW", "Father, Fall", {F::Vowels, 4, 4}},

        {25, "EYIY", "Gate, Ate, Ray", {F::Diphthongs, 0, 0}},
        {29, "IYEH", "Yes, Yarn, Million", {F::Diphthongs, 0, 2}},
        {31, "IYUW", "Cute, Few, Computer", {F::Diphthongs, 0, 4}},
        {35, "AYWW", "Our, Ouch, Owl", {F::Diphthongs, 0, 6}},
        {26, "OHIY", "Mice, Fight, White", {F::Diphthongs, 1, 0}},
        {28, "OHIH", "Sky, Five, I", {F::Diphthongs, 1, 2}},
        {33, "AXUW", "Brown, Clown, Thousand", {F::Diphthongs, 1, 4}},
        {36, "OWWW", "Go, Hello, Snow", {F::Diphthongs, 1, 6}},
        {27, "OWIY", "Boy, Toy, Voice", {F::Diphthongs, 2, 0}},
        {30, "EHLE", "Saddle, Angle, Spell", {F::Diphthongs, 2, 2}},
        {34, "IHWW", "Two, New, Zoo", {F::Diphthongs, 2, 6}},

        {16, "LE", "Lake, Alarm, Lapel", {F::ResonateNasal, 0, 0}},
        {12, "NE", "Nip, Danger, Thin", {F::ResonateNasal, 0, 2}},
        {14, "NGE", "Think, Ping", {F::ResonateNasal, 0, 4}},
        {17, "LO", "Clock, Plus, Hello", {F::ResonateNasal, 1, 0}},
        {13, "NO", "No, Snow, On", {F::ResonateNasal, 1, 2}},
        {15, "NGO", "Hung, Song", {F::ResonateNasal, 1, 4}},
        {18, "WW", "Wool, Sweat", {F::ResonateNasal, 2, 0}},
        {11, "MM", "Milk, Famous, Broom", {F::ResonateNasal, 2, 2}},

        {19, "RR", "Ray, Brain, Over", {F::Rs, 0, 0}},
        {22, "AXRR", "Fir, Bird, Burn", {F::Rs, 0, 2}},
        {20, "IYRR", "Clear, Hear, Year", {F::Rs, 1, 0}},
        {23, "AWRR", "Part, Farm, Yarn", {F::Rs, 1, 2}},
        {21, "EYRR", "Hair, Stair, Repair", {F::Rs, 2, 0}},
        {24, "OWRR", "Corn, Four, Your", {F::Rs, 2, 2}},

        {42, "BE", "Bear, Bird, Beed", {F::VoicedStops, 0, 0}},
        {46, "DE", "Deep, Date, Divide", {F::VoicedStops, 0, 2}},
        {50, "GE", "Get, Gate, Guest,", {F::VoicedStops, 0, 4}},
        {43, "BO", "Bone, Book Brown", {F::VoicedStops, 1, 0}},
        {47, "DO", "Do, Dust, Dog", {F::VoicedStops, 1, 2}},
        {51, "GO", "Got, Glue, Goo", {F::VoicedStops, 1, 4}},
        {44, "EB", "Cab, Crib, Web", {F::VoicedStops, 2, 0}},
        {48, "ED", "Could, Bird", {F::VoicedStops, 2, 2}},
        {52, "EG", "Peg, Wig", {F::VoicedStops, 2, 4}},
        {45, "OB", "Bob, Sub, Tub", {F::VoicedStops, 3, 0}},
        {49, "OD", "Bud, Food", {F::VoicedStops, 3, 2}},
        {53, "OG", "Dog, Hog", {F::VoicedStops, 3, 4}},

        {66, "KE", "Can't, Clown, Key", {F::VoicelessStops, 0, 0}},
        {63, "TT", "Part, Little, Sit", {F::VoicelessStops, 0, 2}},
        {70, "PE", "People, Computer", {F::VoicelessStops, 0, 4}},
        {67, "KO", "Comb, Quick, Fox", {F::VoicelessStops, 1, 0}},
        {64, "TU", "To, Talk, Ten", {F::VoicelessStops, 1, 2}},
        {71, "PO", "Pow, Copy", {F::VoicelessStops, 1, 4}},
        {68, "EK", "Speak, Task", {F::VoicelessStops, 2, 0}},
        {65, "TS", "Parts, Costs, Robots", {F::VoicelessStops, 2, 2}},
        {69, "OK", "Book, Took, October", {F::VoicelessStops, 3, 0}},

        {55, "HE", "Help, Hand, Hair", {F::VoicelessFricatives, 0, 0}},
        {59, "SE", "See, Vest, Plus", {F::VoicelessFricatives, 0, 2}},
        {61, "SH", "Ship, Fiction, Leash", {F::VoicelessFricatives, 0, 4}},
        {54, "CH", "Church, Feature, March", {F::VoicelessFricatives, 0, 6}},
        {56, "HO", "Hoe, Hot, Hug", {F::VoicelessFricatives, 1, 0}},
        {60, "SO", "So, Sweat", {F::VoicelessFricatives, 1, 2}},
        {62, "TH", "Thin, month", {F::VoicelessFricatives, 1, 4}},
        {58, "FF", "Food, Effort, Off", {F::VoicelessFricatives, 1, 6}},
        {57, "WH", "who, whale, White", {F::VoicelessFricatives, 2, 0}},

        {37, "JH", "Jump, Judge, Giant", {F::VoicedFricatives, 0, 0}},
        {38, "VV", "Vest, Even, Twelve", {F::VoicedFricatives, 0, 2}},
        {39, "ZZ", "Zoo, Zap", {F::VoicedFricatives, 0, 4}},
        {40, "ZH", "Azure, Treasure", {F::VoicedFricatives, 1, 0}},
        {41, "DH", "There, That, This", {F::VoicedFricatives, 1, 2}},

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
    AddMiscRow(palette, 0, 'R', 72, 10);
    AddMiscRow(palette, 1, 'A', 82, 10);
    AddMiscRow(palette, 2, 'B', 92, 10);
    AddMiscRow(palette, 3, 'C', 102, 10);
    AddMiscRow(palette, 4, 'D', 112, 12);
    // The three odd sounds stand apart at the right end of the first three rows.
    palette.push_back({124, "M0", "Sonar Ping", {F::MiscSounds, 0, 22}});
    palette.push_back({125, "M1", "Pistol Shot", {F::MiscSounds, 1, 22}});
    palette.push_back({126, "M2", "WOW effect", {F::MiscSounds, 2, 22}});
    return palette;
}

} // namespace

const std::vector<PaletteEntry>& SoundPalette() {
    static const std::vector<PaletteEntry> palette = BuildPalette();
    return palette;
}

const PaletteEntry* FindPaletteEntry(int index) {
    for (const PaletteEntry& entry : SoundPalette())
        if (entry.index == index)
            return &entry;
    return nullptr;
}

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

std::optional<ValueBox> ValueBoxOfCode(int code) {
    for (const ValueBoxLayout& box : ValueBoxes())
        if (box.code == code)
            return box.box;
    return std::nullopt;
}

unsigned char ValueBoxByte(std::string_view boxText) {
    return static_cast<unsigned char>(std::clamp<long long>(ReadWholeNumber(boxText), 0, 255));
}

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
