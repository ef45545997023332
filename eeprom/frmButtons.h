// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "eeprom/EventConfiguration.h"
#include "files/SectionAsRead.h"
#include "windowkit/ToolWindow.h"

#include <QString>

#include <array>

class ChipLink;
class FocusLineEdit;
class OptionPair;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Dialogs;
class SettingsFile;
class ValueCheckBox;

// "Quelvox Event Configuration": what the chip does on each input event and at power-up,
// how its outputs are controlled and start, its input styles, auto silence and SCP node;
// kept in the settings file between runs (all but the node) and written to the chip in one
// string. Nothing is read back from the chip: the window shows the last saved settings.
class frmButtons : public ToolWindow {
    Q_OBJECT
  public:
    frmButtons(ChipLink& link, Dialogs& dialogs, SettingsFile& settings, QWidget* parent = nullptr);

    // The settings as the controls show them.
    [[nodiscard]] EventSettings CurrentSettings() const;

    // Done, the close box and Escape all end here.
    void done(int result) override;

  private:
    void BuildControls();
    void BuildEvents(QGroupBox* frame);
    void BuildOptions();
    void BuildMiscellaneous(QGroupBox* frame);
    void OnOpening();
    void OnClosing();
    void SelectOption(int index, bool selected);

    void OnPhraseBoxFocusLost(int Index);
    void OnWriteClicked();
    void OnShutUpClicked();
    void OnDoneClicked();

    ChipLink& link_;
    Dialogs& dialogs_;
    SettingsFile& settings_;
    bool unloaded_ = false;
    SectionAsRead asRead_; // the keys as loaded

    std::array<QGroupBox*, 5> frames_{};
    std::array<QLabel*, EventRowCount> eventLabels{};
    std::array<ValueCheckBox*, EventRowCount> playBoxes{};
    std::array<FocusLineEdit*, EventRowCount> phraseBoxes{};
    // Each phrase box's value as stored, and the text the box showed of it: while the box
    // shows that text the stored bytes are its value, since the box cuts a long value and
    // stored bytes need not be in the encoding its text would go back in.
    std::array<std::string, EventRowCount> storedPhrase_{};
    std::array<QString, EventRowCount> storedPhraseText_{};
    std::array<ValueCheckBox*, InputEventCount> clearBoxes{};
    std::array<ValueCheckBox*, InputEventCount> callBoxes{};
    std::array<ValueCheckBox*, InputEventCount> restartBoxes{};
    std::array<QRadioButton*, OptionButtonCount> pairOptions{};
    std::array<OptionPair*, OptionButtonCount / 2> pairs_{};
    ValueCheckBox* autoSilenceBox = nullptr;
    QLineEdit* scpNodeBox = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* shutUpButton = nullptr;
    QPushButton* doneButton = nullptr;
};
