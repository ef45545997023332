// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// The program's push button. It is never the window's default button, so Enter typed in a
// text box presses no button; with the focus on the button itself, Enter clicks it as Space
// does, which a push button that is not a default button would otherwise ignore.
class CommandButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CommandButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
