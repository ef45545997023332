// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

// A check box holding the values a stored setting gives it: 0 unticked, 1 ticked and 2
// greyed, the greyed state coming only from a hand-edited settings file. A click always
// gives 0 or 1, a greyed box ticks.
class ValueCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    using QCheckBox::QCheckBox;

    [[nodiscard]] int Value() const;
    void SetValue(int value);

  protected:
    void nextCheckState() override;
};
