// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorText.h"
#include "virtualchip/ChipPort.h"

#include <QMargins>
#include <QPixmap>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChipSoundOutput;
class Dialogs;
class KeptPicture;
class QCheckBox;
class LogView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Quelvox Chip Monitor": what the chip receives and holds, in words. A window of its own
// (no owner), so the tool windows, modal to their openers only, leave it usable; it is shown
// without taking the activation, so no other window loses the focus to it.
//
// It shows the live traffic (time, bytes, meaning) with Pause, Clear and Save Log; the
// virtual chip's memory as a 16 x 16 grid coloured by what each area holds, with the stored
// phrases and the event configuration decoded beside it; the registers and voice settings.
// While the port box names a real port, the traffic is what the program wrote to it, read
// the way the chip reads it.
//
// It opens by itself the first time the virtual chip receives something.
//
// Its controls are made when it is first wanted (shown, prepared, refreshed), not with the
// window: a run builds the monitor at start so that it hears the chip from the first byte,
// and a window that may never open should not hold the memory of its grid, its text panes and
// the code that makes them. Opening by itself, it makes them a part a turn of the event loop.
//
// The virtual chip is heard through it: it attaches the PC's sound output to the chip once
// the chip is made. "Sound" mutes it (kept in the settings file), "Save WAV" saves what the
// chip played since the last stop or Clear.
struct MonitorSound {
    std::filesystem::path Settings; // the settings file that keeps the Sound box; none: not kept
    bool SoundOn = true;            // false: sound off for the run (--no-sound)
};

class frmChipMonitor : public QWidget {
    Q_OBJECT
  public:
    // The settings section and key of the Sound box, "1" or "0".
    static constexpr std::string_view SoundSection = "Monitor";
    static constexpr std::string_view SoundKey = "Sound";

    frmChipMonitor(ChipPort& port, Dialogs& dialogs, MonitorSound sound = {});
    ~frmChipMonitor() override;

    // Shows the window, or brings it up when it is open, without activating it. Each time it
    // opens it goes where it covers neither the active window (the one that sent, or where
    // Ctrl+M was pressed) nor the main window given here, as far as the screen allows.
    void ShowMonitor();
    void KeepClearOf(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    // Does, while the window is hidden, the work its first showing would otherwise do (its
    // controls, the style's polish, the layout, the fonts' glyphs), so that showing it later
    // keeps the program's other windows answering.
    void PrepareHidden();

    // Takes what the chip and the port have noted and updates every view now.
    void Refresh();

    // A line of the program's own in the traffic view, after what the chip has noted so far:
    // what a window says of the phrase it is about to send.
    void AddProgramNote(const std::string& note);

    // The text of the traffic view as Save Log writes it.
    [[nodiscard]] std::string TrafficText() const;

    // The chip's sound output, once the virtual chip is made; null before.
    [[nodiscard]] ChipSoundOutput* Sound() { return sound_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    [[nodiscard]] bool MakeNextControls();
    void MakeControls();
    void MakeTrafficControls();
    void MakeMemoryGrid();
    void MakePanesAndLayout();
    void LayOut();
    void PaintHiddenStrip(int top);
    void PaintHiddenFrom(int top);
    void FitGridToCells();
    void KeepGridPictures();
    void MakeGridPictures();
    void FillToShow();
    void ShowFilled();
    void DropRepaintsAskedByShowing();
    void PlaceClear();
    [[nodiscard]] QMargins FrameMargins() const;
    void NotesArrived();
    void TakeOpeningStep();
    void FollowSoon();
    void OnRefreshTimeout();
    [[nodiscard]] bool ShowWhatChanged();
    bool AppendTraffic(const std::vector<ChipNote>& notes, const char* source);
    void AppendLines(std::vector<std::string> lines);
    [[nodiscard]] bool AppendHeldWhileHidden();
    [[nodiscard]] bool ShowChip();
    void OnPauseClicked();
    void OnClearClicked();
    void OnSaveLogClicked();
    void OnSaveWavClicked();
    void OnSoundBoxClicked();
    void AttachSound(VirtualChip& chip);

    ChipPort& port_;
    Dialogs& dialogs_;
    MonitorSound soundSettings_;
    // Made with the chip, after the window; it goes before the window's controls.
    std::unique_ptr<ChipSoundOutput> sound_;
    // The views' next look at the chip ("tmrRefresh"): due only while the window is shown and
    // something changed since the last (notes came, the line opened or closed, a sound plays).
    QTimer refresh_{this};
    // The parts of the controls made so far, of ControlParts.
    static constexpr int ControlParts = 3;
    int controlsMade_ = 0;
    // The Sound box's state, kept before its box is made: the chip's sound follows it.
    bool soundTicked_ = true;
    bool shownOnce_ = false;
    bool opening_ = false; // opening by itself, a step a turn
    std::deque<std::function<void()>> openingSteps_;
    QPixmap hiddenStrip_; // the strip the hidden window is painted into, while it is
    bool gridFitted_ = false;
    bool paused_ = false;
    std::vector<std::string> heldWhilePaused_;
    // A program note that came while the window was hidden, with what the port and the chip
    // told before it, as they told it: the window makes its lines when it next looks.
    struct HeldWhileHidden {
        std::vector<ChipNote> port;
        std::vector<ChipActivity> chip;
        std::string program;
    };
    std::deque<HeldWhileHidden> heldWhileHidden_;
    std::size_t heldLines_ = 0; // the lines the held make, kept to what the view keeps
    ChipMemory shownMemory_{};
    bool memoryShown_ = false;

    QLabel* sourceLabel = nullptr;
    LogView* trafficView = nullptr;
    QPushButton* pauseButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* saveLogButton = nullptr;
    QPushButton* saveWavButton = nullptr;
    QCheckBox* soundBox = nullptr;
    QTableWidget* memoryGrid = nullptr;
    // The grid's cells and headers, painted from pictures while the memory stays the same.
    std::vector<KeptPicture*> gridPictures_;
    QPlainTextEdit* decodedView = nullptr;
    QPlainTextEdit* stateView = nullptr;
    QWidget* mainWindow_ = nullptr;
    // The size the window is given when it opens; a placement may shrink it to the room, and
    // the next opening starts from this size again unless the user resized it meanwhile.
    QSize wantedSize_;
    QSize placedSize_;
};
