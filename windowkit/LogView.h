// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>
#include <deque>
#include <vector>

// A read-only log of text lines, one below the other in the widget's font, added at the end
// and dropped from the front past a count kept. It lays out nothing: every line is one font
// line high, so adding lines costs their storing and a paint costs the lines in sight, however
// long the log grows. That keeps a view fed hundreds of lines ten times a second from holding
// up the window thread, where a text box lays out each new paragraph.
//
// Whole lines are selected with the mouse (a press, a drag, Shift and a press) or Ctrl+A, and
// copied with Ctrl+C or from the context menu, one line of text each.
class LogView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LogView(QWidget* parent = nullptr);

    // At most this many lines are kept; older ones scroll away first.
    void SetLinesKept(int count);
    // Adds the lines at the end; a text with line breaks in it becomes several lines. While the
    // view shows the last line it goes on showing the last line.
    void AppendLines(const std::vector<QString>& lines);
    void Clear();

    // The lines with a line break between them, as a text box would give its text.
    [[nodiscard]] QString Text() const;
    [[nodiscard]] int LineCount() const { return static_cast<int>(lines_.size()); }
    [[nodiscard]] QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;

    // Shown in the empty view, as a text box shows its own.
    void SetPlaceholderText(const QString& text);
    [[nodiscard]] QString PlaceholderText() const { return placeholder_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    [[nodiscard]] int LineHeight() const;
    [[nodiscard]] int LinesInSight() const;
    [[nodiscard]] int LineAt(int y) const;
    void NoteWidth(const QString& line);
    void UpdateScrollBars();
    void Keep(QString line);
    [[nodiscard]] bool HasSelection() const { return anchor_ >= 0; }
    [[nodiscard]] int SelectionFirst() const { return std::min(anchor_, end_); }
    [[nodiscard]] int SelectionLast() const { return std::max(anchor_, end_); }

    std::deque<QString> lines_;
    int kept_ = 20'000;
    // The widest line's width in pixels, for the horizontal scroll bar, and the longest line's
    // length: only a longer line is measured, since in the fixed-width face a log is shown in
    // no shorter line is wider, and most lines then need no measuring.
    int widest_ = 0;
    qsizetype longest_ = 0;
    // The selected lines, from the one first pressed to the one last reached; none: -1.
    int anchor_ = -1;
    int end_ = -1;
    QString placeholder_;
};
