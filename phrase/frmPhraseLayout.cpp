// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase editor's controls and where they stand; the handlers are in frmPhrase.cpp.
#include "phrase/frmPhrase.h"

#include "phrase/PhraseLayout.h"
#include "windowkit/ClickableLabel.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/IndexedName.h"
#include "windowkit/PaletteCell.h"
#include "windowkit/WindowControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

// The frames come first, since the builders after them look their parents up in frames_, where a
// frame not yet made would read as null. The tab order comes last, because it chains the pointers
// the builders have stored.
void frmPhrase::BuildLayout() {
    // Every control below stands at a fixed rectangle and nothing here moves it when the window
    // changes size, so the size is fixed too.
    SetFixedClientSize(PhraseClientWidth, PhraseClientHeight);

    for (const FrameLayout& layout : PhraseFrames) {
        // The number is taken before the frame enters the map, so the first is Frame1 and the
        // names follow the order of PhraseFrames.
        const std::string name = "Frame" + std::to_string(frames_.size() + 1);
        frames_[layout.frame] = MakeFrame(this, name.c_str(), layout.caption, layout.place);
    }

    BuildPalette();
    BuildVoiceControls(frames_[PhraseFrame::Controls]);
    BuildSayData(frames_[PhraseFrame::SayData]);
    BuildDictionary(frames_[PhraseFrame::Dictionary]);

    // Both are children of the window itself, so their rectangles count from its corner and not
    // from a frame's. The letter after & is the Alt shortcut; it has to differ among the controls
    // of this window, as Qt clicks neither of two that share one.
    shutUpButton =
        MakeButton(this, "btnShutUp", "Shut &Up", {9330, 7410, 975, 435}, "Stop the Quelvox now.");
    doneButton = MakeButton(this, "btnDone", "&Done", {10380, 7410, 975, 435});
    SetTabOrder();
}

void frmPhrase::BuildPalette() {
    // The index goes into the object name and is the key of paletteCells, so of two entries with
    // the same index only the later cell would stay in the map.
    for (const PaletteEntry& entry : SoundPalette()) {
        const std::string name = IndexedName("Command1", entry.index);
        PaletteCell* cell =
            MakePaletteCell(frames_[entry.place.frame], name.c_str(), entry.caption.c_str(),
                            CellRect(entry.place), entry.tooltip.c_str());
        paletteCells[entry.index] = cell;
    }

    for (const ValueBoxLayout& layout : ValueBoxes()) {
        valueBoxes[layout.box] =
            MakeTextBox(frames_[layout.place.frame], layout.name, layout.initialText,
                        ValueBoxRect(layout.place, layout.width));
    }

    QGroupBox* scale = frames_[PhraseFrame::MusicalScale];
    for (int octave = 0; octave < 3; ++octave)
        MakeLabel(scale, nullptr, ("Octive" + std::to_string(octave + 1)).c_str(),
                  OctaveLabelRect(octave), Qt::AlignCenter);

    QGroupBox* misc = frames_[PhraseFrame::MiscSounds];
    // A caption's position here is the row number that places it, so the order has to match the
    // rows of MiscRowLabelRect.
    const std::array<const char*, 5> rows{
        "Robot:", "Alarms:", "Beeps:", "Bio Sounds:", "Touch Tone:"};
    for (int row = 0; row < 5; ++row)
        MakeLabel(misc, nullptr, rows[static_cast<std::size_t>(row)], MiscRowLabelRect(row),
                  Qt::AlignRight | Qt::AlignVCenter);
}

// One index picks the setting's entry in VoiceSettings and its slot in the three control arrays,
// so the arrays keep the order of that table.
void frmPhrase::BuildVoiceControls(QGroupBox* controls) {
    for (int setting = 0; setting < 4; ++setting) {
        const VoiceSetting& voice = VoiceSettings[static_cast<std::size_t>(setting)];
        // The setting's name is the label's caption and names its three controls.
        const std::string name(voice.name);
        // Rows are 300 apart, giving tops of 240, 540, 840 and 1140; a box 285 high leaves 15
        // before the next row.
        const int top = 240 + 300 * setting;

        voiceLabels[static_cast<std::size_t>(setting)] = MakeClickableLabel(
            controls, ("lbl" + name).c_str(), voice.name, {120, top, 675, 255}, voice.tooltip);

        // The box's text is replaced by the default when the window opens.
        voiceBoxes[static_cast<std::size_t>(setting)] =
            MakeTextBox(controls, ("txt" + name).c_str(), "5", {790, top, 435, 285});

        QSlider* slider =
            MakeSlider(controls, ("sc" + name).c_str(), voice.maximum, 0, {1320, top, 4155, 255});
        // Change fires on release, keys and programmatic moves; dragging reports as Scroll.
        slider->setTracking(false);
        voiceSliders[static_cast<std::size_t>(setting)] = slider;
    }

    applyBeforeSoundsBox = MakeWrappingCheckBox(controls, "chkApplyControlsBeforeSounds",
                                                "Apply Controls Before Playing &Individual Sounds",
                                                {5580, 180, 2235, 435});
    applyBeforeSayDataBox =
        MakeWrappingCheckBox(controls, "chkApplyControlsBeforeSayData",
                             "Apply Controls &Before Playing 'Say Data'", {5580, 660, 2115, 375});
}

void frmPhrase::BuildSayData(QGroupBox* frame) {
    sayDataBox = MakeTextArea(frame, "txtSayData", {120, 210, 8775, 1065});
    // Without this, Tab would type a tab character into the text instead of moving on along the
    // chain that SetTabOrder makes.
    sayDataBox->setTabChangesFocus(true);

    const char* sayTip = "Send the sound codes in the Say Data window to the Quelvox.";
    const char* codesTip = "View the sound codes in the Say Data window.";
    sayItButton = MakeButton(frame, "bntSayIt", "&Say It", {8970, 300, 1275, 255}, sayTip);
    saySelectionButton =
        MakeButton(frame, "btnSaySelection", "Say Se&lection", {8970, 600, 1275, 255}, sayTip);
    clearButton = MakeButton(frame, "btnClear", "&Clear Say Data", {8970, 900, 1275, 255},
                             "Clear the Say Data window.");
    // The button below it starts at 600 and is 555 high, so it ends at 1155, level with the Clear
    // button (900 + 255).
    viewCodesButton =
        MakeButton(frame, "btnCodes", "&View Codes", {10320, 300, 1155, 255}, codesTip);
    // The caption is wider than the button, which is two lines high for it.
    viewSelectionCodesButton = MakeWrappingButton(frame, "Command2", "View Codes &for Selection",
                                                  {10320, 600, 1155, 555}, codesTip);
}

void frmPhrase::BuildDictionary(QGroupBox* frame) {
    wordBox = MakeTextBox(frame, "txtDict", "", {120, 240, 1995, 285});

    const char* loadTip = "Load the dictionary words into the Say Data window.";
    loadOverwriteButton =
        MakeButton(frame, "cmdLoadOver", "Load &Overwrite", {2190, 240, 1275, 285}, loadTip);
    loadInsertButton =
        MakeButton(frame, "cmdLoadInsert", "Load I&nsert", {3510, 240, 1035, 285}, loadTip);
    // The doubled && shows as one ampersand; the single & before Word makes the shortcut.
    nextWordButton =
        MakeButton(frame, "btnNextWord", "Load && Say  Next &Word", {4620, 240, 1905, 285},
                   "Find and load the next word in the Dictionary");
    saveWordButton = MakeButton(frame, "cmdSave", "S&ave", {8130, 240, 525, 285},
                                "Save the Say Data to the Dictionary.");
}

void frmPhrase::SetTabOrder() {
    // The voice controls come first, each box before its slider; the rest follow in the
    // order they stand on the window.
    std::vector<QWidget*> order;
    for (std::size_t setting = 0; setting < 4; ++setting) {
        order.push_back(voiceBoxes[setting]);
        order.push_back(voiceSliders[setting]);
    }
    order.insert(order.end(), {applyBeforeSoundsBox, applyBeforeSayDataBox});
    // This is the table BuildPalette filled valueBoxes from, so each lookup finds its box; a key
    // not in the map would put a null pointer into the chain.
    for (const ValueBoxLayout& layout : ValueBoxes())
        order.push_back(valueBoxes[layout.box]);
    order.insert(order.end(),
                 {sayDataBox, sayItButton, saySelectionButton, clearButton, viewCodesButton,
                  viewSelectionCodesButton, wordBox, loadOverwriteButton, loadInsertButton,
                  nextWordButton, saveWordButton, shutUpButton, doneButton});
    // Each call puts a control right after the one before it, so the pairs have to run from front
    // to back.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
