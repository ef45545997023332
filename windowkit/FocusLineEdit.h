// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A one-line text box that reports when it loses the input focus, for boxes whose typed
// value is applied on leaving them.
class FocusLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    void focusLost();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};
