// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Placement.h"

#include "tests/support/ShownText.h"
#include "windowkit/WindowGeometry.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Compares a window with a table of expected controls and returns one text for each difference. A
// control is found by its object name, its caption is read in the way its widget class offers, and
// its twips rectangle is converted and compared with its actual geometry. A missing control gives
// one entry and is not checked further, while one that is found can give two, for caption and
// place.
QString CaptionOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return QString::fromStdString(ShownText(button));
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return box->toPlainText();
    return {};
}

std::string Shown(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

} // namespace

std::vector<std::string> Misplaced(const QWidget* window, const std::vector<Placement>& controls) {
    std::vector<std::string> wrong;
    for (const Placement& expected : controls) {
        const std::string name = expected.name;
        // The search goes through the whole tree below the window, so a control inside a frame is
        // found too.
        const auto* control = window->findChild<const QWidget*>(QString::fromUtf8(expected.name));
        if (!control) {
            wrong.push_back(name + ": missing");
            continue;
        }
        const std::string caption = CaptionOf(control).toStdString();
        if (caption != expected.caption)
            wrong.push_back(name + ": caption \"" + caption + "\", not \"" + expected.caption +
                            "\"");
        const TwipsRect& t = expected.place;
        const int left = TwipsX(control, t.left);
        const int top = TwipsY(control, t.top);
        // The size is the difference of converted edges: were edges at 10.4 and 20.6 pixels
        // rounded to 10 and 21, the width would be 11, though 10.2 by itself gives 10.
        const QRect place(left, top, TwipsX(control, t.right()) - left,
                          TwipsY(control, t.bottom()) - top);
        if (control->geometry() != place)
            wrong.push_back(name + ": at " + Shown(control->geometry()) + ", not " + Shown(place));
    }
    return wrong;
}
