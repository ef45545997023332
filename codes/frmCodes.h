// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/ToolWindow.h"

#include <string>

class QPlainTextEdit;
class QPushButton;

// The code listing window: shows a code list text (the phrase editor's QuelvoxCodes), lets
// the user edit it, and copies it to the clipboard. The text handed in is not changed.
class frmCodes : public ToolWindow {
    Q_OBJECT
  public:
    frmCodes(const std::string& codeListText, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowCodeList(const std::string& codeListText);
    void PlaceControls();
    void OnCopyClicked();
    void OnDoneClicked();

    QPlainTextEdit* codesBox = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* doneButton = nullptr;
};
