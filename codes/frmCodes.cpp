// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/frmCodes.h"

#include "codes/CodesLayout.h"
#include "windowkit/TextBytes.h"
#include "windowkit/WindowControls.h"
#include "windowkit/WindowGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

// Shows a code list in an editable box, with buttons to copy the text and to close the window. The
// constructor lays the controls out for the opening size given here in twips, connects the buttons
// and fills the box. Each later resize computes the same layout again from the current size.
constexpr int ClientWidth = 7335;
constexpr int ClientHeight = 5265;

} // namespace

frmCodes::frmCodes(const std::string& codeListText, QWidget* parent)
    : ToolWindow(parent, "frmCodes", "Quelvox Codes") {
    // Made where they stand at the opening size; a resize moves them with the layout.
    const CodesLayout opening = LayOutCodesWindow(ClientWidth, ClientHeight);
    // At 7335 by 5265 the box is 4710 high, and the buttons stand at 4770 from the top, Copy at
    // 4365 and Done at 6120 from the left.
    codesBox = MakeTextArea(this, "txtCodes", opening.codesBox);
    copyButton = MakeButton(this, "btnCopy", "&Copy to Clipboard", opening.copyButton,
                            "Copy the numeric Quelvox codes to the windows Clipboard.");
    doneButton = MakeButton(this, "btnDone", "&Done", opening.doneButton);

    connect(copyButton, &QPushButton::clicked, this, &frmCodes::OnCopyClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmCodes::OnDoneClicked);

    // Comes after the controls are made, because a resize event runs PlaceControls, which needs
    // all three pointers set.
    SetResizableClientSize(ClientWidth, ClientHeight);
    ShowCodeList(codeListText);
}

void frmCodes::ShowCodeList(const std::string& codeListText) {
    codesBox->setPlainText(TextFromBytes(codeListText));
}

void frmCodes::resizeEvent(QResizeEvent* event) {
    ToolWindow::resizeEvent(event);
    PlaceControls();
}

// Qt gives the window's size in pixels while the layout reckons in twips, so both measures are
// converted first.
void frmCodes::PlaceControls() {
    const CodesLayout layout =
        LayOutCodesWindow(PixelsToTwipsX(this, width()), PixelsToTwipsY(this, height()));
    PlaceInTwips(codesBox, layout.codesBox);
    PlaceInTwips(copyButton, layout.copyButton);
    PlaceInTwips(doneButton, layout.doneButton);
}

void frmCodes::OnCopyClicked() {
    // Whatever the user changed in the box is copied as it stands.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(codesBox->toPlainText());
}

void frmCodes::OnDoneClicked() {
    close();
}
