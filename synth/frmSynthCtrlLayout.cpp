// The synth window's controls and where they stand, in twips; the handlers are in
// frmSynthCtrl.cpp.
#include "synth/frmSynthCtrl.h"

#include "phrase/WrappingCheckBox.h"
#include "platform/FocusLineEdit.h"
#include "platform/WindowGeometry.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

constexpr int ClientWidth = 9375;
constexpr int ClientHeight = 7860;
constexpr int LabelHeight = 255;
constexpr int BoxWidth = 675;
constexpr int BoxHeight = 285;
constexpr int SliderHeight = 255;

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* caption,
                     const TwipsRect& rect) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(name);
    PlaceInTwips(frame, rect);
    return frame;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const char* caption,
                  const TwipsRect& rect) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(label, rect);
    return label;
}

FocusLineEdit* MakeNumberBox(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* box = new FocusLineEdit(parent);
    box->setObjectName(name);
    PlaceInTwips(box, rect);
    return box;
}

QSlider* MakeSlider(QWidget* parent, const QString& name, int maximum, int value,
                    const TwipsRect& rect) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setValue(value);
    PlaceInTwips(slider, rect);
    return slider;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const TwipsRect& rect) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    PlaceInTwips(button, rect);
    return button;
}

QFrame* MakeLine(QWidget* parent, const char* name, int top, int width) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromUtf8(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // A line two pixels thick, centred on its height.
    PlaceInTwips(line, {0, top - 15, width, 30});
    return line;
}

// Frame captions are bold; what stands inside a frame keeps the window's normal font.
void MakeFrameCaptionsBold(QWidget* window) {
    QFont bold = window->font();
    bold.setBold(true);
    QFont normal = window->font();
    normal.setBold(false);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->setFont(qobject_cast<QGroupBox*>(control) ? bold : normal);
}

} // namespace

void FrmSynthCtrl::BuildLayout() {
    setWindowTitle(QStringLiteral("Quelvox Synth Control"));
    MakeToolWindow(this);
    SetFixedClientSizeInTwips(this, ClientWidth, ClientHeight);

    // Before the opening shut-up every slider stands at 1 and the adjust sliders at 100, so
    // that the shut-up moves each one to its rest value and so writes every register.
    FrameOsc[7] = MakeFrame(this, Indexed("FrameOsc", 7), "Mains", {60, 60, 9255, 1095});
    QGroupBox* mains = FrameOsc[7];
    lbl1[7] = MakeLabel(mains, Indexed("lbl1", 7), "Master Volume:", {120, 300, 1575, LabelHeight});
    txtLevel[1] = MakeNumberBox(mains, Indexed("txtLevel", 1), {1740, 300, BoxWidth, BoxHeight});
    scLevel[1] = MakeSlider(mains, Indexed("scLevel", 1), 127, 1, {2460, 300, 4335, SliderHeight});
    lbl1[0] =
        MakeLabel(mains, Indexed("lbl1", 0), "Envelope Frequency:", {120, 660, 1575, LabelHeight});
    txtEnvFreq =
        MakeNumberBox(mains, QStringLiteral("txtEnvFreq"), {1740, 660, BoxWidth, BoxHeight});
    scEnvolopeFreq = MakeSlider(mains, QStringLiteral("scEnvolopeFreq"), 255, 1,
                                {2460, 660, 4335, SliderHeight});
    lbl1[8] =
        MakeLabel(mains, Indexed("lbl1", 8), "Envelope Type:", {7200, 240, 1935, LabelHeight});
    const char* types[] = {"Saw", "Sine", "Triangle", "Square"};
    const TwipsRect typePlaces[] = {{7080, 540, 1020, 255},
                                    {7080, 780, 1020, 255},
                                    {8100, 540, 1095, 255},
                                    {8100, 780, 1095, 255}};
    for (int index = 0; index < 4; ++index) {
        auto* option = new QRadioButton(QString::fromUtf8(types[index]), mains);
        option->setObjectName(Indexed("Option1", index));
        PlaceInTwips(option, typePlaces[index]);
        Option1[index] = option;
    }

    Frame1 = MakeFrame(this, QStringLiteral("Frame1"), "Tone Generators", {60, 1200, 9255, 3375});
    Check2[1] = new QCheckBox(QStringLiteral("Enveloped"), Frame1);
    Check2[1]->setObjectName(Indexed("Check2", 1));
    PlaceInTwips(Check2[1], {780, 360, 1095, 255});

    Frame2 = MakeFrame(Frame1, QStringLiteral("Frame2"), "Tools", {120, 660, 1755, 2595});
    Command1 = MakeButton(Frame2, "Command1", "Harmonise", {240, 300, 1275, 255});
    Label4 = MakeLabel(Frame2, QStringLiteral("Label4"), "H-Freq:", {300, 720, 555, LabelHeight});
    txtHFreq = new QLineEdit(QStringLiteral("110"), Frame2);
    txtHFreq->setObjectName(QStringLiteral("txtHFreq"));
    PlaceInTwips(txtHFreq, {900, 660, 615, 285});
    Line1 = MakeLine(Frame2, "Line1", 1020, 1755);
    Label5 = MakeLabel(Frame2, QStringLiteral("Label5"), "Freq Adj", {420, 1200, 975, LabelHeight});
    Command3 = MakeButton(Frame2, "Command3", "Z", {1440, 1200, 255, 255});
    scFreqAdjTone =
        MakeSlider(Frame2, QStringLiteral("scFreqAdjTone"), 200, 100, {60, 1500, 1635, 255});
    Line2 = MakeLine(Frame2, "Line2", 1800, 1755);
    Label2 =
        MakeLabel(Frame2, QStringLiteral("Label2"), "Volume Adj", {420, 1980, 975, LabelHeight});
    Command2 = MakeButton(Frame2, "Command2", "Z", {1440, 1980, 255, 255});
    scVolAdjTone =
        MakeSlider(Frame2, QStringLiteral("scVolAdjTone"), 200, 100, {60, 2280, 1635, 255});
    // A wheel turned over a tool gives it the focus first, so that it re-bases before it
    // scales anything.
    scFreqAdjTone->setFocusPolicy(Qt::WheelFocus);
    scVolAdjTone->setFocusPolicy(Qt::WheelFocus);

    const int toneTops[] = {240, 1260, 2280};
    for (int n = 1; n <= 3; ++n) {
        FrameOsc[n] = MakeFrame(Frame1, Indexed("FrameOsc", n),
                                QStringLiteral("Oscillator #%1").arg(n).toUtf8().constData(),
                                {1980, toneTops[n - 1], 7095, 975});
        BuildOscillator(n, FrameOsc[n]);
    }

    FrameOsc[6] =
        MakeFrame(this, Indexed("FrameOsc", 6), "Noise Generators", {60, 4620, 9255, 2775});
    QGroupBox* noise = FrameOsc[6];
    lbl1[6] = MakeLabel(noise, Indexed("lbl1", 6), "Distortion:", {2100, 300, 855, LabelHeight});
    txtLevel[0] = MakeNumberBox(noise, Indexed("txtLevel", 0), {3000, 300, BoxWidth, BoxHeight});
    scLevel[0] = MakeSlider(noise, Indexed("scLevel", 0), 255, 1, {3720, 300, 5175, SliderHeight});
    Check2[0] = new WrappingCheckBox(QStringLiteral("One Half Enveloped"), noise);
    Check2[0]->setObjectName(Indexed("Check2", 0));
    PlaceInTwips(Check2[0], {180, 420, 1155, 375});
    const int noiseTops[] = {660, 1680};
    for (int n = 4; n <= 5; ++n) {
        FrameOsc[n] = MakeFrame(noise, Indexed("FrameOsc", n),
                                QStringLiteral("Oscillator #%1").arg(n).toUtf8().constData(),
                                {1980, noiseTops[n - 4], 7095, 975});
        BuildOscillator(n, FrameOsc[n]);
    }

    Label3 = MakeLabel(this, QStringLiteral("Label3"), "Sound:", {60, 7500, 1455, LabelHeight});
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtSound = new QLineEdit(this);
    txtSound->setObjectName(QStringLiteral("txtSound"));
    PlaceInTwips(txtSound, {1560, 7440, 1395, 345});
    btnLoad = MakeButton(this, "btnLoad", "Load", {3060, 7440, 1155, 375});
    btnSave = MakeButton(this, "btnSave", "Save", {4260, 7440, 1155, 375});
    btnShutUp = MakeButton(this, "btnShutUp", "Shut Up", {6900, 7440, 1155, 375});
    btnShutUp->setToolTip(QStringLiteral("Stop the Quelvox now."));
    btnDone = MakeButton(this, "btnDone", "Done", {8160, 7440, 1155, 375});

    MakeFrameCaptionsBold(this);
    CenterOnScreen(this);
}

void FrmSynthCtrl::BuildOscillator(int n, QWidget* frame) {
    lbl1[n] = MakeLabel(frame, Indexed("lbl1", n), "Frequency:", {120, 300, 855, LabelHeight});
    txtFreq[n] = MakeNumberBox(frame, Indexed("txtFreq", n), {1020, 300, BoxWidth, BoxHeight});
    scFreq[n] = MakeSlider(frame, Indexed("scFreq", n), 3999, 1, {1740, 300, 5175, SliderHeight});
    Label1[n] = MakeLabel(frame, Indexed("Label1", n), "Volume:", {120, 600, 855, LabelHeight});
    txtVol[n] = MakeNumberBox(frame, Indexed("txtVol", n), {1020, 600, BoxWidth, BoxHeight});
    scVol[n] = MakeSlider(frame, Indexed("scVol", n), 31, 1, {1740, 600, 5175, SliderHeight});
}
