// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frmBaudRate.h"

#include "chipfacts/LineRates.h"
#include "files/Dialogs.h"
#include "files/SettingsFile.h"
#include "link/ChipLink.h"
#include "link/DetuneValue.h"
#include "link/ScpStrings.h"
#include "windowkit/TextBytes.h"
#include "windowkit/WindowControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// The rates of the option buttons, by index.
const std::map<int, std::string> Rates = [] {
    std::map<int, std::string> rates;
    for (std::size_t i = 0; i < ChipBaudRates.size(); ++i)
        rates[static_cast<int>(i) + 1] = std::to_string(ChipBaudRates[i]);
    return rates;
}();

} // namespace

frmBaudRate::frmBaudRate(ChipLink& link, Dialogs& dialogs, SettingsFile& settings, QWidget* parent)
    : ToolWindow(parent, "frmBaudRate", "Quelvox Baud Rate and Detune"), link_(link),
      dialogs_(dialogs), settings_(settings) {
    SetFixedClientSize(4785, 3270);
    BuildControls();
    OnOpening();
}

void frmBaudRate::BuildControls() {
    // "Buad" is the frame's caption as the window has always shown it.
    rateFrame = MakeFrame(this, "Frame1", "Buad Rate", {120, 120, 4575, 1635});
    for (const auto& [index, rate] : Rates) {
        const std::string name = "Option1(" + std::to_string(index) + ")";
        // Each rate's first digit is its access key: 2, 4, 9 and 1 are all different.
        QRadioButton* option =
            MakeOption(rateFrame, name.c_str(), ("&" + rate).c_str(), {180, 300 * index, 915, 255});
        // Runs when the option becomes selected, by a click or by the program; not when an
        // option already selected is clicked again.
        connect(option, &QRadioButton::toggled, this, [this, index = index](bool selected) {
            if (selected)
                OnRateOptionClicked(index);
        });
        rateOptions[index] = option;
    }
    configureModeLabel = MakeWrappingLabel(
        rateFrame, "Label1",
        "To set the Baud Rate, the Quelvox must be set to Baud Rate Configure Mode "
        "at which time, a Sync Character is sent.  See the Quelvox Manual for "
        "more details.",
        {1260, 210, 3195, 855}, Qt::AlignHCenter | Qt::AlignTop);
    sendSyncCharacterButton =
        MakeButton(rateFrame, "btnSendSyncChar", "Send &Sync Character", {1770, 1110, 2145, 375});

    detuneFrame = MakeFrame(this, "Frame2", "Chip Detune", {120, 1800, 4575, 855});
    detuneLabel = MakeLabel(detuneFrame, "Label23", "Detune:", {60, 360, 975, 315},
                            Qt::AlignRight | Qt::AlignTop);
    detuneBox = MakeTextBox(detuneFrame, "txtClockAdj", "&HFF", {1140, 360, 555, 285});
    sendDetuneValueButton =
        MakeButton(detuneFrame, "btnSendDetuneValue", "Send De&tune Value", {2220, 240, 2235, 495});

    doneButton = MakeButton(this, "btnDone", "&Done", {3570, 2760, 1155, 435});

    connect(sendSyncCharacterButton, &QPushButton::clicked, this,
            &frmBaudRate::OnSendSyncCharacterClicked);
    connect(sendDetuneValueButton, &QPushButton::clicked, this,
            &frmBaudRate::OnSendDetuneValueClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmBaudRate::OnDoneClicked);
}

void frmBaudRate::OnOpening() {
    // Only the four texts exactly select an option; a hand-edited rate selects none and the
    // link goes on using it until an option is clicked. Selecting runs OnRateOptionClicked, which
    // closes the port and writes the same rate back.
    const std::string stored = settings_.BaudRate();
    for (const auto& [index, rate] : Rates)
        if (stored == rate)
            rateOptions[index]->setChecked(true);
}

void frmBaudRate::OnRateOptionClicked(int Index) {
    const auto rate = Rates.find(Index);
    if (rate == Rates.end())
        return;
    // The next send opens the port at the new rate.
    link_.CloseSerialPort();
    settings_.SetBaudRate(rate->second);
}

void frmBaudRate::OnSendSyncCharacterClicked() {
    link_.SendToChip(SyncCharacter(), false);
}

void frmBaudRate::OnSendDetuneValueClicked() {
    const std::string title = "Tellomat";
    const std::string shown = BytesFromText(detuneBox->text());
    std::string command;
    const bool knows = dialogs_.Ask("If you do not know what you are doing...\n"
                                    "then hit Cancel and DO NOT change the Detune value!\n"
                                    "\n"
                                    "Do you know how to properly set this value?",
                                    title, DialogButtons::YesNoCancel) == DialogAnswer::Yes;
    if (knows &&
        dialogs_.Ask("Do you want to do abort this function.", title, DialogButtons::YesNoCancel) ==
            DialogAnswer::No &&
        dialogs_.Ask("Do you want to set the detune value to " + shown + "?", title,
                     DialogButtons::YesNoCancel) == DialogAnswer::Yes) {
        if (const auto value = ReadDetuneValue(shown))
            command = DetuneWrite(*value);
    }
    // Sent even when empty: the port opens and the idle timer is armed as for every send.
    link_.SendToChip(command, false);
}

void frmBaudRate::OnDoneClicked() {
    accept();
}
