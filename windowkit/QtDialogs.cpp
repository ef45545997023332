// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/QtDialogs.h"

#include "windowkit/TextBytes.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The ordinary pointer over a question, above whatever pointer the window shows; the one
// before comes back when the question is answered.
class OrdinaryPointer {
  public:
    // Qt keeps override cursors on a stack, so this push needs exactly the one pop in the
    // destructor, whichever way the question ends.
    OrdinaryPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~OrdinaryPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the stack a second time and take away a pointer set by other code, such as
    // the busy one.
    OrdinaryPointer(const OrdinaryPointer&) = delete;
    OrdinaryPointer& operator=(const OrdinaryPointer&) = delete;
};

// A question asked while a modal dialog is open belongs to that dialog, so that it opens above it.
// Without one the active window owns it; the result is null when the program has no active window.
QWidget* ActiveOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

DialogAnswer QtDialogs::Ask(const std::string& text, const std::string& title,
                            DialogButtons buttons) {
    // Declared first, so it outlives the box and the pointer changes back only after the box is
    // gone.
    const OrdinaryPointer pointer;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::NoButton, ActiveOwner());
    switch (buttons) {
    case DialogButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        // Escape and the close box count as the escape button, so a box with OK alone can only be
        // acknowledged.
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case DialogButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case DialogButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // There is no Cancel here, so dismissing the box is given the meaning No.
        box.setEscapeButton(QMessageBox::No);
        break;
    case DialogButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return DialogAnswer::OK;
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    default:
        // Reached by Cancel and by a result that matches no button above. A Yes/No caller gets No,
        // because Cancel is not among the answers it offered.
        return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    const OrdinaryPointer pointer;
    bool accepted = false;
    const QString answer = QInputDialog::getText(ActiveOwner(), QString::fromStdString(title),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(defaultText), &accepted);
    // Cancelling gives an empty string, and so does accepting an empty box: the caller cannot tell
    // the two apart.
    return accepted ? answer.toStdString() : std::string();
}

std::string QtDialogs::SaveFileName(const std::string& title, const std::string& suggestedName,
                                    const std::string& filter) {
    const OrdinaryPointer pointer;
    // The chosen path goes back as UTF-8, the default encoding of BytesFromText. A dismissed
    // dialog gives an empty string.
    return BytesFromText(QFileDialog::getSaveFileName(ActiveOwner(), QString::fromStdString(title),
                                                      QString::fromStdString(suggestedName),
                                                      QString::fromStdString(filter)));
}
