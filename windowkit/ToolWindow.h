// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// What Escape does in a tool window: close it the way its close box does, or nothing, for a
// window without a Cancel whose work Escape would throw away.
enum class EscapeKey { Closes, DoesNothing };

// The base of the program's tool windows: small title bar, no minimise or maximise button,
// not in the task bar; shown with exec() it is modal to its opener and the opener's chain of
// owners, so a window without an owner (opened with show()) stays usable meanwhile.
//
// A window derives from it, builds its controls in its constructor, sets its client size
// (which centres it on the screen) and is opened with exec() by its opener. Its handlers of
// signals from its controls never run while it is being destroyed: a text box that loses
// the focus then does not report it to a window whose own part is gone.
class ToolWindow : public QDialog {
    Q_OBJECT
  public:
    ToolWindow(QWidget* opener, const char* name, const char* caption,
               EscapeKey escape = EscapeKey::Closes);
    ~ToolWindow() override;

  protected:
    // The client area in twips, which the user cannot change, and the window centred.
    void SetFixedClientSize(int widthTwips, int heightTwips);
    // The client area in twips as the window opens, which the user may change; centred.
    void SetResizableClientSize(int widthTwips, int heightTwips);

    void keyPressEvent(QKeyEvent* event) override;

  private:
    EscapeKey escape_;
};
