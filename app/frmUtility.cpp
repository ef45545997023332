// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmUtility.h"

#include "codes/CodeTable.h"
#include "dictionary/frmDictEdit.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "link/ScpStrings.h"
#include "link/frmBaudRate.h"
#include "phrase/frmPhrase.h"
#include "platform/BackgroundColour.h"
#include "platform/Dialogs.h"
#include "platform/PortBox.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortAdvice.h"
#include "platform/TextBytes.h"
#include "platform/WindowControls.h"
#include "platform/WindowGeometry.h"
#include "synth/frmSynthCtrl.h"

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
                .FlowControl = [this] { return chkFlow->isChecked(); },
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
    Form_Load();
    link_.TellNotOpened([this](const ChipLink::NotOpened& notice) { TellPortNotOpened(notice); });
    // Parsed at start, on the dictionary's own thread, so that the first translation finds
    // the entries ready; the watch follows the file from here on.
    dictionary_.FileChanged();
}

frmUtility::~frmUtility() = default;

void frmUtility::BuildControls() {
    EditPhrases = MakeButton(this, "EditPhrases", "&Phrase Editor", {120, 120, 1995, 495});
    EditEEPROM = MakeButton(this, "EditEEPROM", "&EEPROM Editor", {2190, 120, 1995, 495});
    btnSetSerialPort =
        MakeButton(this, "btnSetSerialPort", "E&vent Config", {4260, 120, 1995, 495});
    btnSynth = MakeButton(this, "btnSynth", "&Synth Control", {120, 690, 1995, 495});
    btnDictEdit = MakeButton(this, "btnDictEdit", "D&ictionary Editor", {2190, 690, 1995, 495});
    Command1 = MakeButton(this, "Command1", "&Baud Rate and Detune", {4260, 690, 1995, 495});

    Frame13 = MakeFrame(this, "Frame13", "Communication Settings", {120, 1290, 4815, 855});
    Label1 = MakeLabel(Frame13, "Label1", "Serial Port:", {60, 390, 1095, 255});
    txtComPort = MakePortBox(Frame13, "txtComPort", "1", {1200, 330, 435, 315},
                             [] { return PortBoxCompletions(AvailableSerialPorts()); });
    cmdTestSerialPort =
        MakeButton(Frame13, "cmdTestSerialPort", "&Test Serial Connection", {1800, 300, 1875, 315});
    Label2 = MakeLabel(Frame13, "Label2", "Use Flow", {3990, 180, 795, 225});
    chkFlow = MakeCheckBox(Frame13, "chkFlow", "&Control", {3780, 390, 945, 285});
    chkFlow->setChecked(true);

    btnDone = MakeButton(this, "btnDone", "&Done", {5220, 1740, 975, 435});

    connect(btnDone, &QPushButton::clicked, this, &frmUtility::btnDone_Click);
    connect(EditPhrases, &QPushButton::clicked, this, &frmUtility::EditPhrases_Click);
    connect(EditEEPROM, &QPushButton::clicked, this, &frmUtility::EditEEPROM_Click);
    connect(btnSetSerialPort, &QPushButton::clicked, this, &frmUtility::btnSetSerialPort_Click);
    connect(btnSynth, &QPushButton::clicked, this, &frmUtility::btnSynth_Click);
    connect(btnDictEdit, &QPushButton::clicked, this, &frmUtility::btnDictEdit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmUtility::Command1_Click);
    connect(txtComPort, &FocusLineEdit::focusLost, this, &frmUtility::txtComPort_LostFocus);
    connect(cmdTestSerialPort, &QPushButton::clicked, this, &frmUtility::cmdTestSerialPort_Click);
    // The tooltip lists the ports the machine has at the moment it is shown.
    txtComPort->installEventFilter(this);
}

void frmUtility::Form_Load() {
    // The port box takes the stored text as it stands; it is only read as a number when the
    // port opens.
    storedPort_ = settings_.Port();
    txtComPort->setText(TextFromBytes(storedPort_));
    storedPortText_ = txtComPort->text();
    chkFlow->setChecked(settings_.FlowControl());
    serialAsRead_ =
        SectionAsRead(SettingsFile::SerialSection,
                      SettingsFile::SerialSettingsEntries(storedPort_, chkFlow->isChecked()));
    LoadCodeTable();
}

void frmUtility::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    link_.CloseSerialPort();
    // Only what the user changed: another copy may have stored its own port or flow setting
    // since this one started.
    settings_.WriteChangedIniSettings(
        serialAsRead_, SettingsFile::SerialSettingsEntries(PortBoxBytes(), chkFlow->isChecked()));
    // Also what the baud rate window failed to write since the last telling.
    TellSettingsNotSaved(settings_, dialogs_);
    if (tellAtUnload_)
        tellAtUnload_();
}

void frmUtility::UseVirtualChipForThisRun() {
    txtComPort->setText(TextFromBytes(std::string(VirtualChipPortName)));
    storedPortText_ = txtComPort->text();
}

std::string frmUtility::PortBoxBytes() const {
    // While the box shows what was stored, the stored bytes are its value: the box cuts a
    // value longer than it holds, and stored bytes need not be in the encoding that the text
    // would go back in.
    if (txtComPort->text() == storedPortText_)
        return storedPort_;
    return BytesFromText(txtComPort->text());
}

void frmUtility::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmUtility::btnDone_Click() {
    close();
}

void frmUtility::EditPhrases_Click() {
    // From here the editor always starts empty, whatever the last one handed back.
    runState_.PhraseToMove.clear();
    runState_.WordToMove.clear();
    frmPhrase editor(link_, dialogs_, runState_, dictionary_, settings_, this);
    editor.exec();
}

void frmUtility::EditEEPROM_Click() {
    frmEEPROM window(link_, dialogs_, runState_, dictionary_, settings_, this);
    window.exec();
}
void frmUtility::btnSetSerialPort_Click() {
    frmButtons window(link_, dialogs_, settings_, this);
    window.exec();
}
void frmUtility::btnSynth_Click() {
    frmSynthCtrl window(link_, dialogs_, files_.presets, this);
    window.exec();
}
void frmUtility::btnDictEdit_Click() {
    // The word list is named without a folder: it is looked for in the current directory.
    frmDictEdit editor(dictionary_, dialogs_, "ImportWords.txt", this);
    editor.exec();
}
void frmUtility::Command1_Click() {
    frmBaudRate window(link_, dialogs_, settings_, this);
    window.exec();
}

void frmUtility::txtComPort_LostFocus() {
    // A changed port takes effect at the next send.
    link_.CloseSerialPort();
    PaintPortBox(PortBoxState::White);
}

void frmUtility::cmdTestSerialPort_Click() {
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
    SetBackgroundColour(txtComPort, colour);
}

bool frmUtility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtComPort && event->type() == QEvent::ToolTip)
        txtComPort->setToolTip(TextFromBytes(PortBoxToolTip(
            PortBoxBytes(), portAdvice_, AvailableSerialPorts(), ThisPlatformsPortNaming())));
    return QWidget::eventFilter(watched, event);
}
