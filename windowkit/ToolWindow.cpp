// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ToolWindow.h"

#include "windowkit/WindowGeometry.h"

#include <QKeyEvent>
#include <QKeySequence>

ToolWindow::ToolWindow(QWidget* opener, const char* name, const char* caption, EscapeKey escape)
    : QDialog(opener), escape_(escape) {
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(QString::fromUtf8(caption));
    MakeToolWindow(this);
    // Modal to the opener only: exec() would otherwise block every window of the program.
    if (opener)
        setWindowModality(Qt::WindowModal);
}

ToolWindow::~ToolWindow() {
    // The derived window is already gone while the controls are destroyed; one that has the
    // focus loses it then, and its signal must not reach a handler of that window.
    for (QWidget* control : findChildren<QWidget*>())
        control->blockSignals(true);
}

void ToolWindow::SetFixedClientSize(int widthTwips, int heightTwips) {
    SetFixedClientSizeInTwips(this, widthTwips, heightTwips);
    CenterOnScreen(this);
}

void ToolWindow::SetResizableClientSize(int widthTwips, int heightTwips) {
    resize(TwipsX(this, widthTwips), TwipsY(this, heightTwips));
    CenterOnScreen(this);
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        if (escape_ == EscapeKey::Closes)
            close();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
