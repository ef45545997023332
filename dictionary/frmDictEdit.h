// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include "windowkit/ToolWindow.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Dialogs;
class DictionaryFile;
class QPlainTextEdit;
class QPushButton;

// The dictionary editor: the whole dictionary file as free text, one entry per line, with
// tools to erase the entries without a value, save and sort, find, and import new words
// from a word list. The file is written only by the save steps. Closing it with unsaved
// changes (Done, Escape, the close box) asks whether to save them; when the program is ended
// by a signal it keeps them in "Tellomat.Dic.unsaved" beside the dictionary instead (or in
// "Tellomat.Dic.unsaved.2" and on, when an earlier one is still there). A save over a file
// that another program (another copy of this one, say) changed since this editor loaded or
// saved it asks first; the user may keep this text in the same place and take the file's.
class frmDictEdit : public ToolWindow {
    Q_OBJECT
  public:
    // `importList` is the word list "ImportWords.txt", looked for in the current directory.
    frmDictEdit(DictionaryFile& dictionary, Dialogs& dialogs, std::filesystem::path importList,
                QWidget* parent);

    // Where the text of an editor with unsaved changes is kept when the program is ended by
    // a signal: beside the dictionary, never over it nor over an earlier such file:
    // "Tellomat.Dic.unsaved", then "Tellomat.Dic.unsaved.2", "Tellomat.Dic.unsaved.3", ...
    [[nodiscard]] static std::filesystem::path
    UnsavedTextFile(const std::filesystem::path& dictionary, int number = 1);
    // Those that are there now, in the order they were made.
    [[nodiscard]] static std::vector<std::filesystem::path>
    UnsavedTextFiles(const std::filesystem::path& dictionary);
    static constexpr int MostUnsavedTextFiles = 100;

  protected:
    // Every way of closing (Done, Escape, the close box) comes here.
    void done(int result) override;
    bool event(QEvent* event) override;

  private:
    void OnOpening();
    void OnSaveChangesClicked();
    void OnEraseBlankClicked();
    void OnSortClicked();
    void OnFindClicked();
    void OnReadTermsClicked();
    void OnDoneClicked();

    void LoadFile();
    // How a save step ended: the text is in the file; the file was changed elsewhere and the
    // user had the text kept beside it and the file's own text loaded; nothing was written.
    enum class SaveEnd { Written, KeptAndReloaded, NotWritten };
    [[nodiscard]] SaveEnd Save();
    [[nodiscard]] bool ChangedOnDisk() const;
    [[nodiscard]] bool HasUnsavedChanges() const;
    [[nodiscard]] bool MayClose();
    void KeepUnsavedText();
    // Writes the text to the first free unsaved-text name beside the dictionary; the name it
    // took, or nothing (with `failure` saying why).
    [[nodiscard]] std::optional<std::filesystem::path> KeepTextBeside(const std::string& text,
                                                                      std::string& failure) const;
    [[nodiscard]] bool KeepTextAndReload();
    // True when the box gives the bytes back as they are until the user edits.
    bool ReplaceText(const std::string& bytes);
    [[nodiscard]] std::string TextAsBytes() const;

    DictionaryFile& dictionary_;
    Dialogs& dialogs_;
    std::filesystem::path importList_;
    // The box's text goes back to the file in the encoding and line-ending style it came in.
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string lineEnding_ = "\n";
    // The box's text as the file last had it: loaded or saved.
    std::string savedText_;
    // The file's bytes as this editor last loaded or saved them; nothing when it was missing.
    // A save compares them with the file, so that it never silently replaces what another
    // program wrote in the meantime.
    std::optional<std::string> fileAsKnown_;
    bool programEnding_ = false;
    // The file was there but could not be read: the box does not hold it, so no save may
    // replace it.
    bool unreadable_ = false;

    QPlainTextEdit* dictionaryBox = nullptr;
    QPushButton* readTermsButton = nullptr;
    QPushButton* eraseBlankButton = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* sortButton = nullptr;
    QPushButton* saveChangesButton = nullptr;
    QPushButton* doneButton = nullptr;
};
