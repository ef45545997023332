// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/BusyCursor.h"

#include <QObject>
#include <QTextBlock>
#include <QTimer>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QMenu;
class QPlainTextEdit;

// Adds "Propose for Blank Entries" to the dictionary editor's text box's own context menu: it
// gives every entry with a blank value its proposed Say Data, in the box only, so nothing
// reaches the file before the user saves. Entries with a value stay as they are.
//
// Each proposal asks the speech engine, and hundreds of blank entries take seconds, so the
// proposals are made in short steps from the event loop, the window working between them.
// For the whole run the pointer is busy and the box read-only; the proposals go into the box
// together at the end, as one step for Undo. Text changed meanwhile by another hand (Save &
// Sort, Import New Words) starts the run over on the new text, so that no proposal lands on
// a line it was not made for. Closing the editor calls the run off.
class BlankEntryMenu : public QObject {
    Q_OBJECT
  public:
    // Parented to the box; "BlankEntryMenu" is its object name.
    explicit BlankEntryMenu(QPlainTextEdit& box);

    // The box's own menu with the action after it. The caller owns the menu. The action is
    // queued: it starts once the menu has closed.
    [[nodiscard]] QMenu* ContextMenuAt(QPoint point);

    // Starts filling the blank entries; nothing while a run is on.
    void ProposeForBlankEntries();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A blank entry's line and the value it gets.
    struct Fill {
        int blockNumber;
        std::string proposal;
    };
    struct Run {
        bool wasReadOnly;
        QTextBlock next;          // the line to look at next, while the text is unchanged
        bool textChanged = false; // by another hand since the run last looked
        std::vector<Fill> fills;  // for the lines before `next`
        BusyCursor busy;
    };

    void Step();
    void Finish();
    void CallOff();
    [[nodiscard]] std::optional<std::string> ProposalFor(const QString& line);

    QPlainTextEdit& box_;
    QTimer steps_;
    std::optional<Run> run_;
    // The proposals made in this run, by line: a run started over asks the engine only for
    // lines it has not seen.
    std::unordered_map<std::string, std::optional<std::string>> proposals_;
};
