// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

class QLabel;

// A check box whose caption wraps onto further lines, for captions longer than the box is
// wide. The caption is a word-wrapped label beside the indicator, vertically centred on the
// box; two lines of the program font may need a pixel more than the box is high, so the
// label is the box's sibling and may reach that pixel beyond it. The label lets clicks
// through, and the box's whole rectangle toggles it, as a click on a one-line caption does.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    WrappingCheckBox(const QString& caption, QWidget* parent);

    // The caption as given, "&&" for each "&" shown.
    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QLabel* CaptionLabel() const { return label_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;

  private:
    void PlaceCaption();

    QString caption_;
    QLabel* label_;
};
