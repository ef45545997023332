// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/frmChipMonitor.h"
#include "chipsound/WavFile.h"
#include "files/AtomicFile.h"
#include "files/Dialogs.h"
#include "files/SettingsFile.h"
#include "speech/SpeechEngine.h"
#include "virtualchip/ChipSoundOutput.h"
#include "windowkit/ClearPlacement.h"
#include "windowkit/KeptPicture.h"
#include "windowkit/LogView.h"
#include "windowkit/TextBytes.h"
#include "windowkit/WindowControls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStaticText>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// What a window manager's frame may add around the window, the title bar above, before the
// window is first shown and its frame is known.
constexpr QMargins FrameAllowance{8, 32, 8, 8};

ScreenRect ScreenRectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

using namespace std::chrono_literals;

// The views follow the chip ten times a second: often enough to watch, rarely enough that a
// streaming phrase never waits for the window. The timer runs only while there is something
// to follow, so a monitor left open over an idle chip never wakes the program.
constexpr auto RefreshInterval = 100ms;

// The height of the strips the hidden window is painted in before it first shows.
constexpr int PreparedStripHeight = 64;

// The traffic view keeps this many lines; older ones scroll away.
constexpr std::size_t TrafficLinesKept = 20'000;

QColor AreaColour(MemoryArea area) {
    switch (area) {
    case MemoryArea::PhraseTable:
        return {170, 200, 255};
    case MemoryArea::Phrases:
        return {190, 240, 190};
    case MemoryArea::Detune:
        return {255, 200, 140};
    case MemoryArea::Unused:
        return {215, 215, 215};
    case MemoryArea::Configuration:
        return {220, 190, 250};
    case MemoryArea::Events:
        return {255, 245, 150};
    }
    return {255, 255, 255};
}

QString Hex(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

// Paints a memory cell as the table's own delegate would (its colour, its centred text), without
// going through the style for each of the 256 cells: the style's way takes most of the time of
// the window's first paint, and that paint comes when the chip first hears something.
class MemoryCellPainter : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        painter->setFont(option.font);
        // Each of the 256 texts is laid out once and kept, centred by hand: the painter's own
        // way lays out every cell's text as a paragraph, each time it paints.
        if (option.font != font_) {
            font_ = option.font;
            laidOut_.clear();
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        auto found = laidOut_.find(text);
        if (found == laidOut_.end()) {
            QStaticText layout(text);
            layout.setTextFormat(Qt::PlainText);
            layout.prepare(QTransform(), font_);
            found = laidOut_.insert(text, layout);
        }
        const QSizeF size = found->size();
        const QPointF centre = QRectF(option.rect).center();
        painter->drawStaticText(
            QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), *found);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            const QWidget* view = option.widget;
            QStyle* style = view ? view->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }

  private:
    // The texts laid out in the font last painted with: every cell has the same.
    mutable QFont font_;
    mutable QHash<QString, QStaticText> laidOut_;
};

// Lays out the lines of the box that are in sight, as its next paint would.
void LayOutLinesInSight(const QPlainTextEdit& box) {
    const QAbstractTextDocumentLayout* layout = box.document()->documentLayout();
    qreal height = 0;
    // Unwrapped, the scroll bar counts the box's lines, one to a block.
    for (QTextBlock block = box.document()->findBlockByNumber(box.verticalScrollBar()->value());
         block.isValid() && height < box.viewport()->height(); block = block.next())
        height += layout->blockBoundingRect(block).height();
}

// True when the text changed.
bool SetTextKeepingScroll(QPlainTextEdit* box, const std::string& text) {
    const QString shown = TextFromBytes(text);
    if (box->toPlainText() == shown)
        return false;
    const int scrolled = box->verticalScrollBar()->value();
    box->setPlainText(shown);
    box->verticalScrollBar()->setValue(scrolled);
    return true;
}

} // namespace

frmChipMonitor::frmChipMonitor(ChipPort& port, Dialogs& dialogs, MonitorSound sound)
    : QWidget(nullptr), port_(port), dialogs_(dialogs), soundSettings_(std::move(sound)) {
    setObjectName("frmChipMonitor");
    setWindowTitle(QStringLiteral("Quelvox Chip Monitor"));
    // Shown beside the program's windows without taking the focus from any of them.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main window ends the program even while the monitor is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1000, 760);
    soundTicked_ =
        soundSettings_.Settings.empty() ||
        SettingsFile(soundSettings_.Settings).ReadIniSetting(SoundSection, SoundKey, "1") != "0";
    refresh_.setObjectName("tmrRefresh");
    refresh_.setInterval(RefreshInterval);
    connect(&refresh_, &QTimer::timeout, this, &frmChipMonitor::OnRefreshTimeout);
    // What the program does to its side of the line shows here without a note of the chip's:
    // the line's state, and a real port's traffic.
    port_.SetLineChanged([this] { FollowSoon(); });

    // The chip's thread tells of new notes; the window takes them in its own thread.
    const auto hook = [this](VirtualChip& chip) {
        AttachSound(chip);
        chip.SetNotesArrived([this] {
            QMetaObject::invokeMethod(
                this, [this] { NotesArrived(); }, Qt::QueuedConnection);
        });
    };
    port_.SetChipMade(hook);
    if (VirtualChip* chip = port_.Chip())
        hook(*chip);
}

frmChipMonitor::~frmChipMonitor() {
    // The chip may outlive the window: it must not post to a window that is gone, nor play
    // into an output that is gone.
    sound_.reset();
    port_.SetChipMade({});
    port_.SetLineChanged({});
    port_.Tap().Watch(false);
    if (VirtualChip* chip = port_.Chip())
        chip->SetNotesArrived({});
}

bool frmChipMonitor::MakeNextControls() {
    switch (controlsMade_) {
    case 0:
        MakeTrafficControls();
        break;
    case 1:
        MakeMemoryGrid();
        break;
    case 2:
        MakePanesAndLayout();
        break;
    default:
        return false;
    }
    ++controlsMade_;
    return true;
}

void frmChipMonitor::MakeControls() {
    while (MakeNextControls()) {
    }
}

// The controls are made in three parts, in the order they are in the window, so that the
// window opening by itself makes each in a turn of the event loop of its own.
void frmChipMonitor::MakeTrafficControls() {
    sourceLabel = new QLabel(this);
    sourceLabel->setObjectName("lblSource");

    // A streaming phrase brings hundreds of lines ten times a second: a view that lays out
    // nothing takes them without holding up the program's windows.
    trafficView = new LogView(this);
    trafficView->setObjectName("txtTraffic");
    trafficView->SetLinesKept(static_cast<int>(TrafficLinesKept));
    trafficView->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    trafficView->SetPlaceholderText(
        QStringLiteral("Every code and command the chip receives appears here as it arrives, "
                       "with its chip time, and each sound again when it plays."));

    // The layout below sets the buttons' places; this size only stands until it does.
    const TwipsRect button{0, 0, 1095, 375};
    pauseButton = MakeButton(this, "btnPause", "&Pause", button,
                             "Hold the traffic view still; what comes meanwhile is shown when it "
                             "goes on.");
    clearButton = MakeButton(this, "btnClear", "&Clear", button, "Empty the traffic view.");
    saveLogButton = MakeButton(this, "btnSaveLog", "Save &Log", button,
                               "Save the traffic view as a plain text file.");
    saveWavButton =
        MakeButton(this, "btnSaveWav", "Save &WAV", button,
                   "Save what the virtual chip played since the last stop or Clear (the "
                   "last ten minutes at most) as a WAV sound file.");
    soundBox = MakeCheckBox(this, "chkSound", "&Sound", {0, 0, 1095, 375});
    soundBox->setToolTip(
        QStringLiteral("Hear the virtual chip on the PC's sound output; untick to mute it."));
    soundBox->setChecked(soundTicked_);
}

void frmChipMonitor::MakeMemoryGrid() {
    memoryGrid = new QTableWidget(16, 16, this);
    memoryGrid->setObjectName("grdMemory");
    memoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memoryGrid->setSelectionMode(QAbstractItemView::NoSelection);
    memoryGrid->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    QStringList columns;
    QStringList rows;
    for (int i = 0; i < 16; ++i) {
        columns << Hex(i, 1);
        rows << Hex(i * 16, 2);
    }
    memoryGrid->setHorizontalHeaderLabels(columns);
    memoryGrid->setVerticalHeaderLabels(rows);
    memoryGrid->setItemDelegate(new MemoryCellPainter(memoryGrid));
    memoryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    memoryGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int offset = 0; offset < ChipMemorySize; ++offset) {
        auto* cell = new QTableWidgetItem(QStringLiteral("FF"));
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setBackground(AreaColour(AreaOfOffset(offset)));
        cell->setForeground(QColor(0, 0, 0));
        cell->setToolTip(QStringLiteral("Offset %1").arg(offset));
        memoryGrid->setItem(offset / 16, offset % 16, cell);
    }
    memoryGrid->setToolTip(
        QStringLiteral("The chip's memory: blue the phrase table, green the phrases, orange the "
                       "detune byte, grey unused, purple the configuration, yellow the events."));
    KeepGridPictures();
}

void frmChipMonitor::MakePanesAndLayout() {
    decodedView = new QPlainTextEdit(this);
    decodedView->setObjectName("txtDecoded");
    decodedView->setReadOnly(true);
    decodedView->setLineWrapMode(QPlainTextEdit::NoWrap);
    decodedView->setPlaceholderText(
        QStringLiteral("The stored phrases, the detune byte, the events and the configuration, "
                       "as the chip's memory holds them."));
    stateView = new QPlainTextEdit(this);
    stateView->setObjectName("txtState");
    stateView->setReadOnly(true);
    stateView->setLineWrapMode(QPlainTextEdit::NoWrap);
    stateView->setPlaceholderText(
        QStringLiteral("What the chip plays, its voice, its input buffer, its line and its "
                       "registers."));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(saveLogButton);
    buttons->addWidget(saveWavButton);
    buttons->addStretch();
    buttons->addWidget(soundBox);

    auto* traffic = new QWidget(this);
    auto* trafficLayout = new QVBoxLayout(traffic);
    trafficLayout->setContentsMargins(0, 0, 0, 0);
    trafficLayout->addWidget(sourceLabel);
    trafficLayout->addWidget(trafficView, 1);
    trafficLayout->addLayout(buttons);

    auto* holds = new QWidget(this);
    auto* holdsLayout = new QGridLayout(holds);
    holdsLayout->setContentsMargins(0, 0, 0, 0);
    holdsLayout->addWidget(memoryGrid, 0, 0);
    holdsLayout->addWidget(decodedView, 0, 1);
    holdsLayout->addWidget(stateView, 1, 0, 1, 2);
    holdsLayout->setColumnStretch(1, 1);
    holdsLayout->setRowStretch(0, 3);
    holdsLayout->setRowStretch(1, 2);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(traffic);
    split->addWidget(holds);
    // The traffic is what the user watches most: it takes half the height at least.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    split->setSizes({380, 380});

    connect(pauseButton, &QPushButton::clicked, this, &frmChipMonitor::OnPauseClicked);
    connect(clearButton, &QPushButton::clicked, this, &frmChipMonitor::OnClearClicked);
    connect(saveLogButton, &QPushButton::clicked, this, &frmChipMonitor::OnSaveLogClicked);
    connect(saveWavButton, &QPushButton::clicked, this, &frmChipMonitor::OnSaveWavClicked);
    connect(soundBox, &QCheckBox::clicked, this, &frmChipMonitor::OnSoundBoxClicked);
}

void frmChipMonitor::FitGridToCells() {
    if (gridFitted_)
        return;
    gridFitted_ = true;
    ensurePolished();
    // Every cell holds two hexadecimal digits in a fixed-width face, so the cells' size is
    // found once; sizing them to their contents again at each change would ask all 256 for
    // their size each time one changes.
    memoryGrid->resizeColumnsToContents();
    memoryGrid->resizeRowsToContents();
    memoryGrid->setMinimumWidth(memoryGrid->verticalHeader()->sizeHint().width() +
                                memoryGrid->horizontalHeader()->length() +
                                2 * memoryGrid->frameWidth() +
                                memoryGrid->verticalScrollBar()->sizeHint().width());
}

void frmChipMonitor::KeepGridPictures() {
    // The 256 cells and their headers are most of the window's first paint, which comes when
    // the chip first hears something; they change only with the memory, so they are painted
    // from pictures made before the window shows.
    QHeaderView* headers[] = {memoryGrid->horizontalHeader(), memoryGrid->verticalHeader()};
    for (QWidget* painted :
         {memoryGrid->viewport(), headers[0]->viewport(), headers[1]->viewport()}) {
        auto* picture = new KeptPicture(painted);
        picture->DropAtChangesOf(memoryGrid);
        for (QHeaderView* header : headers)
            picture->DropAtChangesOf(header);
        gridPictures_.push_back(picture);
        // Tied to the picture, so that nothing reaches it once the grid is being destroyed.
        QAbstractItemModel* model = memoryGrid->model();
        connect(model, &QAbstractItemModel::dataChanged, picture, &KeptPicture::Drop);
        connect(model, &QAbstractItemModel::headerDataChanged, picture, &KeptPicture::Drop);
        connect(model, &QAbstractItemModel::layoutChanged, picture, &KeptPicture::Drop);
        connect(model, &QAbstractItemModel::modelReset, picture, &KeptPicture::Drop);
        connect(memoryGrid->selectionModel(), &QItemSelectionModel::currentChanged, picture,
                &KeptPicture::Drop);
        connect(memoryGrid->horizontalScrollBar(), &QScrollBar::valueChanged, picture,
                &KeptPicture::Drop);
        connect(memoryGrid->verticalScrollBar(), &QScrollBar::valueChanged, picture,
                &KeptPicture::Drop);
        for (QHeaderView* header : headers) {
            connect(header, &QHeaderView::sectionResized, picture, &KeptPicture::Drop);
            connect(header, &QHeaderView::sectionMoved, picture, &KeptPicture::Drop);
        }
    }
}

void frmChipMonitor::LayOut() {
    FitGridToCells();
    if (QLayout* top = layout())
        top->activate();
}

void frmChipMonitor::MakeGridPictures() {
    // The layouts are done first, so the pictures are made at the sizes the window shows them.
    if (QLayout* top = layout())
        top->activate();
    for (KeptPicture* picture : gridPictures_)
        picture->Make();
}

void frmChipMonitor::ShowMonitor() {
    FillToShow();
    MakeGridPictures();
    ShowFilled();
}

void frmChipMonitor::FillToShow() {
    MakeControls();
    shownOnce_ = true;
    if (isMinimized())
        showNormal();
    FitGridToCells();
    if (!isVisible())
        PlaceClear();
    // The views are filled before the window shows, so that its first paint is its only one,
    // and the panes' lines in sight are laid out, which that paint would do otherwise.
    Refresh();
    LayOutLinesInSight(*decodedView);
    LayOutLinesInSight(*stateView);
}

void frmChipMonitor::ShowFilled() {
    const bool hidden = !isVisible();
    show();
    if (hidden)
        DropRepaintsAskedByShowing();
    raise();
}

void frmChipMonitor::DropRepaintsAskedByShowing() {
    // Each control asks, as it shows, for a repaint of itself after the window's first paint;
    // but that paint is of the whole window, so the asks would paint it all a second time,
    // just when the chip first hears something. Later changes ask for their own repaints.
    QCoreApplication::removePostedEvents(this, QEvent::UpdateLater);
    for (QWidget* control : findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(control, QEvent::UpdateLater);
}

void frmChipMonitor::PrepareHidden() {
    if (isVisible())
        return;
    MakeControls();
    // The whole window is painted once and thrown away: the style's polish, every layout and
    // the fonts' glyphs are done and kept, so the first paint on the screen is a quick one. It
    // is painted a strip at a time into one small picture: a picture of the whole window would
    // hold some megabytes (and keep them, for the screen's picture to reuse) for a window that
    // may never open, where the strip's memory is a fraction of it and the screen's picture,
    // made when the window opens, takes only a millisecond or two more.
    LayOut();
    for (int top = 0; top < height(); top += PreparedStripHeight)
        PaintHiddenStrip(top);
    MakeGridPictures();
}

void frmChipMonitor::PaintHiddenStrip(int top) {
    const qreal ratio = devicePixelRatioF();
    const QSize size = QSize(width(), PreparedStripHeight) * ratio;
    if (hiddenStrip_.size() != size) {
        hiddenStrip_ = QPixmap(size);
        hiddenStrip_.setDevicePixelRatio(ratio);
    }
    render(&hiddenStrip_, QPoint(), QRegion(0, top, width(), PreparedStripHeight));
    if (top + PreparedStripHeight >= height())
        hiddenStrip_ = QPixmap();
}

void frmChipMonitor::PaintHiddenFrom(int top) {
    // Shown meanwhile (Ctrl+M), it has had its paint.
    if (isVisible()) {
        hiddenStrip_ = QPixmap();
        return;
    }
    PaintHiddenStrip(top);
    if (top + PreparedStripHeight < height())
        openingSteps_.emplace_front([this, top] { PaintHiddenFrom(top + PreparedStripHeight); });
}

void frmChipMonitor::PlaceClear() {
    if (!mainWindow_ || !mainWindow_->isVisible())
        return;
    // The window in use sent, or had Ctrl+M pressed: the modal tool window while one is open,
    // since no other window takes input then, otherwise the active one.
    QWidget* sender = QApplication::activeModalWidget();
    if (!sender)
        sender = QApplication::activeWindow();
    if (!sender || sender == this || !sender->isVisible())
        sender = mainWindow_;
    const QScreen* screen = sender->screen();
    if (!screen)
        return;
    if (size() != placedSize_)
        wantedSize_ = size();
    const QMargins frame = FrameMargins();
    const int across = frame.left() + frame.right();
    const int down = frame.top() + frame.bottom();
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    const ScreenRect place =
        PlaceClearOf({.room = ScreenRectOf(screen->availableGeometry()),
                      .sender = ScreenRectOf(sender->frameGeometry()),
                      .main = ScreenRectOf(mainWindow_->frameGeometry()),
                      .wanted = {wantedSize_.width() + across, wantedSize_.height() + down},
                      .least = {least.width() + across, least.height() + down}});
    resize(place.width - across, place.height - down);
    move(place.left, place.top);
    placedSize_ = size();
}

QMargins frmChipMonitor::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return FrameAllowance;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void frmChipMonitor::showEvent(QShowEvent* event) {
    port_.Tap().Watch(true);
    QWidget::showEvent(event);
    FollowSoon();
}

void frmChipMonitor::hideEvent(QHideEvent* event) {
    refresh_.stop();
    port_.Tap().Watch(false);
    QWidget::hideEvent(event);
}

void frmChipMonitor::NotesArrived() {
    // The first thing the virtual chip hears opens the window; after that it is the user's.
    if (shownOnce_) {
        FollowSoon();
        return;
    }
    if (opening_)
        return;
    // Each step is taken in a turn of the event loop of its own: the parts of the controls
    // not made yet, their polish and layout, the views filled, the window painted hidden a
    // strip at a time (as PrepareHidden does, so that the paint on the screen finds the glyphs
    // and the style's pieces made), the grid's pictures made, and the window shown with what
    // the views show then (the timer brings in what came since). Each is a short wait for the
    // other windows, where all together would be a long one.
    opening_ = true;
    openingSteps_.clear();
    for (int part = controlsMade_; part < ControlParts; ++part)
        openingSteps_.emplace_back([this] { (void)MakeNextControls(); });
    if (!gridFitted_)
        openingSteps_.emplace_back([this] { LayOut(); });
    openingSteps_.emplace_back([this] { FillToShow(); });
    openingSteps_.emplace_back([this] { PaintHiddenFrom(0); });
    openingSteps_.emplace_back([this] { MakeGridPictures(); });
    openingSteps_.emplace_back([this] {
        opening_ = false;
        ShowFilled();
    });
    TakeOpeningStep();
}

void frmChipMonitor::TakeOpeningStep() {
    const std::function<void()> step = std::move(openingSteps_.front());
    openingSteps_.pop_front();
    step();
    if (!openingSteps_.empty())
        QMetaObject::invokeMethod(
            this, [this] { TakeOpeningStep(); }, Qt::QueuedConnection);
}

void frmChipMonitor::FollowSoon() {
    // Started once, not again at each change: a stream of changes must not keep putting the
    // next refresh off.
    if (isVisible() && !refresh_.isActive())
        refresh_.start();
}

void frmChipMonitor::OnRefreshTimeout() {
    if (!ShowWhatChanged())
        refresh_.stop();
}

void frmChipMonitor::AppendLines(std::vector<std::string> lines) {
    if (paused_) {
        heldWhilePaused_.insert(heldWhilePaused_.end(), std::make_move_iterator(lines.begin()),
                                std::make_move_iterator(lines.end()));
        return;
    }
    std::vector<QString> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines)
        shown.push_back(TextFromBytes(line));
    trafficView->AppendLines(shown);
}

// True when there were notes.
bool frmChipMonitor::AppendTraffic(const std::vector<ChipNote>& notes, const char* source) {
    if (notes.empty())
        return false;
    std::vector<std::string> lines;
    lines.reserve(notes.size());
    for (const ChipNote& note : notes)
        lines.push_back(TrafficLine(note, source));
    AppendLines(std::move(lines));
    return true;
}

// True when anything was held.
bool frmChipMonitor::AppendHeldWhileHidden() {
    if (heldWhileHidden_.empty())
        return false;
    for (HeldWhileHidden& held : heldWhileHidden_) {
        (void)AppendTraffic(held.port, "port");
        (void)AppendTraffic(NotesOf(held.chip), "");
        AppendLines({std::move(held.program)});
    }
    heldWhileHidden_.clear();
    heldLines_ = 0;
    return true;
}

void frmChipMonitor::AddProgramNote(const std::string& note) {
    std::string line = "program  " + note;
    if (controlsMade_ < ControlParts || (!isVisible() && !opening_)) {
        // Hidden, or with its controls not all made yet, the window makes no lines; what came
        // before the note is kept with it, as many lines as the view keeps, the oldest dropped
        // first.
        VirtualChip* chip = port_.Chip();
        HeldWhileHidden& held = heldWhileHidden_.emplace_back(HeldWhileHidden{
            port_.Tap().Take(), chip ? chip->TakeTraffic() : std::vector<ChipActivity>{},
            std::move(line)});
        heldLines_ += held.port.size() + held.chip.size() + 1;
        while (heldLines_ > TrafficLinesKept) {
            HeldWhileHidden& oldest = heldWhileHidden_.front();
            std::size_t excess = heldLines_ - TrafficLinesKept;
            const auto drop = [&](auto& lines) {
                const std::size_t dropped = std::min(excess, lines.size());
                lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dropped));
                excess -= dropped;
                heldLines_ -= dropped;
            };
            drop(oldest.port);
            drop(oldest.chip);
            if (excess > 0) {
                heldWhileHidden_.pop_front();
                --heldLines_;
            }
        }
        return;
    }
    (void)ShowWhatChanged();
    AppendLines({std::move(line)});
}

void frmChipMonitor::Refresh() {
    MakeControls();
    (void)ShowWhatChanged();
}

// True when anything shown changed, or may change before the next look without a word from
// the chip (a sound plays).
bool frmChipMonitor::ShowWhatChanged() {
    bool changed = AppendHeldWhileHidden();
    changed = AppendTraffic(port_.Tap().Take(), "port") || changed;
    const QString source =
        port_.UsesVirtualChip() || !port_.IsOpen()
            ? QStringLiteral("What the virtual chip receives:")
            : QStringLiteral("What the program writes to the port (as the chip reads it):");
    if (sourceLabel->text() != source) {
        sourceLabel->setText(source);
        changed = true;
    }
    VirtualChip* chip = port_.Chip();
    if (!chip)
        return changed;
    changed = AppendTraffic(NotesOf(chip->TakeTraffic()), "") || changed;
    return ShowChip() || changed;
}

// True when the chip's views changed or a sound plays.
bool frmChipMonitor::ShowChip() {
    const ChipLook look = port_.Chip()->Look();
    // What a cell holds depends on the whole memory (a start table entry moves a phrase): all
    // tooltips follow any change.
    const bool changed = !memoryShown_ || shownMemory_ != look.Memory;
    const std::vector<std::string> words =
        changed ? MemoryCellsInWords(look.Memory) : std::vector<std::string>{};
    for (int offset = 0; changed && offset < ChipMemorySize; ++offset) {
        const auto index = static_cast<std::size_t>(offset);
        QTableWidgetItem* cell = memoryGrid->item(offset / 16, offset % 16);
        if (!memoryShown_ || shownMemory_[index] != look.Memory[index])
            cell->setText(Hex(look.Memory[index], 2));
        cell->setToolTip(
            QStringLiteral("Offset %1: %2").arg(offset).arg(TextFromBytes(words[index])));
    }
    if (changed)
        SetTextKeepingScroll(decodedView, DecodedMemoryText(look.Memory));
    shownMemory_ = look.Memory;
    memoryShown_ = true;
    std::string state = ChipStateText(look);
    // Without a device (or with sound off for the run) the chip plays in silence, and without
    // the speech engine its speech is silence (once the engine was tried, by the first speech
    // made): said so, under what it plays.
    std::string silence;
    if (sound_ && sound_->ServerGone())
        silence += "\nno sound output: the sound server went away";
    else if (!sound_ || !sound_->Available())
        silence += "\nno sound output";
    else if (const std::string output = sound_->OutputName(); !output.empty())
        silence += "\nsound: " + output;
    if (const std::string failure = SpeechEngine::Shared().KnownStartFailure();
        sound_ && sound_->SoundOn() && !failure.empty())
        silence += "\nno speech: " + failure;
    // A memory file of the wrong size is said too, until the first memory write replaces it.
    if (const std::optional<std::string> reason = port_.ChipMemoryFreshStartReason())
        silence += "\n" + *reason;
    state.insert(std::min(state.find('\n'), state.size()), silence);
    // Another chip owns the data folder's memory: this one's writes are not kept.
    if (const std::optional<std::string> inUse = port_.ChipMemoryInUse())
        state += "\n" + *inUse + "; this chip runs on a copy it does not save";
    const bool stateChanged = SetTextKeepingScroll(stateView, state);
    return changed || stateChanged || look.Sounding;
}

void frmChipMonitor::OnPauseClicked() {
    paused_ = !paused_;
    pauseButton->setText(paused_ ? QStringLiteral("&Go On") : QStringLiteral("&Pause"));
    if (paused_)
        return;
    std::vector<QString> lines;
    lines.reserve(heldWhilePaused_.size());
    for (const std::string& line : heldWhilePaused_)
        lines.push_back(TextFromBytes(line));
    trafficView->AppendLines(lines);
    heldWhilePaused_.clear();
}

void frmChipMonitor::OnClearClicked() {
    trafficView->Clear();
    heldWhilePaused_.clear();
    if (sound_)
        sound_->ClearRecording();
}

void frmChipMonitor::AttachSound(VirtualChip& chip) {
    sound_ = std::make_unique<ChipSoundOutput>(chip, soundSettings_.SoundOn);
    sound_->SetMuted(!soundTicked_);
}

void frmChipMonitor::OnSoundBoxClicked() {
    soundTicked_ = soundBox->isChecked();
    if (sound_)
        sound_->SetMuted(!soundBox->isChecked());
    if (soundSettings_.Settings.empty())
        return;
    SettingsFile settings(soundSettings_.Settings);
    settings.WriteIniSetting(SoundSection, SoundKey, soundBox->isChecked() ? "1" : "0");
    TellSettingsNotSaved(settings, dialogs_);
}

void frmChipMonitor::OnSaveWavClicked() {
    const PcmSamples played = sound_ ? sound_->Recording() : PcmSamples{};
    const std::string file =
        dialogs_.SaveFileName("Save WAV", "QuelvoxChip.wav", "WAV files (*.wav);;All files (*)");
    if (file.empty())
        return;
    if (!WriteFileAtomically(file, WavBytes(played)))
        (void)dialogs_.Ask("The sound could not be saved to " + file + ".", "Tellomat",
                           DialogButtons::OK);
}

std::string frmChipMonitor::TrafficText() const {
    if (controlsMade_ == 0)
        return {};
    std::string text = BytesFromText(trafficView->Text());
    if (!text.empty())
        text += '\n';
    return text;
}

void frmChipMonitor::OnSaveLogClicked() {
    const std::string file = dialogs_.SaveFileName("Save Log", "QuelvoxChip.log",
                                                   "Text files (*.log *.txt);;All files (*)");
    if (file.empty())
        return;
    if (!WriteFileAtomically(file, TrafficText()))
        (void)dialogs_.Ask("The log could not be saved to " + file + ".", "Tellomat",
                           DialogButtons::OK);
}
