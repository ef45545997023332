// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmUtility.h"

#include "codes/CodeTable.h"
#include "dictionary/frmDictEdit.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "files/Dialogs.h"
#include "link/ScpStrings.h"
#include "link/frmBaudRate.h"
#include "phrase/frmPhrase.h"
#include "serial/QtSerialPort.h"
#include "serial/SerialPortAdvice.h"
#include "synth/frmSynthCtrl.h"
#include "windowkit/BackgroundColour.h"
#include "windowkit/PortBox.h"
#include "windowkit/TextBytes.h"
#include "windowkit/WindowControls.h"
#include "windowkit/WindowGeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

frmUtility::frmUtility(const ProgramFiles& files, Dialogs& dialogs,
                       std::unique_ptr<SerialPort> port, QWidget* parent)
    : QWidget(parent), files_(files), settings_(files.settings), dictionary_(files.dictionary),
      dialogs_(dialogs),
      link_(std::move(port), dialogs,
            ChipLinkControls{
                .PortText = [this] { return PortBoxBytes(); },
                .FlowControl = [this] { return flowControlBox->isChecked(); },
                .BaudRate = [this] { return settings_.BaudRate(); },
                .PaintPortBox = [this](PortBoxState state) { PaintPortBox(state); },
                .ShowPortAdvice =
                    [this](const std::string& advice) {
                        portAdvice_ = advice;
                        // A port that worked and fails later is news again.
                        if (advice.empty())
                            portToldAbout_.reset();
                    },
            }) {
    setObjectName("frmUtility");
    setWindowTitle(QStringLiteral("Kestrova Phrase Translator for Quelvox  V.1.4"));
    SetFixedClientSizeInTwips(this, 6345, 2265);
    BuildControls();
    OnOpening();
    link_.TellNotOpened([this](const ChipLink::NotOpened& notice) { TellPortNotOpened(notice); });
    // Parsed at start, on the dictionary's own thread, so that the first translation finds
    // the entries ready; the watch follows the file from here on.
    dictionary_.FileChanged();
}

frmUtility::~frmUtility() = default;

void frmUtility::BuildControls() {
    editPhrasesButton = MakeButton(this, "EditPhrases", "&Phrase Editor", {120, 120, 1995, 495});
    editEepromButton = MakeButton(this, "EditEEPROM", "&EEPROM Editor", {2190, 120, 1995, 495});
    setSerialPortButton =
        MakeButton(this, "btnSetSerialPort", "E&vent Config", {4260, 120, 1995, 495});
    synthButton = MakeButton(this, "btnSynth", "&Synth Control", {120, 690, 1995, 495});
    dictionaryEditorButton =
        MakeButton(this, "btnDictEdit", "D&ictionary Editor", {2190, 690, 1995, 495});
    baudRateButton = MakeButton(this, "Command1", "&Baud Rate and Detune", {4260, 690, 1995, 495});

    communicationFrame =
        MakeFrame(this, "Frame13", "Communication Settings", {120, 1290, 4815, 855});
    serialPortLabel = MakeLabel(communicationFrame, "Label1", "Serial Port:", {60, 390, 1095, 255});
    portBox = MakePortBox(communicationFrame, "txtComPort", "1", {1200, 330, 435, 315},
                          [] { return PortBoxCompletions(AvailableSerialPorts()); });
    testSerialPortButton = MakeButton(communicationFrame, "cmdTestSerialPort",
                                      "&Test Serial Connection", {1800, 300, 1875, 315});
    useFlowLabel = MakeLabel(communicationFrame, "Label2", "Use Flow", {3990, 180, 795, 225});
    flowControlBox = MakeCheckBox(communicationFrame, "chkFlow", "&Control", {3780, 390, 945, 285});
    flowControlBox->setChecked(true);

    doneButton = MakeButton(this, "btnDone", "&Done", {5220, 1740, 975, 435});

    connect(doneButton, &QPushButton::clicked, this, &frmUtility::OnDoneClicked);
    connect(editPhrasesButton, &QPushButton::clicked, this, &frmUtility::OnEditPhrasesClicked);
    connect(editEepromButton, &QPushButton::clicked, this, &frmUtility::OnEditEepromClicked);
    connect(setSerialPortButton, &QPushButton::clicked, this, &frmUtility::OnSetSerialPortClicked);
    connect(synthButton, &QPushButton::clicked, this, &frmUtility::OnSynthClicked);
    connect(dictionaryEditorButton, &QPushButton::clicked, this,
            &frmUtility::OnDictionaryEditorClicked);
    connect(baudRateButton, &QPushButton::clicked, this, &frmUtility::OnBaudRateClicked);
    connect(portBox, &FocusLineEdit::focusLost, this, &frmUtility::OnPortBoxFocusLost);
    connect(testSerialPortButton, &QPushButton::clicked, this,
            &frmUtility::OnTestSerialPortClicked);
    // The tooltip lists the ports the machine has at the moment it is shown.
    portBox->installEventFilter(this);
}

void frmUtility::OnOpening() {
    // The port box takes the stored text as it stands; it is only read as a number when the
    // port opens.
    storedPort_ = settings_.Port();
    portBox->setText(TextFromBytes(storedPort_));
    storedPortText_ = portBox->text();
    flowControlBox->setChecked(settings_.FlowControl());
    serialAsRead_ = SectionAsRead(
        SettingsFile::SerialSection,
        SettingsFile::SerialSettingsEntries(storedPort_, flowControlBox->isChecked()));
    LoadCodeTable();
}

void frmUtility::OnClosing() {
    if (unloaded_)
        return;
    unloaded_ = true;
    link_.CloseSerialPort();
    // Only what the user changed: another copy may have stored its own port or flow setting
    // since this one started.
    settings_.WriteChangedIniSettings(
        serialAsRead_,
        SettingsFile::SerialSettingsEntries(PortBoxBytes(), flowControlBox->isChecked()));
    // Also what the baud rate window failed to write since the last telling.
    TellSettingsNotSaved(settings_, dialogs_);
    if (tellAtUnload_)
        tellAtUnload_();
}

void frmUtility::UseVirtualChipForThisRun() {
    portBox->setText(TextFromBytes(std::string(VirtualChipPortName)));
    storedPortText_ = portBox->text();
}

std::string frmUtility::PortBoxBytes() const {
    // While the box shows what was stored, the stored bytes are its value: the box cuts a
    // value longer than it holds, and stored bytes need not be in the encoding that the text
    // would go back in.
    if (portBox->text() == storedPortText_)
        return storedPort_;
    return BytesFromText(portBox->text());
}

void frmUtility::closeEvent(QCloseEvent* event) {
    OnClosing();
    event->accept();
}

void frmUtility::OnDoneClicked() {
    close();
}

void frmUtility::OnEditPhrasesClicked() {
    // From here the editor always starts empty, whatever the last one handed back.
    runState_.PhraseToMove.clear();
    runState_.WordToMove.clear();
    frmPhrase editor(link_, dialogs_, runState_, dictionary_, settings_, this);
    editor.exec();
}

void frmUtility::OnEditEepromClicked() {
    frmEEPROM window(link_, dialogs_, runState_, dictionary_, settings_, this);
    window.exec();
}
void frmUtility::OnSetSerialPortClicked() {
    frmButtons window(link_, dialogs_, settings_, this);
    window.exec();
}
void frmUtility::OnSynthClicked() {
    frmSynthCtrl window(link_, dialogs_, files_.presets, this);
    window.exec();
}
void frmUtility::OnDictionaryEditorClicked() {
    // The word list is named without a folder: it is looked for in the current directory.
    frmDictEdit editor(dictionary_, dialogs_, "ImportWords.txt", this);
    editor.exec();
}
void frmUtility::OnBaudRateClicked() {
    frmBaudRate window(link_, dialogs_, settings_, this);
    window.exec();
}

void frmUtility::OnPortBoxFocusLost() {
    // A changed port takes effect at the next send.
    link_.CloseSerialPort();
    PaintPortBox(PortBoxState::White);
}

void frmUtility::OnTestSerialPortClicked() {
    testSend_ = link_.SendToChip(TestString(), false);
}

void frmUtility::TellPortNotOpened(const ChipLink::NotOpened& notice) {
    // Test Serial Connection asks about the port, so it always hears the answer; every other
    // send tells it once for the port it tried, not at every click of a palette.
    // One message at a time: the failures of sends made while it is up are not stacked on it.
    if (unloaded_ || tellingPort_ ||
        (notice.send != testSend_ && portToldAbout_ == notice.portText))
        return;
    portToldAbout_ = notice.portText;
    const QString message = TextFromBytes(PortBoxToolTip(
        notice.portText, notice.advice, AvailableSerialPorts(), ThisPlatformsPortNaming()));
    tellingPort_ = true;
    (void)dialogs_.Ask(message.toStdString(), "Tellomat", DialogButtons::OK);
    tellingPort_ = false;
}

void frmUtility::PaintPortBox(PortBoxState state) {
    QColor colour(255, 255, 255);
    if (state == PortBoxState::Green)
        colour = QColor(0, 255, 0);
    else if (state == PortBoxState::Red)
        colour = QColor(255, 0, 0);
    SetBackgroundColour(portBox, colour);
}

bool frmUtility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == portBox && event->type() == QEvent::ToolTip)
        portBox->setToolTip(TextFromBytes(PortBoxToolTip(
            PortBoxBytes(), portAdvice_, AvailableSerialPorts(), ThisPlatformsPortNaming())));
    return QWidget::eventFilter(watched, event);
}
