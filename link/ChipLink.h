// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Dialogs.h"
#include "link/LineModel.h"
#include "serial/SerialPort.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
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

// How a send ended.
enum class SendEnd {
    AllSent,    // every character was handed to the port
    Declined,   // the long-phrase question was answered No: nothing was opened or sent
    NotOpened,  // the port could not be opened: nothing was sent
    Replaced,   // a later send took its place (after the piece it was in)
    Stopped,    // Shut Up, a stop, or its window closing (after the piece it was in)
    PortClosed, // the port was closed or failed during the send
    NoProgress, // the line took nothing for NoProgressClose; the port was closed
};

// Who hears how a send ended. The report always comes later from the event loop, never
// inside SendToChip; it goes to `context`'s thread and is dropped when `context` is gone. A
// window passes itself, so that its closing can stop the sends it started (StopSendsFrom).
struct SendReport {
    QObject* context = nullptr;
    std::function<void(SendEnd)> ended;
};

// The one way anything reaches the chip. Owned by the main window; every other window gets
// a reference. It owns the port, the texts still to be sent and the idle timer that closes
// the port one second after the line has gone quiet.
//
// A send runs from the event loop: SendToChip asks the long-phrase question, opens the port,
// hands over what fits at once and returns; the rest goes out from the link's timer as the
// line takes it, and the send's report tells when it has ended. No handler ever runs inside
// a send, so every window's handlers run one after the other.
//
// Texts sent one after another in the same turn of the event loop (one handler's sends) go
// out in order, each whole. A send started from a later event replaces what remains of the
// ones before it: the later send wins, as a click on Say It during a long phrase expects.
//
// The send is paced: the chip's port takes TransmitBuffer characters ahead of the wire, so no
// more than that are ever queued (counting what the port and the system hold and a model of
// the line at the open baud rate). A "Shut Up" therefore stops a phrase within that many
// characters, and drops them first when it can.
//
// A stop or a later send never cuts a code or command in two (SendUnits.h): what the
// interrupted send was in the middle of goes out whole first, and a piece that fits goes to
// the port in one write.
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

    // Names one send; 0 names none.
    using SendId = std::uint64_t;

    ChipLink(std::unique_ptr<SerialPort> port, Dialogs& dialogs, ChipLinkControls controls);
    ~ChipLink();
    ChipLink(const ChipLink&) = delete;
    ChipLink& operator=(const ChipLink&) = delete;

    // Sends the text to the chip. isPhrase marks spoken codes (asks before 64 codes or more
    // without flow control, and allows hardware handshaking). Returns at once, once the
    // question is answered and the port opened; `report` hears how the send ended.
    SendId SendToChip(const std::string& text, bool isPhrase, SendReport report = {});

    // Closes the port if it is open; a send still running ends (PortClosed).
    void CloseSerialPort();

    // Drops what every send still has to write, but for the rest of the code or command the
    // line is in. A send started afterwards goes out whole.
    void StopSending();

    // The same for the sends reported to `context` only: a window that closes stops its own
    // sends, not another window's.
    void StopSendsFrom(const QObject* context);

    // A window's "Shut Up": stops every send, drops what is still queued at the port (so that
    // the stop does not wait behind the phrase it stops, which a chip holding the line might
    // never take), and sends the stop that also resets the voice controls. A code or command
    // cut by the drop is completed first. `report` hears how the stop's own send ended.
    void ShutUp(SendReport report = {});

    // A send that could not open the port: the send, the port box's text it tried, and why the
    // open failed with what to do about it.
    struct NotOpened {
        SendId send = 0;
        std::string portText;
        std::string advice;
    };
    // Who hears of every such send. Told from the event loop, behind the send's own report,
    // never inside SendToChip, so the hearer may ask the user there.
    void TellNotOpened(std::function<void(const NotOpened&)> tell) {
        tellNotOpened_ = std::move(tell);
    }

    // True while any send has characters left to hand over.
    [[nodiscard]] bool Sending() const { return !sends_.empty(); }
    // True while that send has not ended.
    [[nodiscard]] bool IsSending(SendId id) const;

    // How many characters the sends still have to write; 0 when none is running.
    [[nodiscard]] std::size_t PendingCount() const;

    // A window's word on what it is about to send ("said by its proposal: yes"), for the chip
    // monitor's traffic view, which listens here; nobody hears it without a listener.
    void NoteForMonitor(const std::string& note) const {
        if (noteListener_)
            noteListener_(note);
    }
    void SetNoteListener(std::function<void(const std::string&)> listener) {
        noteListener_ = std::move(listener);
    }

    [[nodiscard]] bool IsPortOpen() const { return port_->IsOpen(); }
    // True from the end of a send until the idle close, while the line drains too.
    [[nodiscard]] bool IdleTimerArmed() const {
        return idleTimer_.isActive() || drainWatch_.isActive();
    }

  private:
    std::function<void(const std::string&)> noteListener_;

    struct Send {
        SendId id = 0;
        std::string text;
        std::size_t sent = 0;
        // Where the text must end if it is cut short: the end of the piece the line is in.
        SendEnd endAs = SendEnd::AllSent;
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void(SendEnd)> ended;
    };

    // Opens the port if it is closed, with the port box's port, the stored baud rate and
    // handshaking when flow control is ticked for a phrase. A failing step paints the box red
    // when markFailure is set; the steps after it still run.
    void OpenSerialPort(bool markFailure, bool isPhrase);

    // The idle timer's tick: closes the port and stops the timer until the next send.
    void OnIdleTimeout();

    // After the last send: waits for the line to drain, then arms the idle second.
    void StartIdleWatch();
    void WatchDrain();
    void StopIdleWatch();

    // Hands over what the line has room for now, and sets the timer for the next look.
    void Pump();
    // Whether `room` characters fit now; otherwise how long to wait before looking again, or
    // that the line has taken nothing for too long.
    enum class Room { Now, Later, NoProgress };
    [[nodiscard]] Room RoomFor(int room, LineModel::Clock::duration& wait);
    void WrittenPiece(std::string_view piece, bool pieceStarts);

    // The first send ends as its `endAs` says; the next begins a piece of its own.
    void FinishFirst();
    // Every send ends now as `how`, but for the rest of the piece the line is in.
    void CutAll(SendEnd how);
    // The same for the sends `chosen` picks (all when empty).
    void EndSends(SendEnd how, const std::function<bool(const Send&)>& chosen);
    void EndAllNow(SendEnd how);
    void Report(Send& send, SendEnd how);
    void EndFailedSend();
    void Paint(PortBoxState state);

    // The rest of the piece the first send is in; empty between pieces.
    [[nodiscard]] std::string UnfinishedPiece() const;
    // What must follow once `dropped` of the characters last written were discarded, so that
    // the chip's stream ends on a whole piece.
    [[nodiscard]] std::string CompletionAfterDrop(int dropped) const;
    [[nodiscard]] int QueuedNow() const;

    std::unique_ptr<SerialPort> port_;
    Dialogs& dialogs_;
    ChipLinkControls controls_;
    std::function<void(const NotOpened&)> tellNotOpened_;
    // The sends not yet ended, the first one on the line; its piece in progress ends at
    // pieceEnd_ (no further than its sent count between pieces).
    std::deque<Send> sends_;
    std::size_t pieceEnd_ = 0;
    SendId lastId_ = 0;
    // True from a send until the event loop next runs its posted events: sends made meanwhile
    // belong to the same handler and queue behind each other instead of replacing.
    bool sameTurn_ = false;
    bool pumping_ = false;
    // The characters last written, each marked when a piece begins with it: what a drop at
    // the port may have cut.
    std::string recent_;
    std::vector<bool> recentStarts_;
    // The wait for room: how much room is awaited, and the port's queue as last seen.
    int awaitedRoom_ = 0;
    int lastQueued_ = -1;
    LineModel::Clock::time_point progress_{};
    LineModel::Clock::duration heldWait_{};
    QObject reporter_; // receives the reports that have no context of their own
    QTimer drive_;     // the send's one timer: the next look at the line
    QTimer idleTimer_;
    QTimer drainWatch_;
    int drainQueued_ = 0;
    LineModel::Clock::time_point drainProgress_{};
    LineModel line_;
};

// The question before a long phrase without flow control.
[[nodiscard]] const std::string& LongPhraseWarning();
