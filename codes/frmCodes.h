#pragma once

#include "platform/ToolWindow.h"

struct RunState;
class QPlainTextEdit;
class QPushButton;

// The code listing window: shows the code list text that the phrase editor left in
// QuelvoxCodes, lets the user edit it, and copies it to the clipboard.
class frmCodes : public ToolWindow {
    Q_OBJECT
  public:
    frmCodes(const RunState& state, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Form_Load(const RunState& state);
    void Form_Resize();
    void btnCopy_Click();
    void btnDone_Click();

    QPlainTextEdit* txtCodes;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnDone = nullptr;
};
