// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/EndOnSignal.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

namespace {

// The question is nobody's to answer now: the careful answer. What it said (a save that
// failed, say) goes where a terminal or the session's log sees it.
void AnswerNoOrCancel(QMessageBox* box) {
    std::fprintf(stderr, "tellomat: %s\n", box->text().toLocal8Bit().constData());
    for (QMessageBox::StandardButton careful :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (QAbstractButton* button = box->button(careful)) {
            button->click();
            return;
        }
    }
    box->reject();
}

void CloseAsByItsCloseBox(QWidget* window) {
    ProgramEndingEvent ending;
    QCoreApplication::sendEvent(window, &ending);
    window->close();
    // A window that still refused would keep the program from ending.
    if (window->isVisible())
        window->hide();
}

} // namespace

ProgramEndingEvent::ProgramEndingEvent() : QEvent(Kind()) {}

QEvent::Type ProgramEndingEvent::Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
}

EndOnSignal::EndOnSignal(QWidget& mainWindow, std::function<void()> stopSending)
    : mainWindow_(mainWindow), stopSending_(std::move(stopSending)),
      notice_([this](int) { SignalArrived(); }) {
    steps_.setInterval(0);
    connect(&steps_, &QTimer::timeout, this, &EndOnSignal::Step);
}

EndOnSignal::~EndOnSignal() = default;

void EndOnSignal::SignalArrived() {
    // A second signal while ending changes nothing: the windows are closing already.
    if (ending_)
        return;
    ending_ = true;
    steps_.start();
}

void EndOnSignal::Step() {
    // Every step: a handler that ran since the last one may have started a new send.
    stopSending_();
    QWidget* innermost = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(innermost)) {
        AnswerNoOrCancel(box);
        return;
    }
    if (auto* input = qobject_cast<QInputDialog*>(innermost)) {
        input->reject();
        return;
    }
    if (closeUnderWay_)
        return;
    QWidget* next = innermost ? innermost : mainWindow_.isVisible() ? &mainWindow_ : nullptr;
    if (!next) {
        steps_.stop();
        return;
    }
    // The close runs from a timer of its own: a message the window shows while closing
    // (a save that failed) then runs its own event loop, in which these steps, which a timer
    // never interrupts with itself, go on and answer it.
    closeUnderWay_ = true;
    QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(next)] {
        if (window)
            CloseAsByItsCloseBox(window);
        closeUnderWay_ = false;
    });
}
