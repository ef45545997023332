#pragma once

#include <QObject>

class QMenu;
class QPlainTextEdit;

// Adds "Propose for Blank Entries" to the dictionary editor's text box's own context menu: it
// gives every entry with a blank value its proposed Say Data, in the box only, so nothing
// reaches the file before the user saves. Entries with a value stay as they are.
class BlankEntryMenu : public QObject {
    Q_OBJECT
  public:
    // Parented to the box; "BlankEntryMenu" is its object name.
    explicit BlankEntryMenu(QPlainTextEdit& box);

    // The box's own menu with the action after it. The caller owns the menu.
    [[nodiscard]] QMenu* ContextMenuAt(QPoint point);

    // Fills the blank entries; one step for Undo.
    void ProposeForBlankEntries();

  private:
    QPlainTextEdit& box_;
};
