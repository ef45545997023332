// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/ToolWindow.h"

#include <map>

class ChipLink;
class Dialogs;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsFile;

// "Quelvox Baud Rate and Detune": chooses the baud rate the program talks to the chip at
// (stored at once, used from the next opening of the port), sends the sync character the
// chip waits for in its baud rate configure mode, and writes the chip's detune byte after
// three questions that keep an unsure user from changing it.
class frmBaudRate : public ToolWindow {
    Q_OBJECT
  public:
    frmBaudRate(ChipLink& link, Dialogs& dialogs, SettingsFile& settings,
                QWidget* parent = nullptr);

  private:
    void BuildControls();
    void OnOpening();
    void OnRateOptionClicked(int Index);
    void OnSendSyncCharacterClicked();
    void OnSendDetuneValueClicked();
    void OnDoneClicked();

    ChipLink& link_;
    Dialogs& dialogs_;
    SettingsFile& settings_;

    QGroupBox* rateFrame = nullptr;
    std::map<int, QRadioButton*> rateOptions; // indices 1 to 4: 2400, 4800, 9600, 19200
    QLabel* configureModeLabel = nullptr;
    QPushButton* sendSyncCharacterButton = nullptr;
    QGroupBox* detuneFrame = nullptr;
    QLabel* detuneLabel = nullptr;
    QLineEdit* detuneBox = nullptr;
    QPushButton* sendDetuneValueButton = nullptr;
    QPushButton* doneButton = nullptr;
};
