// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/EncodeSayData.h"
#include "phrase/SoundPalette.h"
#include "phrase/VoiceSettings.h"
#include "windowkit/TextBytes.h"

#include "windowkit/ToolWindow.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class ChipLink;
class ClickableLabel;
class DictionaryFile;
class Dialogs;
class FocusLineEdit;
class PaletteCell;
class ProposalSupply;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class SettingsFile;
class WrappingButton;
class WrappingCheckBox;
struct RunState;

// The phrase editor: compose Say Data from words and mnemonics, play it, single sounds and
// voice settings on the chip, and store and walk dictionary words. Opened modally; "Done"
// hands the Say Data and the word box back through the run state, the close box does not.
class frmPhrase : public ToolWindow {
    Q_OBJECT
  public:
    frmPhrase(ChipLink& link, Dialogs& dialogs, RunState& runState, DictionaryFile& dictionary,
              SettingsFile& settings, QWidget* parent = nullptr);

    // The eight-code voice-control prefix from the sliders as they stand.
    [[nodiscard]] std::string GetControlCodes() const;
    // Puts the four sliders back to their defaults.
    void SetDefaults();
    // Sends mnemonic text, with the prefix in front when the Say Data box says so.
    void SayThisAllophoneList(const std::string& zAllophoneList);
    // Inserts the text and one blank at the caret of the Say Data.
    void InsertIntoSayData(const std::string& text);
    // Shows the decimal listing of a code string in the code listing window.
    void ShowThisCodeList(const std::string& zQuelvoxCodes);
    // Moves the word box to the next dictionary word and loads its text as the Say Data.
    // False when the dictionary holds no word to go to.
    bool GetNextWord();

  protected:
    void changeEvent(QEvent* event) override;
    // Every way of closing (Done, Escape, the close box) comes here; closing during one of
    // this window's sends stops that send after the code being written.
    void done(int result) override;

  private:
    // Every send of this window goes through here, so that closing it knows whether one of
    // its own sends is under way (the EEPROM editor beneath may have one of its own).
    // Sends a phrase with the busy pointer; the button, when given, rests until the send has
    // ended. A step the button is resting for already (`busy`) goes on until then.
    void Send(const std::string& codes, QPushButton* button = nullptr,
              std::shared_ptr<void> busy = nullptr);

    void BuildLayout();
    void BuildPalette();
    void BuildVoiceControls(QGroupBox* controls);
    void BuildSayData(QGroupBox* frame);
    void BuildDictionary(QGroupBox* frame);
    void SetTabOrder();
    void ConnectHandlers();
    void OnOpening();

    void OnPaletteCellClicked(int Index);
    void OnPaletteCellDoubleClicked(int Index);
    void OnVoiceBoxFocusLost(VoiceSettingIndex setting);
    void OnVoiceLabelDoubleClicked(VoiceSettingIndex setting);
    void OnVoiceSliderChanged(VoiceSettingIndex setting);
    void OnSayItClicked();
    void OnSaySelectionClicked();
    void SaySayData(QPushButton* button, bool selectionOnly);
    void OnClearClicked();
    void OnViewCodesClicked();
    void OnViewSelectionCodesClicked();
    void ListCodes(QPushButton* button, bool selectionOnly);
    void OnShutUpClicked();
    void OnDoneClicked();
    void OnLoadInsertClicked();
    void OnLoadOverwriteClicked();
    void OnSaveWordClicked();
    void OnNextWordClicked();
    void LoadDictionaryWords();

    [[nodiscard]] std::string SayDataBytes(bool selectionOnly) const;
    // What goes in front of the codes of a Say Data: the voice prefix when "Apply Controls
    // Before Playing 'Say Data'" is ticked, else nothing.
    [[nodiscard]] std::string SayDataPrefix() const;
    // The codes that saying Say Data sends: the prefix, then the Say Data encoded through the
    // dictionary and, while the setting is on, the proposals made so far; whether a bound cut
    // its translation, and the words whose proposals are still to be made.
    [[nodiscard]] TranslatedSayData SayDataTranslation(const std::string& sayData) const;
    // A translation that a bound cut is told in a message, once for the action.
    void TellTranslationCut(TranslationCut cut);
    // Hands the translation of the Say Data (or its selection, as it is now) to `then`, the cut
    // told: at once when every missing word's proposal is made, else from the event loop once
    // they are, the button resting meanwhile (and `then` given its step to keep).
    using WithTranslation = std::function<void(TranslatedSayData, std::shared_ptr<void> busy)>;
    void Translated(bool selectionOnly, QPushButton* button, WithTranslation then);
    // Goes on with the translations waiting for proposals, in the order they were asked.
    void ProposalsArrived();
    [[nodiscard]] QLineEdit* ValueBoxOf(int code) const;

    // The controls, each also named by its object name for the tests.
    std::map<int, PaletteCell*> paletteCells;
    std::map<ValueBox, QLineEdit*> valueBoxes;

    std::array<ClickableLabel*, 4> voiceLabels{}; // lblVolume, lblSpeed, lblPitch, lblBend
    std::array<FocusLineEdit*, 4> voiceBoxes{};   // txtVolume ...
    std::array<QSlider*, 4> voiceSliders{};       // scVolume ...
    WrappingCheckBox* applyBeforeSoundsBox = nullptr;
    WrappingCheckBox* applyBeforeSayDataBox = nullptr;

    QPlainTextEdit* sayDataBox = nullptr;
    QPushButton* sayItButton = nullptr;
    QPushButton* saySelectionButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* viewCodesButton = nullptr;
    WrappingButton* viewSelectionCodesButton = nullptr;

    QLineEdit* wordBox = nullptr;
    QPushButton* loadOverwriteButton = nullptr;
    QPushButton* loadInsertButton = nullptr;
    QPushButton* nextWordButton = nullptr;
    QPushButton* saveWordButton = nullptr;

    QPushButton* shutUpButton = nullptr;
    QPushButton* doneButton = nullptr;

    ChipLink& link_;
    Dialogs& dialogs_;
    RunState& runState_;
    DictionaryFile& dictionary_;
    SettingsFile& settings_;
    ProposalSupply* proposals_ = nullptr;
    struct WaitingTranslation {
        std::string sayData;
        std::shared_ptr<void> busy;
        WithTranslation then;
    };
    std::deque<WaitingTranslation> waiting_;
    std::map<PhraseFrame, QGroupBox*> frames_;
    // The Say Data and word box go back in the encoding they came in.
    TextEncoding sayDataEncoding_ = TextEncoding::Utf8;
    TextEncoding wordEncoding_ = TextEncoding::Utf8;
};
