// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/frmCodes.h"

#include "codes/CodesLayout.h"
#include "platform/TextBytes.h"
#include "platform/WindowControls.h"
#include "platform/WindowGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

constexpr int ClientWidth = 7335;
constexpr int ClientHeight = 5265;

} // namespace

frmCodes::frmCodes(const std::string& codeListText, QWidget* parent)
    : ToolWindow(parent, "frmCodes", "Quelvox Codes") {
    // Form_Resize places the controls; only the buttons' sizes count here.
    txtCodes = MakeTextArea(this, "txtCodes", {});
    btnCopy =
        MakeButton(this, "btnCopy", "&Copy to Clipboard", {0, 0, CopyButtonWidth, ButtonHeight},
                   "Copy the numeric Quelvox codes to the windows Clipboard.");
    btnDone = MakeButton(this, "btnDone", "&Done", {0, 0, DoneButtonWidth, ButtonHeight});

    connect(btnCopy, &QPushButton::clicked, this, &frmCodes::btnCopy_Click);
    connect(btnDone, &QPushButton::clicked, this, &frmCodes::btnDone_Click);

    SetResizableClientSize(ClientWidth, ClientHeight);
    Form_Resize();
    Form_Load(codeListText);
}

void frmCodes::Form_Load(const std::string& codeListText) {
    txtCodes->setPlainText(TextFromBytes(codeListText));
}

void frmCodes::resizeEvent(QResizeEvent* event) {
    ToolWindow::resizeEvent(event);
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

void frmCodes::btnDone_Click() {
    close();
}
