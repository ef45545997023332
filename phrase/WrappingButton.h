#pragma once

#include <QPushButton>

class QLabel;

// A push button whose caption wraps onto further lines, centred, for a caption wider than
// the button. The caption is shown by a word-wrapped label on the button's face.
class WrappingButton : public QPushButton {
    Q_OBJECT
  public:
    WrappingButton(const QString& caption, QWidget* parent);

    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QLabel* CaptionLabel() const { return caption_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QLabel* caption_;
};
