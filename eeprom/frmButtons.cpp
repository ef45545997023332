#include "eeprom/frmButtons.h"

#include "eeprom/ButtonsLayout.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/ValueCheckBox.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "phrase/BusyCursor.h"
#include "platform/FocusLineEdit.h"
#include "platform/NumberReading.h"
#include "platform/TextBytes.h"
#include "platform/WindowGeometry.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const TwipsRect& place) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    PlaceInTwips(button, place);
    return button;
}

// A caption as the layout gives it; "&&" shows as one "&".
QLabel* MakeCaption(QWidget* parent, const QString& name, const char* caption,
                    const TwipsRect& place,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(QString::fromUtf8(caption).replace(QStringLiteral("&&"), "&"), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    PlaceInTwips(label, place);
    return label;
}

ValueCheckBox* MakeBox(QWidget* parent, const QString& name, const TwipsRect& place) {
    auto* box = new ValueCheckBox(parent);
    box->setObjectName(name);
    PlaceInTwips(box, place);
    return box;
}

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

frmButtons::frmButtons(ChipLink& link, SettingsFile& settings, QWidget* parent)
    : QDialog(parent), link_(link), settings_(settings) {
    setObjectName(QStringLiteral("frmButtons"));
    setWindowTitle(QStringLiteral("Quelvox Event Configuration"));
    MakeToolWindow(this);
    SetFixedClientSizeInTwips(this, ButtonsClientWidth, ButtonsClientHeight);
    BuildControls();
    CenterOnScreen(this);
    Form_Load();
}

frmButtons::~frmButtons() {
    // The boxes are destroyed after this window's own part; one that has the focus then
    // loses it, and its handler must not run on what is left of the window.
    for (FocusLineEdit* box : txtPhrase)
        box->disconnect(this);
}

void frmButtons::BuildControls() {
    for (const ButtonsFrameLayout& frame : ButtonsFrames) {
        auto* box = new QGroupBox(QString::fromUtf8(frame.layout.caption), this);
        box->setObjectName(QString::fromUtf8(frame.layout.name));
        PlaceInTwips(box, frame.layout.place);
        frames_[At(static_cast<int>(frame.frame))] = box;
    }
    BuildEvents(frames_[At(static_cast<int>(ButtonsFrame::Events))]);
    BuildOptions();
    BuildMiscellaneous(frames_[At(static_cast<int>(ButtonsFrame::Miscellaneous))]);

    btnWrite = MakeButton(this, "btnWrite", "Write Data to Quelvox", ButtonsWriteRect);
    btnShutUp = MakeButton(this, "btnShutUp", "Shut Up", ButtonsShutUpRect);
    btnShutUp->setToolTip(QStringLiteral("Stop the Quelvox now."));
    btnDone = MakeButton(this, "btnDone", "Done", ButtonsDoneRect);
    connect(btnWrite, &QPushButton::clicked, this, &frmButtons::btnWrite_Click);
    connect(btnShutUp, &QPushButton::clicked, this, &frmButtons::btnShutUp_Click);
    connect(btnDone, &QPushButton::clicked, this, &frmButtons::btnDone_Click);
}

void frmButtons::BuildEvents(QGroupBox* frame) {
    for (const CaptionedPlace& caption : EventColumnCaptions) {
        const bool column = std::string_view(caption.name) != "lblEvent";
        MakeCaption(frame, QString::fromUtf8(caption.name), caption.caption, caption.place,
                    column ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignLeft | Qt::AlignTop);
    }
    for (int k = 0; k < EventRowCount; ++k) {
        Label1[At(k)] =
            MakeCaption(frame, Indexed("Label1", k), EventRowCaption(k).c_str(), RowCaptionRect(k));
        chPlay[At(k)] = MakeBox(frame, Indexed("chPlay", k), PlayBoxRect(k));
        auto* phrase = new FocusLineEdit(QStringLiteral("0"), frame);
        phrase->setObjectName(Indexed("txtPhrase", k));
        PlaceInTwips(phrase, PhraseBoxRect(k));
        connect(phrase, &FocusLineEdit::focusLost, this, [this, k] { txtPhrase_LostFocus(k); });
        txtPhrase[At(k)] = phrase;
        if (k == PowerUpRow)
            continue;
        chClear[At(k)] = MakeBox(frame, Indexed("chClear", k), ClearBoxRect(k));
        chInt[At(k)] = MakeBox(frame, Indexed("chInt", k), CallBoxRect(k));
        chRestart[At(k)] = MakeBox(frame, Indexed("chRestart", k), RestartBoxRect(k));
    }
}

void frmButtons::BuildOptions() {
    for (const OptionColumnCaption& caption : OptionColumnCaptions)
        MakeCaption(frames_[At(static_cast<int>(caption.frame))],
                    QString::fromUtf8(caption.layout.name), caption.layout.caption,
                    caption.layout.place, Qt::AlignLeft | Qt::AlignBottom);
    for (const OptionRowLayout& row : OptionRows()) {
        QGroupBox* frame = frames_[At(static_cast<int>(row.frame))];
        MakeCaption(frame, QString::fromUtf8(row.rowCaption.name), row.rowCaption.caption,
                    row.rowCaption.place);
        // The pair's own frame makes its two buttons exclusive of each other only.
        auto* pair = new QFrame(frame);
        pair->setObjectName(Indexed("fraPair", row.leftIndex / 2));
        pair->setFrameShape(QFrame::NoFrame);
        PlaceInTwips(pair, row.pairFrame);
        const int top = (row.pairFrame.height - OptionButtonSize) / 2;
        for (int side = 0; side < 2; ++side) {
            const int index = row.leftIndex + side;
            auto* option = new QRadioButton(pair);
            option->setObjectName(Indexed("optIO", index));
            const int left = (side == 0 ? row.leftButton : row.rightButton) - row.pairFrame.left;
            PlaceInTwips(option, left, top, OptionButtonSize, OptionButtonSize);
            optIO[At(index)] = option;
        }
        // In the design the left button of every pair is selected; loading replaces that.
        optIO[At(row.leftIndex)]->setChecked(true);
    }
}

void frmButtons::BuildMiscellaneous(QGroupBox* frame) {
    chAutoSil = new ValueCheckBox(QStringLiteral("Auto Silence"), frame);
    chAutoSil->setObjectName(QStringLiteral("chAutoSil"));
    chAutoSil->SetValue(Ticked);
    PlaceInTwips(chAutoSil, AutoSilenceRect);
    MakeCaption(frame, QString::fromUtf8(ScpNodeCaption.name), ScpNodeCaption.caption,
                ScpNodeCaption.place);
    txtSCPNode = new QLineEdit(QStringLiteral("0"), frame);
    txtSCPNode->setObjectName(QStringLiteral("txtSCPNode"));
    PlaceInTwips(txtSCPNode, ScpNodeRect);
}

void frmButtons::SelectOption(int index, bool selected) {
    QRadioButton* option = optIO[At(index)];
    if (option->isChecked() == selected)
        return;
    // A selected button can only be cleared with the pair's exclusivity off, which is how a
    // pair shows neither button selected.
    option->setAutoExclusive(false);
    option->setChecked(selected);
    option->setAutoExclusive(true);
}

void frmButtons::Form_Load() {
    const EventSettings stored = LoadEventSettings(settings_);
    for (int k = 0; k < EventRowCount; ++k) {
        const EventRow& row = stored.Rows[At(k)];
        chPlay[At(k)]->SetValue(row.Play);
        txtPhrase[At(k)]->setText(TextFromBytes(row.PhraseToPlay));
        if (k == PowerUpRow)
            continue;
        chClear[At(k)]->SetValue(row.Clear);
        chRestart[At(k)]->SetValue(row.Restart);
        chInt[At(k)]->SetValue(row.Interupt);
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        SelectOption(i, stored.Options[At(i)]);
    chAutoSil->SetValue(stored.AutoSilence);
}

EventSettings frmButtons::CurrentSettings() const {
    EventSettings settings;
    for (int k = 0; k < EventRowCount; ++k) {
        EventRow& row = settings.Rows[At(k)];
        row.Play = chPlay[At(k)]->Value();
        row.PhraseToPlay = BytesFromText(txtPhrase[At(k)]->text());
        if (k == PowerUpRow)
            continue;
        row.Clear = chClear[At(k)]->Value();
        row.Restart = chRestart[At(k)]->Value();
        row.Interupt = chInt[At(k)]->Value();
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        settings.Options[At(i)] = optIO[At(i)]->isChecked();
    settings.AutoSilence = chAutoSil->Value();
    settings.ScpNode = BytesFromText(txtSCPNode->text());
    return settings;
}

void frmButtons::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    SaveEventSettings(settings_, CurrentSettings());
}

void frmButtons::done(int result) {
    // Done, the close box and Escape all end here.
    Form_Unload();
    QDialog::done(result);
}

void frmButtons::keyPressEvent(QKeyEvent* event) {
    // The window has no Cancel button, so Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmButtons::txtPhrase_LostFocus(int Index) {
    FocusLineEdit* box = txtPhrase[At(Index)];
    box->setText(QString::fromStdString(ShortestDecimal(BytesFromText(box->text()))));
}

void frmButtons::btnWrite_Click() {
    btnWrite->setEnabled(false);
    {
        BusyCursor busy;
        link_.SendToChip(EventConfigurationWrite(EncodeEventConfiguration(CurrentSettings())),
                         false);
    }
    btnWrite->setEnabled(true);
}

void frmButtons::btnShutUp_Click() {
    // Emptying what is still to be sent stops a write running in an outer handler.
    link_.PendingText.clear();
    link_.SendToChip(StopAndResetString(), false);
}

void frmButtons::btnDone_Click() {
    accept();
}
