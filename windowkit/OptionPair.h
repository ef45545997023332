// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QButtonGroup;
class QRadioButton;

// Two option buttons that exclude each other and nothing else, as a pair in a small frame of
// its own: other option buttons under the same parent are not affected. Unlike a plain
// group, the pair can show neither button selected (after loading, before the user picks
// one); once one is selected the user can only move the selection to the other.
class OptionPair : public QObject {
    Q_OBJECT
  public:
    // The buttons keep their parent and place; the pair belongs to the first button.
    OptionPair(QRadioButton* first, QRadioButton* second);

    // Selects or deselects one button as the program does: selecting one deselects the
    // other, deselecting leaves neither selected. Each button whose state changes reports
    // it through its toggled signal.
    void SetSelected(QRadioButton* button, bool selected);

  private:
    QButtonGroup* group_;
};
