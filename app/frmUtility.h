// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/DictionaryWatch.h"
#include "files/SettingsFile.h"
#include "link/ChipLink.h"
#include "program/ProgramFiles.h"
#include "program/RunState.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class Dialogs;
class PortBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The main window: the hub that opens every tool window, holds the serial port settings and
// hands texts between windows (its RunState, given to the windows it opens). Loading reads the
// serial settings; every way of closing it writes back those the user changed.
class frmUtility : public QWidget {
    Q_OBJECT
  public:
    // `port` is the one serial port of the run, handed to the link: the real port from the
    // program, another (a simulated chip, a test's port) from whoever builds the window.
    frmUtility(const ProgramFiles& files, Dialogs& dialogs, std::unique_ptr<SerialPort> port,
               QWidget* parent = nullptr);
    ~frmUtility() override;

    // The one link to the chip; the tool windows get it by reference.
    [[nodiscard]] ChipLink& Link() { return link_; }

    // The texts the windows hand each other, and the palette's pending repeat, for the run.
    [[nodiscard]] RunState& State() { return runState_; }

    // The port box shows "virtual" for this run; the stored port is written back unchanged
    // unless the user edits the box.
    void UseVirtualChipForThisRun();

    // Runs when the window unloads, after the port has closed and the settings are written:
    // what else the run could not save is told there, as the settings are.
    void TellAtUnload(std::function<void()> tell) { tellAtUnload_ = std::move(tell); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void OnOpening();
    void OnClosing();

    void OnDoneClicked();
    void OnEditPhrasesClicked();
    void OnEditEepromClicked();
    void OnSetSerialPortClicked();
    void OnSynthClicked();
    void OnDictionaryEditorClicked();
    void OnBaudRateClicked();
    void OnPortBoxFocusLost();
    void OnTestSerialPortClicked();
    void TellPortNotOpened(const ChipLink::NotOpened& notice);
    void PaintPortBox(PortBoxState state);
    [[nodiscard]] std::string PortBoxBytes() const;

    ProgramFiles files_;
    SettingsFile settings_;
    // One dictionary for the run, shared by the windows that read and write it.
    DictionaryFile dictionary_;
    DictionaryWatch dictionaryWatch_{dictionary_};
    Dialogs& dialogs_;
    RunState runState_;
    bool unloaded_ = false;
    std::function<void()> tellAtUnload_;
    std::string portAdvice_; // why the last open failed, for the port box's tooltip
    // The port box's text that a failed open was last told for, until an open succeeds; and
    // the last send of Test Serial Connection, whose failure is told every time.
    std::optional<std::string> portToldAbout_;
    ChipLink::SendId testSend_ = 0;
    bool tellingPort_ = false; // such a message is up
    std::string storedPort_;   // the "Port" value read at start-up, and the box's text of it
    QString storedPortText_;
    SectionAsRead serialAsRead_; // "Port" and "FlowControl" as read at start-up
    ChipLink link_;

    QPushButton* editPhrasesButton = nullptr;
    QPushButton* editEepromButton = nullptr;
    QPushButton* setSerialPortButton = nullptr;
    QPushButton* synthButton = nullptr;
    QPushButton* dictionaryEditorButton = nullptr;
    QPushButton* baudRateButton = nullptr;
    QGroupBox* communicationFrame = nullptr;
    QLabel* serialPortLabel = nullptr;
    PortBox* portBox = nullptr;
    QPushButton* testSerialPortButton = nullptr;
    QLabel* useFlowLabel = nullptr;
    QCheckBox* flowControlBox = nullptr;
    QPushButton* doneButton = nullptr;
};
