#include "link/ChipLink.h"

#include "link/ScpStrings.h"
#include "link/SendUnits.h"
#include "platform/SerialPortName.h"
#include "platform/SettingsFile.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace {

constexpr std::size_t LongPhrase = 64;

// How many of the characters last written are remembered for a drop at the port: far more
// than the port ever holds, as the send keeps no more than TransmitBuffer ahead of the line.
constexpr std::size_t RecentKept = 256;

// A full buffer is refilled a few characters at a time: a send that has to wait sleeps until
// this many fit, so it wakes once for them rather than once a character, while the line
// still has the rest of the buffer to carry (the line is first in, first out, so the chip
// hears every character at the same moment either way).
constexpr int RefillRoom = 4;

// How often the drain after a send looks at the port's queue.
constexpr int DrainLookMilliseconds = 10;

} // namespace

const std::string& LongPhraseWarning() {
    static const std::string text =
        "Flow Control is currently disabled. -AND-\n"
        "The phrase that you are about to play is longer than 64 codes.\n"
        "\n"
        "This will result in some of the codes after the 64th one to not being played.\n"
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
    QObject::connect(&idleTimer_, &QTimer::timeout, [this] { Timer1_Timer(); });
    QObject::connect(&drainWatch_, &QTimer::timeout, [this] { WatchDrain(); });
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

ChipLink::~ChipLink() {
    StopIdleWatch();
    port_->Close();
}

void ChipLink::Paint(PortBoxState state) {
    if (controls_.PaintPortBox)
        controls_.PaintPortBox(state);
}

void ChipLink::SendToChip(const std::string& text, bool isPhrase) {
    StopIdleWatch();

    if (isPhrase && text.size() >= LongPhrase && !controls_.FlowControl()) {
        if (dialogs_.Ask(LongPhraseWarning(), "Notice", DialogButtons::YesNo) != DialogAnswer::Yes)
            return;
    }

    OpenSerialPort(true, isPhrase);

    if (port_->IsOpen()) {
        // A send running in an outer handler may be in the middle of a piece: its rest goes
        // first, so that this text starts on a piece of its own.
        const std::string rest = UnfinishedPiece();
        ReplacePending(rest + text, rest.size());
        // The program never reads the chip's answers; what has arrived only fills the port's
        // receive buffer.
        (void)port_->ReadAll();
        // PendingText is read afresh after every yield: a send started meanwhile has replaced
        // it, a "Shut Up" has cut it short.
        bool yieldDue = false;
        while (sent_ < PendingText.size()) {
            // A piece goes to the port whole, once there is room for it, and window events
            // run between pieces: a handler that ran in the middle of one (a window being
            // built) would leave a gap in a command that the chip reads as the end of it.
            const bool pieceStarts = sent_ >= pieceEnd_;
            const std::size_t left =
                pieceStarts ? UnitLength(PendingText, sent_) : pieceEnd_ - sent_;
            if (pieceStarts || QueuedNow() >= TransmitBuffer) {
                const int room = static_cast<int>(std::min<std::size_t>(left, TransmitBuffer));
                const bool yieldFirst = pieceStarts && yieldDue;
                yieldDue = false;
                if (!WaitForRoom(pieceStarts ? room : 1, yieldFirst) || sent_ >= PendingText.size())
                    break;
                // A handler that ran meanwhile may have left the rest of a piece to finish.
                if (pieceStarts && sent_ < pieceEnd_)
                    continue;
            }
            if (pieceStarts) {
                pieceEnd_ = sent_ + UnitLength(PendingText, sent_);
                // The room for the whole piece is there: it goes to the port in one write, so
                // that the sender being held up between two of its characters (the system
                // giving the processor to another program) cannot cut it on the line.
                const std::size_t together = pieceEnd_ - sent_;
                if (together > 1 && together <= static_cast<std::size_t>(TransmitBuffer)) {
                    const std::string_view piece(PendingText.data() + sent_, together);
                    if (!port_->WriteTogether(piece)) {
                        EndFailedSend();
                        break;
                    }
                    for (std::size_t at = 0; at < together; ++at)
                        Written(piece[at], at == 0);
                    sent_ = pieceEnd_;
                    yieldDue = true;
                    continue;
                }
            }
            const char character = PendingText[sent_];
            if (!port_->Write(character)) {
                EndFailedSend();
                break;
            }
            Written(character, pieceStarts);
            ++sent_;
            yieldDue = sent_ >= pieceEnd_;
        }
        // The events after the last piece.
        if (yieldDue)
            QCoreApplication::processEvents();
        // The last characters leave in the event loop; a failure there ends this send too.
        if (port_->Failed())
            EndFailedSend();
    }

    StartIdleWatch();
}

void ChipLink::Written(char character, bool pieceStarts) {
    line_.CharacterWritten(LineModel::Clock::now());
    recent_ += character;
    recentStarts_.push_back(pieceStarts);
    if (recent_.size() > 2 * RecentKept) {
        recent_.erase(0, recent_.size() - RecentKept);
        recentStarts_.erase(recentStarts_.begin(),
                            recentStarts_.end() - static_cast<std::ptrdiff_t>(RecentKept));
    }
}

std::string ChipLink::UnfinishedPiece() const {
    if (sent_ >= pieceEnd_ || pieceEnd_ > PendingText.size())
        return {};
    return PendingText.substr(sent_, pieceEnd_ - sent_);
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

void ChipLink::ReplacePending(std::string text, std::size_t pieceEnd) {
    PendingText = std::move(text);
    sent_ = 0;
    pieceEnd_ = pieceEnd;
    ++pendingChanges_;
}

void ChipLink::ClearPending() {
    ReplacePending({}, 0);
}

int ChipLink::QueuedNow() const {
    return std::max(line_.QueuedAt(LineModel::Clock::now()), port_->Queued());
}

bool ChipLink::WaitForRoom(int room, bool yieldFirst) {
    int lastQueued = -1;
    auto progress = LineModel::Clock::now();
    LineModel::Clock::duration heldWait = line_.CharacterTime();
    const LineModel::Clock::duration longestHeldWait = std::max<LineModel::Clock::duration>(
        line_.CharacterTime() * TransmitBuffer, std::chrono::milliseconds(10));
    // Every wait below lets window events run; the yield between pieces is then that wait.
    bool yielded = !yieldFirst;
    for (;;) {
        if (port_->Failed()) {
            EndFailedSend();
            return false;
        }
        if (!port_->IsOpen()) {
            // Closed by a handler that ran meanwhile (the port box left, the window closed):
            // the rest of the text has nowhere to go.
            ClearPending();
            return false;
        }
        if (sent_ >= PendingText.size())
            return true;
        const auto now = LineModel::Clock::now();
        const int modelled = line_.QueuedAt(now);
        // The model knows when the line has room; while it has none, the port need not be
        // asked. The line is taking what was written meanwhile, which counts as progress.
        // A send that has to wait waits for RefillRoom at least.
        if (modelled + room > TransmitBuffer) {
            room = std::max(room, RefillRoom);
            lastQueued = -1;
            heldWait = line_.CharacterTime();
            WaitInEventLoop(line_.FewerThanAt(TransmitBuffer - room + 1) - now);
            yielded = true;
            continue;
        }
        const int queued = std::max(modelled, port_->Queued());
        if (queued + room <= TransmitBuffer) {
            if (yielded)
                return true;
            QCoreApplication::processEvents();
            yielded = true;
            continue;
        }
        room = std::max(room, RefillRoom);
        const bool shrank = lastQueued < 0 || queued < lastQueued;
        if (shrank)
            progress = now;
        lastQueued = queued;
        // A line that takes nothing for this long (a chip holding it for good, a device gone)
        // ends the send; the close drops what is stuck and tells so.
        if (now - progress >= NoProgressClose) {
            ClearPending();
            CloseSerialPort();
            return false;
        }
        // A queue the port reports beyond the model (the peer holding the line with flow
        // control, a legacy port with nothing behind it that never drains) is looked at again
        // a character later, and while it does not shrink, after twice as long each time, up
        // to the time the whole buffer takes on the line: the link then sleeps instead of
        // waking a thousand times a second.
        heldWait = shrank ? line_.CharacterTime() : std::min(heldWait * 2, longestHeldWait);
        WaitInEventLoop(heldWait);
        yielded = true;
    }
}

void ChipLink::WaitInEventLoop(LineModel::Clock::duration wait) {
    using namespace std::chrono;
    const auto deadline = LineModel::Clock::now() + wait;
    const auto startWake = [&] {
        // Whole milliseconds, rounded up so that the timer never fires before the deadline:
        // the queue holds 16 characters (8 ms at 19200 baud), so waking up to a millisecond
        // late still keeps the line busy.
        const auto left = deadline - LineModel::Clock::now();
        wake_.start(static_cast<int>(
            std::max<long long>(1, duration_cast<milliseconds>(left + microseconds(999)).count())));
    };
    // Sleeps in the event loop until the time is up or any window event comes; the events
    // run. A handler that stopped or replaced the send ends the wait at once. One timer
    // serves every wait: each sets it for itself and stops it when it ends, so a wait nested
    // in a handler of this one leaves it stopped, and this one sets it again.
    startWake();
    const unsigned changes = pendingChanges_;
    for (;;) {
        if (deadline <= LineModel::Clock::now() || changes != pendingChanges_) {
            wake_.stop();
            return;
        }
        if (!wake_.isActive())
            startWake();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void ChipLink::EndFailedSend() {
    ClearPending();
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
    // What the send in progress has left of its piece is all it still writes.
    std::string rest = UnfinishedPiece();
    const std::size_t end = rest.size();
    ReplacePending(std::move(rest), end);
}

void ChipLink::ShutUp() {
    std::string completion = UnfinishedPiece();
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
    // The stop follows the completed piece; nothing else of the phrase.
    const std::size_t end = completion.size();
    ReplacePending(std::move(completion), end);
    SendToChip(StopAndResetString(), false);
}

void ChipLink::CloseSerialPort() {
    StopIdleWatch();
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
        Timer1_Timer();
}

void ChipLink::StopIdleWatch() {
    drainWatch_.stop();
    idleTimer_.stop();
}

void ChipLink::Timer1_Timer() {
    CloseSerialPort();
    StopIdleWatch();
}
