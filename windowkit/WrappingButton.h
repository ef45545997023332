// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/CommandButton.h"

class QLabel;

// A button whose caption wraps onto further lines at blanks, centred, for a caption wider
// than the button. The caption is shown by a word-wrapped label on the button's face.
class WrappingButton : public CommandButton {
    Q_OBJECT
  public:
    WrappingButton(const QString& caption, QWidget* parent);

    // The caption as given, "&&" for each "&" shown.
    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QLabel* CaptionLabel() const { return label_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString caption_;
    QLabel* label_;
};
