// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

// Keeps a picture of a widget and paints the widget from it while what it shows stays the
// same: a paint is then one copy of the picture, where the widget's own paint may draw
// hundreds of pieces through the style. Made at a quiet moment (while the window is hidden,
// say), it makes the window's first paint on the screen a short one.
//
// The picture is dropped, and the widget paints itself again, at whatever may change its look:
// a new size, style, font, palette or screen, the window's activation where the palette has
// other colours for it, the mouse over it or pressing it, the focus. The widget's owner drops
// it too when the widget's contents change.
class KeptPicture : public QObject {
  public:
    // Watches the widget's events; a child of the widget, so it goes with it.
    explicit KeptPicture(QWidget* widget);

    // Paints the widget into the picture now, unless the picture kept still holds its look.
    void Make();
    // What the widget shows changed: it paints itself until the picture is made again.
    void Drop() { kept_ = false; }
    // Changes of the look of this object too drop the picture (the view around a viewport).
    void DropAtChangesOf(QObject* other);

    [[nodiscard]] bool Kept() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* widget_;
    QPixmap picture_;
    bool kept_ = false;
    bool making_ = false;
    bool madeActive_ = false;
};
