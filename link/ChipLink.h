#pragma once

#include "link/LineModel.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// What the port number box shows about the port: white once closed, green after an open
// that succeeded, red after one that failed.
enum class PortBoxState { White, Green, Red };

// What the link reads from and shows in the main window. Every function is called when
// needed (the baud rate at every open), so the link never holds a stale value.
struct ChipLinkControls {
    std::function<std::string()> PortText; // the port box's text
    std::function<bool()> FlowControl;     // "Use Flow Control" ticked
    std::function<std::string()> BaudRate; // the settings file's BaudRate()
    std::function<void(PortBoxState)> PaintPortBox;
    // The reason for the last failed open and what to do about it, for the port box's
    // tooltip; the empty text after an open that succeeded.
    std::function<void(const std::string&)> ShowPortAdvice;
};

// The one way anything reaches the chip. Owned by the main window; every other window gets
// a reference. It owns the port, the text still to be sent and the idle timer that closes
// the port one second after the last send.
//
// The send is paced: the chip's port takes 16 characters ahead of the wire, so no more than
// that are ever queued (counting what the port and the system hold and a model of the line
// at the open baud rate). A "Shut Up" (StopSending) therefore stops a phrase
// within 16 characters. While it waits for room the link lets window events run, and it
// waits in the event loop, not by spinning.
//
// A test builds one on a pseudo-terminal with tests/link/LinkOnPty.h.
class ChipLink {
  public:
    static constexpr int kTransmitBuffer = 16;
    static constexpr int kIdleCloseMilliseconds = 1000;

    ChipLink(std::unique_ptr<SerialPort> port, Dialogs& dialogs, ChipLinkControls controls);
    ~ChipLink();
    ChipLink(const ChipLink&) = delete;
    ChipLink& operator=(const ChipLink&) = delete;

    // Writes the text to the port, one character at a time, letting window events run after
    // each. isPhrase marks spoken codes (asks before 64 codes or more without flow control,
    // and allows hardware handshaking).
    void SendToChip(const std::string& text, bool isPhrase);

    // Closes the port if it is open.
    void CloseSerialPort();

    // Drops what the send in progress still has to write. A send lets window events run after
    // every character, so the handler calling this (a "Shut Up" button) runs nested inside
    // that send's own handler: the outer send finds nothing left and ends after the character
    // it is on. A send started afterwards goes out whole.
    void StopSending();

    // A window's "Shut Up": stops the send in progress (a write running in an outer handler
    // ends after its character) and sends the stop that also resets the voice controls.
    void ShutUp();

    // How many characters the send in progress still has to write; 0 when none is running.
    [[nodiscard]] std::size_t PendingCount() const { return PendingText.size() - pendingFrom_; }

    [[nodiscard]] bool IsPortOpen() const { return port_->IsOpen(); }
    [[nodiscard]] bool IdleTimerArmed() const { return idleTimer_.isActive(); }

    // The most characters ever counted as queued ahead of the wire, for measuring.
    [[nodiscard]] int DeepestQueue() const { return deepestQueue_; }

  private:
    // Opens the port if it is closed, with the port box's port, the stored baud rate and
    // handshaking when flow control is ticked for a phrase. A failing step paints the box red
    // when markFailure is set; the steps after it still run.
    void OpenSerialPort(bool markFailure, bool isPhrase);

    // The idle timer's tick: closes the port and stops the timer until the next send.
    void Timer1_Timer();

    [[nodiscard]] int QueuedNow() const;
    [[nodiscard]] bool WaitForRoom();
    void WaitInEventLoop(LineModel::Clock::duration wait);
    void EndFailedSend();
    // Replaces what the send in progress still has to write (empty: stops it).
    void SetPending(const std::string& text);
    [[nodiscard]] bool Pending() const { return pendingFrom_ < PendingText.size(); }
    void Paint(PortBoxState state);

    std::unique_ptr<SerialPort> port_;
    Dialogs& dialogs_;
    ChipLinkControls controls_;
    // What the send in progress still has to write, from pendingFrom_ on; a later send
    // replaces it. Every replacement counts in pendingChanges_, so that a wait sees it.
    std::string PendingText;
    std::size_t pendingFrom_ = 0;
    unsigned pendingChanges_ = 0;
    QTimer idleTimer_;
    LineModel line_;
    int deepestQueue_ = 0;
};

// The question before a long phrase without flow control.
[[nodiscard]] const std::string& LongPhraseWarning();
