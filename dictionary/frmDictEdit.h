#pragma once

#include "platform/TextBytes.h"

#include "platform/ToolWindow.h"

#include <filesystem>
#include <string>

class Dialogs;
class DictionaryFile;
class QPlainTextEdit;
class QPushButton;

// The dictionary editor: the whole dictionary file as free text, one entry per line, with
// tools to erase the entries without a value, save and sort, find, and import new words
// from a word list. The file is written only by the save steps; Done drops unsaved changes.
class frmDictEdit : public ToolWindow {
    Q_OBJECT
  public:
    // `importList` is the word list "ImportWords.txt", looked for in the current directory.
    frmDictEdit(DictionaryFile& dictionary, Dialogs& dialogs, std::filesystem::path importList,
                QWidget* parent);

  private:
    void Form_Load();
    void btnSaveChanges_Click();
    void btnEraseBlank_Click();
    void btnSort_Click();
    void btnFind_Click();
    void btnReadTerms_Click();
    void btnDone_Click();

    [[nodiscard]] bool Save();
    void ReplaceText(const std::string& bytes);
    [[nodiscard]] std::string TextAsBytes() const;

    DictionaryFile& dictionary_;
    Dialogs& dialogs_;
    std::filesystem::path importList_;
    // The box's text goes back to the file in the encoding and line-ending style it came in.
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string lineEnding_ = "\n";

    QPlainTextEdit* txtDictionary = nullptr;
    QPushButton* btnReadTerms = nullptr;
    QPushButton* btnEraseBlank = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnSort = nullptr;
    QPushButton* btnSaveChanges = nullptr;
    QPushButton* btnDone = nullptr;
};
