// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "eeprom/EepromImage.h"
#include "files/SectionAsRead.h"
#include "windowkit/ToolWindow.h"

#include <array>
#include <cstddef>
#include <memory>

class ChipLink;
class ClickableLabel;
class Dialogs;
class DictionaryFile;
class BusyStep;
class ProposalSupply;
class QLabel;
class QPushButton;
class SettingsFile;
struct RunState;

// "Quelvox EEPROM Editor": the sixteen phrases the chip keeps, each edited in the phrase
// editor, how much of the chip's 256 bytes they take, playing a stored phrase from the chip
// and writing all sixteen in one go. The phrases are loaded from the settings file when the
// window opens, and those edited are saved on every way of closing it.
class frmEEPROM : public ToolWindow {
    Q_OBJECT
  public:
    frmEEPROM(ChipLink& link, Dialogs& dialogs, RunState& runState, DictionaryFile& dictionary,
              SettingsFile& settings, QWidget* parent = nullptr);

    // The image of the sixteen phrases as they stand.
    [[nodiscard]] std::string GetEEPROMPhraseString() const;
    // Shows the used count and colours it.
    void ReportUsed();

    // Done, the close box and Escape all end here.
    void done(int result) override;

  private:
    void BuildControls();
    void OnOpening();
    void OnClosing();
    void SetPhrase(int index, const std::string& text);

    void OnPhraseLabelClicked(int Index);
    void OnPlayLabelClicked(int Index);
    void OnWriteClicked();
    // Writes the image once every missing word's proposal is made, the button resting.
    void WriteImage(std::shared_ptr<BusyStep> step);
    void ProposalsArrived();
    // The image's size; the proposals still to be made asked for.
    [[nodiscard]] std::size_t ImageSize();
    void OnShutUpClicked();
    void OnDoneClicked();

    ChipLink& link_;
    Dialogs& dialogs_;
    RunState& runState_;
    DictionaryFile& dictionary_;
    SettingsFile& settings_;
    // Words the dictionary lacks are said by their proposals, as in the phrase editor.
    ProposalSupply* proposals_ = nullptr;
    std::shared_ptr<BusyStep> waitingWrite_;
    bool unloaded_ = false;
    // The phrase texts as bytes, exactly as their labels show them.
    EepromPhrases phrases_;
    SectionAsRead asRead_; // the phrases as loaded

    std::array<ClickableLabel*, PhraseCount> phraseLabels{};
    std::array<ClickableLabel*, PhraseCount> playLabels{};
    QLabel* usedLabel = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* shutUpButton = nullptr;
    QPushButton* doneButton = nullptr;
};
