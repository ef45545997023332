/*
 * Shows modal Qt boxes and turns the outcome into the program's own answers. Ask maps the
 * requested button set to Qt's standard buttons, runs the box and maps the pressed button back.
 * InputBox does the same for one line of text. Both block until the user closes the box.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget* ActiveOwner() {
    // A dialog opened from another modal dialog must belong to that one, or it could end up behind
    // it. With no active window either, the result is null and the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

DialogAnswer QtDialogs::Ask(const std::string& text, const std::string& title,
                            DialogButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::NoButton, ActiveOwner());
    // The escape button is what Esc or closing the window counts as, so each set names its mildest
    // answer.
    switch (buttons) {
    case DialogButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case DialogButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case DialogButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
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
        // Cancel arrives here, as does a result that names no button; a Yes/No caller still gets
        // one of its two answers.
        return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(ActiveOwner(), QString::fromStdString(title),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(defaultText), &accepted);
    // Cancelling gives an empty string, which the caller cannot tell from an accepted empty text.
    return accepted ? answer.toStdString() : std::string();
}
