#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/UnknownWords.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Dialogs;
class QMenu;
class QPlainTextEdit;

// Marks the words of a Say Data box that the dictionary gives nothing for with a wavy
// underline, as a spelling checker marks words, and offers a proposed spelling for a marked
// word in the box's context menu: store it, say it, or take it into the boxes to tune it. The
// marks follow typing and each new state of the dictionary file, whoever made it (the
// dictionary's notice, posted to the window's thread: no timer looks at the file).
class UnknownWordMarks : public QObject {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(const std::string& mnemonicText)> say; // plays mnemonic text
        std::function<void(const std::string& word)> setWordBox;  // the dictionary word box
    };

    // Parented to the box; "UnknownWordMarks" is its object name.
    UnknownWordMarks(QPlainTextEdit& box, DictionaryFile& dictionary, Dialogs& dialogs,
                     Actions actions);
    ~UnknownWordMarks() override;

    // The words marked now.
    [[nodiscard]] const std::vector<SayDataWord>& Marked() const { return marked_; }

    // The box's context menu for a point of its viewport: the box's own menu, and in front of it
    // the proposal's actions when the point is on a marked word. The caller owns the menu. The
    // actions are queued to the marks: they run from the event loop once the menu has closed.
    [[nodiscard]] QMenu* ContextMenuAt(QPoint point);

    // Marks the words anew from the box's text and the dictionary as they are now.
    void Update();

  private:
    void ShowContextMenu(QPoint point);
    [[nodiscard]] std::optional<SayDataWord> MarkAt(int position) const;
    void AddToDictionary(const std::string& word, const std::string& proposal);
    void EditProposal(const SayDataWord& word, const std::string& proposal);

    QPlainTextEdit& box_;
    DictionaryFile& dictionary_;
    Dialogs& dialogs_;
    Actions actions_;
    int dictionaryListener_ = -1;
    std::vector<SayDataWord> marked_;
};
