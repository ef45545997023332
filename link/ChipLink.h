#pragma once

#include <string>

// The one way anything reaches the chip. Owned by the main window; every other window gets
// a reference. (The serial link work fills in the port, the idle timer and the pacing; the
// members below are what the windows use.)
class ChipLink {
  public:
    // Writes the text to the port, one character at a time, letting window events run after
    // each. isPhrase marks spoken codes (asks before 64 codes or more without flow control,
    // and allows hardware handshaking).
    void SendToChip(const std::string& text, bool isPhrase);

    // Closes the port if it is open.
    void CloseSerialPort();

    // What the send in progress still has to write; emptying it stops the send after the
    // current character, and a later send replaces it.
    std::string PendingText;
};
