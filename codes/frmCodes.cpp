#include "codes/frmCodes.h"

#include "app/RunState.h"
#include "codes/CodesLayout.h"
#include "platform/TextBytes.h"
#include "platform/WindowGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 7335;
constexpr int ClientHeight = 5265;

} // namespace

frmCodes::frmCodes(const RunState& state, QWidget* parent)
    : QDialog(parent), txtCodes(new QPlainTextEdit(this)),
      btnCopy(new QPushButton(QStringLiteral("Copy to Clipboard"), this)),
      btnDone(new QPushButton(QStringLiteral("Done"), this)) {
    setObjectName(QStringLiteral("frmCodes"));
    setWindowTitle(QStringLiteral("Quelvox Codes"));
    MakeToolWindow(this);

    txtCodes->setObjectName(QStringLiteral("txtCodes"));
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setToolTip(QStringLiteral("Copy the numeric Quelvox codes to the windows Clipboard."));
    btnDone->setObjectName(QStringLiteral("btnDone"));
    // Enter belongs to the text box; neither button is pressed by it.
    btnCopy->setAutoDefault(false);
    btnDone->setAutoDefault(false);

    connect(btnCopy, &QPushButton::clicked, this, &frmCodes::btnCopy_Click);
    connect(btnDone, &QPushButton::clicked, this, &frmCodes::btnDone_Click);

    resize(TwipsX(this, ClientWidth), TwipsY(this, ClientHeight));
    Form_Resize();
    CenterOnScreen(this);
    Form_Load(state);
}

void frmCodes::Form_Load(const RunState& state) {
    txtCodes->setPlainText(TextFromBytes(state.QuelvoxCodes));
}

void frmCodes::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmCodes::Form_Resize() {
    const CodesLayout layout =
        LayOutCodesWindow(PixelsToTwipsX(this, width()), PixelsToTwipsY(this, height()));
    PlaceInTwips(txtCodes, layout.txtCodes);
    PlaceInTwips(btnCopy, layout.btnCopy);
    PlaceInTwips(btnDone, layout.btnDone);
}

void frmCodes::btnCopy_Click() {
    // Whatever the user changed in the box is copied as it stands.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txtCodes->toPlainText());
}

void frmCodes::btnDone_Click() { close(); }
