#pragma once

#include "link/LineModel.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// the port one second after the line has gone quiet.
//
// The send is paced: the chip's port takes TransmitBuffer characters ahead of the wire, so no
// more than that are ever queued (counting what the port and the system hold and a model of
// the line at the open baud rate). A "Shut Up" therefore stops a phrase within that many
// characters, and drops them first when it can. While it waits for room the link lets window
// events run, and it waits in the event loop, not by spinning.
//
// A stop or a later send never cuts a code or command in two (SendUnits.h): what the
// interrupted send was in the middle of goes out whole first.
//
// The idle second counts from when the port reports nothing queued, not from the last
// character handed over: with flow control the chip may hold up to TransmitBuffer
// characters for as long as it needs to play its buffer, and a close then would drop them.
// A line that takes nothing for NoProgressClose (a chip waiting for good, a device gone),
// during a send or after it, is closed anyway, and the port tells what it dropped.
//
// A test builds one on a pseudo-terminal with tests/link/LinkOnPty.h.
class ChipLink {
  public:
    static constexpr int TransmitBuffer = 16;
    static constexpr int IdleCloseMilliseconds = 1000;
    static constexpr std::chrono::seconds NoProgressClose{10};

    ChipLink(std::unique_ptr<SerialPort> port, Dialogs& dialogs, ChipLinkControls controls);
    ~ChipLink();
    ChipLink(const ChipLink&) = delete;
    ChipLink& operator=(const ChipLink&) = delete;

    // Writes the text to the port, one character at a time, letting window events run after
    // each code or command. isPhrase marks spoken codes (asks before 64 codes or more without flow
    // control, and allows hardware handshaking). A send still running in an outer handler first
    // finishes the code or command it is in, then ends; this text goes out after that.
    void SendToChip(const std::string& text, bool isPhrase);

    // Closes the port if it is open.
    void CloseSerialPort();

    // Drops what the send in progress still has to write, but for the rest of the code or
    // command it is in. A send lets window events run after every character, so the handler
    // calling this runs nested inside that send's own handler: the outer send finishes that
    // piece and ends. A send started afterwards goes out whole.
    void StopSending();

    // A window's "Shut Up": stops the send in progress, drops what is still queued at the
    // port (so that the stop does not wait behind the phrase it stops, which a chip holding
    // the line might never take), and sends the stop that also resets the voice controls.
    // A code or command cut by the drop is completed first.
    void ShutUp();

    // How many characters the send in progress still has to write; 0 when none is running.
    [[nodiscard]] std::size_t PendingCount() const { return PendingText.size() - sent_; }

    [[nodiscard]] bool IsPortOpen() const { return port_->IsOpen(); }
    // True from the end of a send until the idle close, while the line drains too.
    [[nodiscard]] bool IdleTimerArmed() const {
        return idleTimer_.isActive() || drainWatch_.isActive();
    }

  private:
    // Opens the port if it is closed, with the port box's port, the stored baud rate and
    // handshaking when flow control is ticked for a phrase. A failing step paints the box red
    // when markFailure is set; the steps after it still run.
    void OpenSerialPort(bool markFailure, bool isPhrase);

    // The idle timer's tick: closes the port and stops the timer until the next send.
    void Timer1_Timer();

    // After a send: waits for the line to drain, then arms the idle second.
    void StartIdleWatch();
    void WatchDrain();
    void StopIdleWatch();

    // The rest of the code or command the send in progress is in; empty between pieces.
    [[nodiscard]] std::string UnfinishedPiece() const;
    // What must follow once `dropped` of the characters last written were discarded, so that
    // the chip's stream ends on a whole piece.
    [[nodiscard]] std::string CompletionAfterDrop(int dropped) const;
    void Written(char character, bool pieceStarts);

    [[nodiscard]] int QueuedNow() const;
    // Waits, letting window events run, until `room` more characters fit in the port's
    // TransmitBuffer; false when the send cannot go on. With yieldFirst, window events run at
    // least once before it returns, even when there is room at once.
    [[nodiscard]] bool WaitForRoom(int room, bool yieldFirst);
    void WaitInEventLoop(LineModel::Clock::duration wait);
    void EndFailedSend();
    // Replaces what the send in progress still has to write; empty stops it.
    void ReplacePending(std::string text, std::size_t pieceEnd);
    void ClearPending();
    void Paint(PortBoxState state);

    std::unique_ptr<SerialPort> port_;
    Dialogs& dialogs_;
    ChipLinkControls controls_;
    // What the send in progress has to write, and how much of it is written; a later send
    // replaces it. The piece being written ends at pieceEnd_.
    std::string PendingText;
    std::size_t sent_ = 0;
    std::size_t pieceEnd_ = 0;
    // Every replacement counts here, so that a wait sees it.
    unsigned pendingChanges_ = 0;
    // The characters last written, each marked when a piece begins with it: what a drop at
    // the port may have cut.
    std::string recent_;
    std::vector<bool> recentStarts_;
    QTimer idleTimer_;
    QTimer drainWatch_;
    QTimer wake_; // ends a wait for room
    int drainQueued_ = 0;
    LineModel::Clock::time_point drainProgress_{};
    LineModel line_;
};

// The question before a long phrase without flow control.
[[nodiscard]] const std::string& LongPhraseWarning();
