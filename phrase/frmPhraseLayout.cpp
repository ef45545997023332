// The phrase editor's controls and where they stand; the handlers are in frmPhrase.cpp.
#include "phrase/frmPhrase.h"

#include "phrase/PaletteCell.h"
#include "phrase/PhraseLayout.h"
#include "phrase/WrappingButton.h"
#include "phrase/WrappingCheckBox.h"
#include "platform/ClickableLabel.h"
#include "platform/FocusLineEdit.h"
#include "platform/WindowGeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const TwipsRect& rect, const char* tooltip = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    if (tooltip)
        button->setToolTip(QString::fromUtf8(tooltip));
    PlaceInTwips(button, rect);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const TwipsRect& rect,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(alignment);
    PlaceInTwips(label, rect);
    return label;
}

constexpr std::array<const char*, 4> VoiceNames{"Volume", "Speed", "Pitch", "Bend"};

} // namespace

void frmPhrase::BuildLayout() {
    setWindowTitle(QStringLiteral(" Quelvox Phrase Editor"));
    MakeToolWindow(this);
    SetFixedClientSizeInTwips(this, PhraseClientWidth, PhraseClientHeight);

    for (const FrameLayout& layout : PhraseFrames) {
        auto* frame = new QGroupBox(QString::fromUtf8(layout.caption), this);
        frame->setObjectName(QStringLiteral("Frame") + QString::number(frames_.size() + 1));
        PlaceInTwips(frame, layout.place);
        frames_[layout.frame] = frame;
    }

    BuildPalette();
    BuildVoiceControls(frames_[PhraseFrame::Controls]);
    BuildSayData(frames_[PhraseFrame::SayData]);
    BuildDictionary(frames_[PhraseFrame::Dictionary]);

    btnShutUp =
        MakeButton(this, "btnShutUp", "Shut Up", {9330, 7410, 975, 435}, "Stop the Quelvox now.");
    btnDone = MakeButton(this, "btnDone", "Done", {10380, 7410, 975, 435});
    SetTabOrder();
    CenterOnScreen(this);
}

void frmPhrase::BuildPalette() {
    for (const PaletteEntry& entry : SoundPalette()) {
        auto* cell =
            new PaletteCell(QString::fromStdString(entry.caption),
                            QString::fromStdString(entry.tooltip), frames_[entry.place.frame]);
        cell->setObjectName(QStringLiteral("Command1_%1").arg(entry.index));
        PlaceInTwips(cell, CellRect(entry.place));
        Command1[entry.index] = cell;
    }

    for (const ValueBoxLayout& layout : ValueBoxes()) {
        auto* box =
            new QLineEdit(QString::fromUtf8(layout.initialText), frames_[layout.place.frame]);
        box->setObjectName(QString::fromUtf8(layout.name));
        PlaceInTwips(box, ValueBoxRect(layout.place, layout.width));
        valueBoxes[layout.box] = box;
    }
    txtPCtrl = valueBoxes[ValueBox::PCtrl];
    txtPOut = valueBoxes[ValueBox::POut];
    txtRepeat = valueBoxes[ValueBox::Repeat];
    txtCall = valueBoxes[ValueBox::Call];
    txtPlay = valueBoxes[ValueBox::Play];
    TxtDelay = valueBoxes[ValueBox::Delay];

    QGroupBox* scale = frames_[PhraseFrame::MusicalScale];
    for (int octave = 0; octave < 3; ++octave)
        MakeLabel(scale, QStringLiteral("Octive%1").arg(octave + 1), OctaveLabelRect(octave),
                  Qt::AlignCenter);

    QGroupBox* misc = frames_[PhraseFrame::MiscSounds];
    const std::array<const char*, 5> rows{
        "Robot:", "Alarms:", "Beeps:", "Bio Sounds:", "Touch Tone:"};
    for (int row = 0; row < 5; ++row)
        MakeLabel(misc, QString::fromUtf8(rows[static_cast<std::size_t>(row)]),
                  MiscRowLabelRect(row), Qt::AlignRight | Qt::AlignVCenter);
}

void frmPhrase::BuildVoiceControls(QGroupBox* controls) {
    for (int setting = 0; setting < 4; ++setting) {
        const VoiceSetting& voice = VoiceSettings[static_cast<std::size_t>(setting)];
        const QString name = QString::fromUtf8(VoiceNames[static_cast<std::size_t>(setting)]);
        const int top = 240 + 300 * setting;

        auto* label = new ClickableLabel(QString::fromUtf8(voice.name), controls);
        label->setObjectName(QStringLiteral("lbl") + name);
        label->setToolTip(QString::fromUtf8(voice.tooltip));
        PlaceInTwips(label, {120, top, 675, 255});
        voiceLabels[static_cast<std::size_t>(setting)] = label;

        // The box's text is replaced by the default when the window opens.
        auto* box = new FocusLineEdit(QStringLiteral("5"), controls);
        box->setObjectName(QStringLiteral("txt") + name);
        PlaceInTwips(box, {790, top, 435, 285});
        voiceBoxes[static_cast<std::size_t>(setting)] = box;

        auto* slider = new QSlider(Qt::Horizontal, controls);
        slider->setObjectName(QStringLiteral("sc") + name);
        slider->setRange(0, voice.maximum);
        // Change fires on release, keys and programmatic moves; dragging reports as Scroll.
        slider->setTracking(false);
        PlaceInTwips(slider, {1320, top, 4155, 255});
        voiceSliders[static_cast<std::size_t>(setting)] = slider;
    }

    chkApplyControlsBeforeSounds = new WrappingCheckBox(
        QStringLiteral("Apply Controls Before Playing Individual Sounds"), controls);
    chkApplyControlsBeforeSounds->setObjectName(QStringLiteral("chkApplyControlsBeforeSounds"));
    PlaceInTwips(chkApplyControlsBeforeSounds, {5580, 180, 2235, 435});

    chkApplyControlsBeforeSayData =
        new WrappingCheckBox(QStringLiteral("Apply Controls Before Playing 'Say Data'"), controls);
    chkApplyControlsBeforeSayData->setObjectName(QStringLiteral("chkApplyControlsBeforeSayData"));
    PlaceInTwips(chkApplyControlsBeforeSayData, {5580, 660, 2115, 375});
}

void frmPhrase::BuildSayData(QGroupBox* frame) {
    txtSayData = new QPlainTextEdit(frame);
    txtSayData->setObjectName(QStringLiteral("txtSayData"));
    txtSayData->setTabChangesFocus(true);
    PlaceInTwips(txtSayData, {120, 210, 8775, 1065});

    const char* sayTip = "Send the sound codes in the Say Data window to the Quelvox.";
    const char* codesTip = "View the sound codes in the Say Data window.";
    bntSayIt = MakeButton(frame, "bntSayIt", "Say It", {8970, 300, 1275, 255}, sayTip);
    btnSaySelection =
        MakeButton(frame, "btnSaySelection", "Say Selection", {8970, 600, 1275, 255}, sayTip);
    btnClear = MakeButton(frame, "btnClear", "Clear Say Data", {8970, 900, 1275, 255},
                          "Clear the Say Data window.");
    btnCodes = MakeButton(frame, "btnCodes", "View Codes", {10320, 300, 1155, 255}, codesTip);
    // The caption is wider than the button, which is two lines high for it.
    Command2 = new WrappingButton(QStringLiteral("View Codes for Selection"), frame);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    Command2->setToolTip(QString::fromUtf8(codesTip));
    PlaceInTwips(Command2, {10320, 600, 1155, 555});
}

void frmPhrase::BuildDictionary(QGroupBox* frame) {
    txtDict = new QLineEdit(frame);
    txtDict->setObjectName(QStringLiteral("txtDict"));
    PlaceInTwips(txtDict, {120, 240, 1995, 285});

    const char* loadTip = "Load the dictionary words into the Say Data window.";
    cmdLoadOver =
        MakeButton(frame, "cmdLoadOver", "Load Overwrite", {2190, 240, 1275, 285}, loadTip);
    cmdLoadInsert =
        MakeButton(frame, "cmdLoadInsert", "Load Insert", {3510, 240, 1035, 285}, loadTip);
    btnNextWord = MakeButton(frame, "btnNextWord", "Load && Say  Next Word", {4620, 240, 1905, 285},
                             "Find and load the next word in the Dictionary");
    cmdSave = MakeButton(frame, "cmdSave", "Save", {8130, 240, 525, 285},
                         "Save the Say Data to the Dictionary.");
}

void frmPhrase::SetTabOrder() {
    // The voice controls come first, each box before its slider; the rest follow in the
    // order they stand on the window.
    std::vector<QWidget*> order;
    for (std::size_t setting = 0; setting < 4; ++setting) {
        order.push_back(voiceBoxes[setting]);
        order.push_back(voiceSliders[setting]);
    }
    order.insert(order.end(), {chkApplyControlsBeforeSounds, chkApplyControlsBeforeSayData});
    for (const ValueBoxLayout& layout : ValueBoxes())
        order.push_back(valueBoxes[layout.box]);
    order.insert(order.end(),
                 {txtSayData, bntSayIt, btnSaySelection, btnClear, btnCodes, Command2, txtDict,
                  cmdLoadOver, cmdLoadInsert, btnNextWord, cmdSave, btnShutUp, btnDone});
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
