// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ChipLink.h"

#include "chipfacts/InputBuffer.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "link/SendUnits.h"
#include "serial/SerialPortName.h"

#include <QMetaObject>

#include <algorithm>

namespace {

constexpr std::size_t LongPhrase = InputBufferSize;

// How many of the characters last written are remembered for a drop at the port: far more
// than the port ever holds, as the send keeps no more than TransmitBuffer ahead of the line.
constexpr std::size_t RecentKept = 256;

// A full buffer is refilled a few characters at a time.
constexpr int RefillRoom = 4;

// How often the drain after a send looks at the port's queue.
constexpr int DrainLookMilliseconds = 10;

} // namespace

const std::string& LongPhraseWarning() {
    static const std::string text = "Flow Control is currently disabled. -AND-\n"
                                    "The phrase that you are about to play is longer than " +
                                    std::to_string(InputBufferSize) +
                                    " codes.\n"
                                    "\n"
                                    "This will result in some of the codes after the " +
                                    std::to_string(InputBufferSize) +
                                    "th one to not being played.\n"
                                    "\n"
                                    "Do you still want to send it to the Quelvox.";
    return text;
}

ChipLink::ChipLink(std::unique_ptr<SerialPort> port, Dialogs& dialogs, ChipLinkControls controls)
    : port_(std::move(port)), dialogs_(dialogs), controls_(std::move(controls)) {
    // What the window leaves out reads as an empty port box, an unticked flow box and the
    // default rate.
    if (!controls_.PortText)
        controls_.PortText = [] { return std::string(); };
    if (!controls_.FlowControl)
        controls_.FlowControl = [] { return false; };
    if (!controls_.BaudRate)
        controls_.BaudRate = [] { return std::string(SettingsFile::DefaultBaudRate); };
    // Precise, so that the port never closes before the full second has passed.
    idleTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&idleTimer_, &QTimer::timeout, [this] { OnIdleTimeout(); });
    QObject::connect(&drainWatch_, &QTimer::timeout, [this] { WatchDrain(); });
    drive_.setSingleShot(true);
    drive_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&drive_, &QTimer::timeout, [this] { Pump(); });
}

ChipLink::~ChipLink() {
    // Nobody is left to hear how the sends ended.
    sends_.clear();
    drive_.stop();
    StopIdleWatch();
    port_->Close();
}

void ChipLink::Paint(PortBoxState state) {
    if (controls_.PaintPortBox)
        controls_.PaintPortBox(state);
}

ChipLink::SendId ChipLink::SendToChip(const std::string& text, bool isPhrase, SendReport report) {
    StopIdleWatch();
    Send send;
    send.id = ++lastId_;
    send.text = text;
    send.hasContext = report.context != nullptr;
    send.context = report.context;
    send.ended = std::move(report.ended);

    if (isPhrase && text.size() >= LongPhrase && !controls_.FlowControl()) {
        if (dialogs_.Ask(LongPhraseWarning(), "Notice", DialogButtons::YesNo) !=
            DialogAnswer::Yes) {
            // Nothing is opened or sent, and the idle timer stays stopped.
            Report(send, SendEnd::Declined);
            return send.id;
        }
    }

    OpenSerialPort(true, isPhrase);
    if (!port_->IsOpen()) {
        Report(send, SendEnd::NotOpened);
        if (tellNotOpened_)
            QMetaObject::invokeMethod(
                &reporter_,
                [this, notice = NotOpened{send.id, controls_.PortText(),
                                          port_->LastOpenFailureAdvice()}] {
                    if (tellNotOpened_)
                        tellNotOpened_(notice);
                },
                Qt::QueuedConnection);
        if (sends_.empty())
            StartIdleWatch();
        return send.id;
    }

    // The first send of a handler replaces what earlier handlers' sends still have to write;
    // the handler's own further sends queue behind it.
    if (!sameTurn_) {
        CutAll(SendEnd::Replaced);
        sameTurn_ = true;
        QMetaObject::invokeMethod(
            &reporter_, [this] { sameTurn_ = false; }, Qt::QueuedConnection);
    }
    // The program never reads the chip's answers; what has arrived only fills the port's
    // receive buffer.
    (void)port_->ReadAll();
    const SendId id = send.id;
    sends_.push_back(std::move(send));
    Pump();
    return id;
}

void ChipLink::Pump() {
    // A port that runs code of its own as it is written to (a test's) may start a send: that
    // one is queued or cuts these, and the loop below goes on with it.
    if (pumping_)
        return;
    pumping_ = true;
    drive_.stop();
    const bool wasSending = !sends_.empty();
    while (!sends_.empty()) {
        if (port_->Failed()) {
            EndFailedSend();
            break;
        }
        if (!port_->IsOpen()) {
            EndAllNow(SendEnd::PortClosed);
            break;
        }
        Send& first = sends_.front();
        if (first.sent >= first.text.size()) {
            FinishFirst();
            continue;
        }
        // A piece goes to the port once there is room for all of it (up to the port's
        // buffer), so that nothing between its characters can leave a gap in it that the
        // chip would read as its end.
        const bool pieceStarts = first.sent >= pieceEnd_;
        const std::size_t length =
            pieceStarts ? UnitLength(first.text, first.sent) : pieceEnd_ - first.sent;
        const int room =
            pieceStarts ? static_cast<int>(std::min<std::size_t>(length, TransmitBuffer)) : 1;
        LineModel::Clock::duration wait{};
        const Room verdict = RoomFor(room, wait);
        if (verdict == Room::NoProgress) {
            // A line that takes nothing for this long (a chip holding it for good, a device
            // gone) ends the send; the close drops what is stuck and tells so.
            EndAllNow(SendEnd::NoProgress);
            CloseSerialPort();
            break;
        }
        if (verdict == Room::Later) {
            // Whole milliseconds, rounded up so that the timer never fires early: the queue
            // holds 16 characters (8 ms at 19200 baud), so a look up to a millisecond late
            // still keeps the line busy.
            using namespace std::chrono;
            drive_.start(static_cast<int>(std::max<long long>(
                1, duration_cast<milliseconds>(wait + microseconds(999)).count())));
            break;
        }
        if (pieceStarts)
            pieceEnd_ = first.sent + length;
        // A piece that fits goes in one write, so that the sender being held up between two
        // of its characters (the system giving the processor to another program) cannot cut
        // it on the line.
        const std::size_t together =
            pieceStarts && length <= static_cast<std::size_t>(TransmitBuffer) ? length : 1;
        const std::string piece = first.text.substr(first.sent, together);
        const SendId id = first.id;
        const bool written = together > 1 ? port_->WriteTogether(piece) : port_->Write(piece[0]);
        if (!written) {
            EndFailedSend();
            break;
        }
        WrittenPiece(piece, pieceStarts);
        if (!sends_.empty() && sends_.front().id == id)
            sends_.front().sent += together;
    }
    pumping_ = false;
    if (wasSending && sends_.empty())
        StartIdleWatch();
}

ChipLink::Room ChipLink::RoomFor(int room, LineModel::Clock::duration& wait) {
    const auto now = LineModel::Clock::now();
    const int wanted = std::max(room, awaitedRoom_);
    const int modelled = line_.QueuedAt(now);
    // The model knows when the line has room; while it has none, the port need not be asked.
    // The line is taking what was written meanwhile, which counts as progress. A send that
    // has to wait waits for RefillRoom at least, so that it wakes once for a few characters
    // rather than once a character (the line is first in, first out, so the chip hears every
    // character at the same moment either way).
    if (modelled + wanted > TransmitBuffer) {
        awaitedRoom_ = std::max(wanted, RefillRoom);
        lastQueued_ = -1;
        wait = line_.FewerThanAt(TransmitBuffer - awaitedRoom_ + 1) - now;
        return Room::Later;
    }
    const int queued = std::max(modelled, port_->Queued());
    if (queued + wanted <= TransmitBuffer) {
        awaitedRoom_ = 0;
        lastQueued_ = -1;
        return Room::Now;
    }
    awaitedRoom_ = std::max(wanted, RefillRoom);
    // A queue the port reports beyond the model (the peer holding the line with flow control,
    // a legacy port with nothing behind it that never drains) is looked at again a character
    // later, and while it does not shrink, after twice as long each time, up to the time the
    // whole buffer takes on the line: the link then sleeps instead of waking a thousand times
    // a second.
    const LineModel::Clock::duration longestHeldWait = std::max<LineModel::Clock::duration>(
        line_.CharacterTime() * TransmitBuffer, std::chrono::milliseconds(10));
    const bool shrank = lastQueued_ < 0 || queued < lastQueued_;
    if (shrank) {
        progress_ = now;
        heldWait_ = line_.CharacterTime();
    } else {
        heldWait_ = std::min(heldWait_ * 2, longestHeldWait);
    }
    lastQueued_ = queued;
    if (now - progress_ >= NoProgressClose)
        return Room::NoProgress;
    wait = heldWait_;
    return Room::Later;
}

void ChipLink::WrittenPiece(std::string_view piece, bool pieceStarts) {
    for (std::size_t at = 0; at < piece.size(); ++at) {
        line_.CharacterWritten(LineModel::Clock::now());
        recent_ += piece[at];
        recentStarts_.push_back(pieceStarts && at == 0);
    }
    if (recent_.size() > 2 * RecentKept) {
        recent_.erase(0, recent_.size() - RecentKept);
        recentStarts_.erase(recentStarts_.begin(),
                            recentStarts_.end() - static_cast<std::ptrdiff_t>(RecentKept));
    }
}

void ChipLink::FinishFirst() {
    Send done = std::move(sends_.front());
    sends_.pop_front();
    pieceEnd_ = 0;
    Report(done, done.endAs);
}

void ChipLink::CutAll(SendEnd how) {
    EndSends(how, {});
}

void ChipLink::EndSends(SendEnd how, const std::function<bool(const Send&)>& chosen) {
    for (std::size_t i = 0; i < sends_.size();) {
        Send& send = sends_[i];
        if (chosen && !chosen(send)) {
            ++i;
            continue;
        }
        // The first send keeps the rest of the piece the line is in, and ends after it.
        if (i == 0 && send.sent < pieceEnd_ && pieceEnd_ <= send.text.size()) {
            send.text.resize(pieceEnd_);
            send.endAs = how;
            ++i;
            continue;
        }
        Report(send, how);
        sends_.erase(sends_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == 0)
            pieceEnd_ = 0;
    }
}

void ChipLink::EndAllNow(SendEnd how) {
    for (Send& send : sends_)
        Report(send, how);
    sends_.clear();
    pieceEnd_ = 0;
    drive_.stop();
}

void ChipLink::Report(Send& send, SendEnd how) {
    if (!send.ended || (send.hasContext && !send.context))
        return;
    QObject* target = send.hasContext ? send.context.data() : &reporter_;
    QMetaObject::invokeMethod(
        target, [ended = std::move(send.ended), how] { ended(how); }, Qt::QueuedConnection);
    send.ended = nullptr;
}

bool ChipLink::IsSending(SendId id) const {
    return std::any_of(sends_.begin(), sends_.end(),
                       [id](const Send& send) { return send.id == id; });
}

std::size_t ChipLink::PendingCount() const {
    std::size_t pending = 0;
    for (const Send& send : sends_)
        pending += send.text.size() - std::min(send.sent, send.text.size());
    return pending;
}

std::string ChipLink::UnfinishedPiece() const {
    if (sends_.empty())
        return {};
    const Send& first = sends_.front();
    if (first.sent >= pieceEnd_ || pieceEnd_ > first.text.size())
        return {};
    return first.text.substr(first.sent, pieceEnd_ - first.sent);
}

std::string ChipLink::CompletionAfterDrop(int dropped) const {
    if (dropped <= 0)
        return UnfinishedPiece();
    // The chip's stream now ends where the dropped characters began.
    const std::size_t cut =
        recent_.size() - std::min(recent_.size(), static_cast<std::size_t>(dropped));
    if (cut == 0 || recentStarts_[cut])
        return {}; // whole pieces were dropped; what the send still had of the last one too
    std::size_t end = cut + 1;
    while (end < recent_.size() && !recentStarts_[end])
        ++end;
    // The cut piece is written again from the cut on; when it is the one still being written,
    // the send's rest of it follows.
    std::string completion = recent_.substr(cut, end - cut);
    if (end == recent_.size())
        completion += UnfinishedPiece();
    return completion;
}

int ChipLink::QueuedNow() const {
    return std::max(line_.QueuedAt(LineModel::Clock::now()), port_->Queued());
}

void ChipLink::EndFailedSend() {
    EndAllNow(SendEnd::PortClosed);
    port_->Close();
    Paint(PortBoxState::Red);
}

void ChipLink::OpenSerialPort(bool markFailure, bool isPhrase) {
    if (!port_->IsOpen()) {
        const auto failed = [&] {
            if (markFailure)
                Paint(PortBoxState::Red);
        };
        const auto device = SerialDeviceName(controls_.PortText(), ThisPlatformsPortNaming());
        if (!port_->SetPort(device.value_or("")))
            failed();
        if (!port_->SetSettings(controls_.BaudRate() + ",n,8,1"))
            failed();
        const bool handshake = controls_.FlowControl() && isPhrase;
        if (!port_->SetHandshaking(handshake ? Handshaking::RtsCts : Handshaking::None))
            failed();
        if (port_->Open()) {
            line_ = LineModel(port_->BaudRate());
            if (controls_.ShowPortAdvice)
                controls_.ShowPortAdvice({});
        } else {
            failed();
            if (controls_.ShowPortAdvice)
                controls_.ShowPortAdvice(port_->LastOpenFailureAdvice());
        }
    }
    if (port_->IsOpen())
        Paint(PortBoxState::Green);
}

void ChipLink::StopSending() {
    const bool wasSending = !sends_.empty();
    CutAll(SendEnd::Stopped);
    if (wasSending && sends_.empty())
        StartIdleWatch();
}

void ChipLink::StopSendsFrom(const QObject* context) {
    if (!context)
        return;
    const bool wasSending = !sends_.empty();
    EndSends(SendEnd::Stopped, [context](const Send& send) {
        return send.hasContext && send.context.data() == context;
    });
    if (wasSending && sends_.empty())
        StartIdleWatch();
}

void ChipLink::ShutUp(SendReport report) {
    std::string completion = UnfinishedPiece();
    // A closed port opens for the discard too: another program's output (or this one's,
    // before the idle close) may still wait at a pseudo-terminal's far end, which counts as
    // nothing queued, and the stop would wait behind it.
    OpenSerialPort(false, false);
    if (port_->IsOpen()) {
        const int dropped = port_->DropQueued();
        completion = CompletionAfterDrop(dropped);
        // What was dropped never reached the chip: the record goes on from where it stopped.
        const std::size_t reached =
            recent_.size() - std::min(recent_.size(), static_cast<std::size_t>(dropped));
        recent_.resize(reached);
        recentStarts_.resize(reached);
        line_.OutputDropped(LineModel::Clock::now());
    }
    EndAllNow(SendEnd::Stopped);
    // The stop follows the completed piece, which goes out as one; nothing else of the phrase.
    if (!completion.empty()) {
        Send rest;
        rest.id = ++lastId_;
        rest.text = std::move(completion);
        pieceEnd_ = rest.text.size();
        sends_.push_back(std::move(rest));
    }
    SendToChip(StopAndResetString(), false, std::move(report));
}

void ChipLink::CloseSerialPort() {
    StopIdleWatch();
    if (!sends_.empty())
        EndAllNow(SendEnd::PortClosed);
    if (!port_->IsOpen())
        return;
    (void)port_->Close();
    Paint(PortBoxState::White);
}

void ChipLink::StartIdleWatch() {
    drainQueued_ = port_->IsOpen() ? QueuedNow() : 0;
    drainProgress_ = LineModel::Clock::now();
    if (drainQueued_ == 0) {
        idleTimer_.start(IdleCloseMilliseconds);
        return;
    }
    drainWatch_.start(DrainLookMilliseconds);
}

void ChipLink::WatchDrain() {
    const int queued = port_->IsOpen() ? QueuedNow() : 0;
    const auto now = LineModel::Clock::now();
    if (queued == 0) {
        drainWatch_.stop();
        idleTimer_.start(IdleCloseMilliseconds);
        return;
    }
    if (queued < drainQueued_)
        drainProgress_ = now;
    drainQueued_ = queued;
    // Nothing leaves: the port closes as after the idle second, dropping what is stuck.
    if (now - drainProgress_ >= NoProgressClose)
        OnIdleTimeout();
}

void ChipLink::StopIdleWatch() {
    drainWatch_.stop();
    idleTimer_.stop();
}

void ChipLink::OnIdleTimeout() {
    CloseSerialPort();
    StopIdleWatch();
}
