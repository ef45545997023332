// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/FocusLineEdit.h"

#include <functional>
#include <string>
#include <vector>

class QCompleter;
class QStringListModel;

// The main window's serial port box. It is narrow, so while it does not have the focus it
// shows the start of its text (the "/dev/tty" of a device, not just its end); while the user
// types it offers to complete the names it is given, asked afresh each time it gets the
// focus, because ports come and go.
class PortBox : public FocusLineEdit {
    Q_OBJECT
  public:
    PortBox(const QString& text, QWidget* parent,
            std::function<std::vector<std::string>()> completions);

    // The completion of what is typed, made when the box first gets the focus; null before.
    [[nodiscard]] QCompleter* Completer() const { return completer_; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void ShowStart();

    std::function<std::vector<std::string>()> completions_;
    QStringListModel* names_ = nullptr;
    QCompleter* completer_ = nullptr;
};
