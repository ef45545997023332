// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

enum class FrameCaption { Plain, Bold };

// A frame with its caption set into the top edge: the etched line runs through the middle of
// the caption, which interrupts it near the left corner. Controls inside are placed relative
// to the frame's outer top-left corner, so those near the top stand just below the caption.
// A bold caption leaves the font of the controls inside as it is.
class CaptionedFrame : public QGroupBox {
    Q_OBJECT
  public:
    CaptionedFrame(const QString& caption, QWidget* parent,
                   FrameCaption style = FrameCaption::Plain);

    // The font the caption is drawn in.
    [[nodiscard]] QFont CaptionFont() const;
    // The pixel row of the top line, relative to the frame.
    [[nodiscard]] int LineTop() const;
    // The rectangle the caption takes, relative to the frame; the line stops short of it.
    [[nodiscard]] QRect CaptionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FrameCaption style_;
};
