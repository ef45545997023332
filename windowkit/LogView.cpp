// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/LogView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The room left around the text, as a text box leaves it.
constexpr int Margin = 4;

} // namespace

LogView::LogView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Takes the focus by click and by Tab, so that the copy and select keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // The vertical bar counts lines, not pixels: its value is the index of the top line in sight.
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollBars();
}

void LogView::SetLinesKept(int count) {
    // Zero or a negative count keeps one line.
    kept_ = std::max(count, 1);
    // Appending nothing runs the trimming there, which also moves the selection and the scroll
    // place.
    if (static_cast<int>(lines_.size()) > kept_)
        AppendLines({});
}

int LogView::LineHeight() const {
    // At least 1, since other methods divide by it.
    return std::max(fontMetrics().lineSpacing(), 1);
}

int LogView::LinesInSight() const {
    // Counts whole lines only: a viewport 100 high with lines of 15 gives 96 / 15 = 6. A very low
    // view still counts one, so the page step is never 0.
    return std::max((viewport()->height() - Margin) / LineHeight(), 1);
}

int LogView::LineAt(int y) const {
    // Division rounds towards zero, so a y inside the top margin would give the top line; the last
    // term makes it the line above. With the bar at 10 and lines of 15, y = 20 gives 11 and y = 2
    // gives 9.
    const int line = verticalScrollBar()->value() + (y - Margin) / LineHeight() - (y < Margin);
    return std::clamp(line, 0, std::max(LineCount() - 1, 0));
}

void LogView::NoteWidth(const QString& line) {
    if (line.size() <= longest_)
        return;
    longest_ = line.size();
    // In a proportional font a longer line can be narrower, so the width only grows here. It also
    // stays when the widest line is dropped from the front.
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(line));
}

void LogView::Keep(QString line) {
    NoteWidth(line);
    lines_.push_back(std::move(line));
}

void LogView::AppendLines(const std::vector<QString>& lines) {
    QScrollBar* bar = verticalScrollBar();
    // Read before the range changes. A log that fits the view has the range 0 to 0 and counts as
    // following too, so it starts to scroll once it outgrows the view.
    const bool followingTheEnd = bar->value() >= bar->maximum();
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char('\n'))) {
            Keep(line);
            continue;
        }
        // Empty parts are kept: a text ending in a line break adds an empty line.
        for (const QString& part : line.split(QLatin1Char('\n')))
            Keep(part);
    }
    // Signed, because it is negative while there is room left.
    const auto over = static_cast<int>(lines_.size()) - kept_;
    if (over > 0) {
        lines_.erase(lines_.begin(), lines_.begin() + over);
        // The selection stays on the same lines, or what is left of them.
        if (HasSelection()) {
            // With 5 lines dropped, a selection from 3 to 8 becomes -2 to 3 and is then cut to 0
            // to 3. When both ends fall below 0, all its lines are gone and so is the selection.
            anchor_ -= over;
            end_ -= over;
            if (std::max(anchor_, end_) < 0)
                anchor_ = end_ = -1;
            else {
                anchor_ = std::max(anchor_, 0);
                end_ = std::max(end_, 0);
            }
        }
    }
    // With 5 lines dropped, the line that was at 40 is now at 35. If the top line itself was
    // dropped this is negative, and setValue limits it to 0.
    const int top = bar->value() - std::max(over, 0);
    // Must come before setValue, which limits the value to the range then set.
    UpdateScrollBars();
    // Looking back, the same lines stay in sight while older ones go.
    bar->setValue(followingTheEnd ? bar->maximum() : top);
    viewport()->update();
}

void LogView::Clear() {
    lines_.clear();
    // Both go together: a longest_ left over would keep shorter new lines from being measured.
    widest_ = 0;
    longest_ = 0;
    anchor_ = end_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

QString LogView::Text() const {
    QString text;
    for (const QString& line : lines_) {
        // Compares addresses, not texts, since a later line may equal the first.
        if (&line != &lines_.front())
            text += QLatin1Char('\n');
        text += line;
    }
    return text;
}

QString LogView::SelectedText() const {
    QString text;
    if (!HasSelection())
        return text;
    for (int line = SelectionFirst(); line <= SelectionLast() && line < LineCount(); ++line) {
        if (line != SelectionFirst())
            text += QLatin1Char('\n');
        text += lines_[static_cast<std::size_t>(line)];
    }
    return text;
}

void LogView::SelectAll() {
    if (lines_.empty())
        return;
    // The anchor is the first line, so a later Shift and press selects from the top to the pressed
    // line.
    anchor_ = 0;
    end_ = LineCount() - 1;
    viewport()->update();
}

void LogView::CopySelection() const {
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void LogView::SetPlaceholderText(const QString& text) {
    placeholder_ = text;
    viewport()->update();
}

void LogView::UpdateScrollBars() {
    QScrollBar* down = verticalScrollBar();
    down->setPageStep(LinesInSight());
    // The last value puts the last line at the bottom: 100 lines with 20 in sight give 0 to 80.
    down->setRange(0, std::max(LineCount() - LinesInSight(), 0));
    QScrollBar* across = horizontalScrollBar();
    across->setPageStep(viewport()->width());
    across->setSingleStep(std::max(fontMetrics().averageCharWidth(), 1));
    // Counted in pixels, with a margin on both sides: a widest line of 500 in a viewport of 300
    // gives 0 to 208.
    across->setRange(0, std::max(widest_ + 2 * Margin - viewport()->width(), 0));
}

void LogView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    if (lines_.empty()) {
        if (placeholder_.isEmpty())
            return;
        painter.setPen(palette().placeholderText().color());
        painter.setClipRect(event->rect());
        painter.drawText(area.adjusted(Margin, Margin, 0, 0), Qt::AlignTop | Qt::TextWordWrap,
                         placeholder_);
        return;
    }
    const int height = LineHeight();
    const int ascent = fontMetrics().ascent();
    const int x = Margin - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    // Only the lines the paint's rectangle crosses.
    const int first = top + std::max(event->rect().top() - Margin, 0) / height;
    const int last = std::min(top + (event->rect().bottom() - Margin) / height, LineCount() - 1);
    for (int line = first; line <= last; ++line) {
        const int y = Margin + (line - top) * height;
        const bool selected = HasSelection() && line >= SelectionFirst() && line <= SelectionLast();
        if (selected) {
            // The highlight spans the viewport whatever the line's length or the sideways scroll.
            painter.fillRect(QRect(0, y, area.width(), height), palette().highlight());
            painter.setPen(palette().highlightedText().color());
        } else {
            painter.setPen(palette().text().color());
        }
        // drawText at a point takes the baseline, hence the ascent added to the line's top.
        painter.drawText(QPoint(x, y + ascent), lines_[static_cast<std::size_t>(line)]);
    }
}

void LogView::resizeEvent(QResizeEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    // Asked before the new range is set: a lower view raises the maximum, and the old value would
    // no longer be the end.
    const bool followingTheEnd = bar->value() >= bar->maximum();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (followingTheEnd)
        bar->setValue(bar->maximum());
}

void LogView::scrollContentsBy(int, int) {
    // The lines are painted from the scroll bars' places: nothing on the screen to move.
    viewport()->update();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // Widths in the old font say nothing about the new one; with longest_ at 0 the lines are
    // measured afresh.
    widest_ = 0;
    longest_ = 0;
    for (const QString& line : lines_)
        NoteWidth(line);
    UpdateScrollBars();
}

void LogView::mousePressEvent(QMouseEvent* event) {
    if (lines_.empty() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int line = LineAt(event->position().toPoint().y());
    if (!(event->modifiers() & Qt::ShiftModifier) || !HasSelection())
        anchor_ = line;
    end_ = line;
    viewport()->update();
}

void LogView::mouseMoveEvent(QMouseEvent* event) {
    if (lines_.empty() || !HasSelection() || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragging past the top or the bottom scrolls on, a line at a move.
    const int y = event->position().toPoint().y();
    QScrollBar* bar = verticalScrollBar();
    if (y < 0)
        bar->setValue(bar->value() - 1);
    else if (y >= viewport()->height())
        bar->setValue(bar->value() + 1);
    // Taken after the scroll and held inside the viewport, so the selection follows the lines now
    // at the edge, however far outside the mouse is.
    end_ = LineAt(std::clamp(y, 0, viewport()->height() - 1));
    viewport()->update();
}

void LogView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        CopySelection();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // Home and End move the view only, leaving the selection alone. Keys not handled here go on to
    // the base class.
    if (event->key() == Qt::Key_Home) {
        bar->setValue(bar->minimum());
        return;
    }
    if (event->key() == Qt::Key_End) {
        bar->setValue(bar->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LogView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu closes before its action runs: the action is queued to the view, and the
    // menu deletes itself once closed, so no action ever runs inside the menu's own signal.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("&Copy"));
    copy->setObjectName(QStringLiteral("actCopy"));
    copy->setShortcut(QKeySequence::Copy);
    // Settled when the menu opens. The lines may change before the action runs, so CopySelection
    // and SelectAll check again for themselves.
    copy->setEnabled(HasSelection());
    connect(copy, &QAction::triggered, this, &LogView::CopySelection, Qt::QueuedConnection);
    QAction* all = menu->addAction(QStringLiteral("Select &All"));
    all->setObjectName(QStringLiteral("actSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!lines_.empty());
    connect(all, &QAction::triggered, this, &LogView::SelectAll, Qt::QueuedConnection);
    // popup() returns at once, so no nested event loop runs here; that is why the menu is on the
    // heap and deletes itself.
    menu->popup(event->globalPos());
}
