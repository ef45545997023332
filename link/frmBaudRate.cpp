// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frmBaudRate.h"

#include "chipfacts/LineRates.h"
#include "link/ChipLink.h"
#include "link/DetuneValue.h"
#include "link/ScpStrings.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "platform/TextBytes.h"
#include "platform/WindowControls.h"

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
    Form_Load();
}

void frmBaudRate::BuildControls() {
    // "Buad" is the frame's caption as the window has always shown it.
    Frame1 = MakeFrame(this, "Frame1", "Buad Rate", {120, 120, 4575, 1635});
    for (const auto& [index, rate] : Rates) {
        const std::string name = "Option1(" + std::to_string(index) + ")";
        // Each rate's first digit is its access key: 2, 4, 9 and 1 are all different.
        QRadioButton* option =
            MakeOption(Frame1, name.c_str(), ("&" + rate).c_str(), {180, 300 * index, 915, 255});
        // Runs when the option becomes selected, by a click or by the program; not when an
        // option already selected is clicked again.
        connect(option, &QRadioButton::toggled, this, [this, index = index](bool selected) {
            if (selected)
                Option1_Click(index);
        });
        Option1[index] = option;
    }
    Label1 = MakeWrappingLabel(
        Frame1, "Label1",
        "To set the Baud Rate, the Quelvox must be set to Baud Rate Configure Mode "
        "at which time, a Sync Character is sent.  See the Quelvox Manual for "
        "more details.",
        {1260, 210, 3195, 855}, Qt::AlignHCenter | Qt::AlignTop);
    btnSendSyncChar =
        MakeButton(Frame1, "btnSendSyncChar", "Send &Sync Character", {1770, 1110, 2145, 375});

    Frame2 = MakeFrame(this, "Frame2", "Chip Detune", {120, 1800, 4575, 855});
    Label23 =
        MakeLabel(Frame2, "Label23", "Detune:", {60, 360, 975, 315}, Qt::AlignRight | Qt::AlignTop);
    txtClockAdj = MakeTextBox(Frame2, "txtClockAdj", "&HFF", {1140, 360, 555, 285});
    btnSendDetuneValue =
        MakeButton(Frame2, "btnSendDetuneValue", "Send De&tune Value", {2220, 240, 2235, 495});

    btnDone = MakeButton(this, "btnDone", "&Done", {3570, 2760, 1155, 435});

    connect(btnSendSyncChar, &QPushButton::clicked, this, &frmBaudRate::btnSendSyncChar_Click);
    connect(btnSendDetuneValue, &QPushButton::clicked, this,
            &frmBaudRate::btnSendDetuneValue_Click);
    connect(btnDone, &QPushButton::clicked, this, &frmBaudRate::btnDone_Click);
}

void frmBaudRate::Form_Load() {
    // Only the four texts exactly select an option; a hand-edited rate selects none and the
    // link goes on using it until an option is clicked. Selecting runs Option1_Click, which
    // closes the port and writes the same rate back.
    const std::string stored = settings_.BaudRate();
    for (const auto& [index, rate] : Rates)
        if (stored == rate)
            Option1[index]->setChecked(true);
}

void frmBaudRate::Option1_Click(int Index) {
    const auto rate = Rates.find(Index);
    if (rate == Rates.end())
        return;
    // The next send opens the port at the new rate.
    link_.CloseSerialPort();
    settings_.SetBaudRate(rate->second);
}

void frmBaudRate::btnSendSyncChar_Click() {
    link_.SendToChip(SyncCharacter(), false);
}

void frmBaudRate::btnSendDetuneValue_Click() {
    const std::string title = "Tellomat";
    const std::string shown = BytesFromText(txtClockAdj->text());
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

void frmBaudRate::btnDone_Click() {
    accept();
}
