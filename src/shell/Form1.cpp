#include "shell/Form1.h"

#include "platform/qt/QtText.h"
#include "shell/ResizeRule.h"
#include "shell/TrayTip.h"
#include "shell/layout/Form1Rows.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

// The icon is compiled into this static library; its resources need a call to be linked in.
static void initResources() {
    Q_INIT_RESOURCE(lullmark);
}

namespace lullmark {
namespace {

// A check box's value as the program stores it: 0 clear, 1 ticked, 2 grayed.
int checkValueOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

QLatin1String nameOf(std::string_view name) {
    return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

Form1::Form1(Form1Services services, std::function<bool()> notificationAreaAvailable,
             QWidget* parent)
    : QMainWindow(parent)
    , handlers_(std::move(services), *this, warnings_)
    , notificationAreaAvailable_(std::move(notificationAreaAvailable))
    , model_(handlers_.schedule())
    , TimerData(this)
    , TimerWarn(this)
    // A clock set forward or back is served at once, in the minute it lands in.
    , clockSet_([this] { handlers_.TimerData_Timer(); }) {
    // A large schedule is read and put in order on a thread of its own while the window makes
    // its controls; the start-up takes it then.
    handlers_.readScheduleAhead();
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQt(windowCaption()));
    QIcon icon;
    icon.addFile(QStringLiteral(":/lullmark/computer-32.xpm"));
    icon.addFile(QStringLiteral(":/lullmark/computer-16.xpm"));
    setWindowIcon(icon);
    twips_ = buildForm1Layout(*this, model_);
    FrameMenu = control<QGroupBox>("FrameMenu");
    FrameWhen = control<QGroupBox>("FrameWhen");
    FrameNow = control<QGroupBox>("FrameNow");
    List1 = control<QListView>("List1");
    designSize_ = size();
    fitIntoScreen();
    connectHandlers();

    TimerData.setObjectName(QStringLiteral("TimerData"));
    // A coarse timer may stretch the interval; every minute must still hold a tick.
    TimerData.setTimerType(Qt::PreciseTimer);
    TimerData.setInterval(TickIntervalMs);
    connect(&TimerData, &QTimer::timeout, this, [this] { handlers_.TimerData_Timer(); });
    TimerData.start();
    TimerWarn.setObjectName(QStringLiteral("TimerWarn"));
    TimerWarn.setInterval(WarningCheckIntervalMs);
    connect(&TimerWarn, &QTimer::timeout, this, [this] { handlers_.TimerWarn_Timer(); });
    TimerWarn.start();
}

template <typename T> T* Form1::control(std::string_view name) const {
    return findChild<T*>(nameOf(name));
}

void Form1::connectHandlers() {
    for (const auto& [name, handler] : Form1Handlers::ControlHandlers) {
        const auto run = [this, handler = handler] { (handlers_.*handler)(); };
        if (auto* button = control<QPushButton>(name)) {
            connect(button, &QPushButton::clicked, this, run);
        } else if (auto* box = control<QCheckBox>(name)) {
            // A click on a grayed box ticks it.
            connect(box, &QCheckBox::clicked, this, [box, run] {
                box->setTristate(false);
                run();
            });
        } else {
            connect(control<QAction>(name), &QAction::triggered, this, run);
        }
    }

    // A removed line takes no other line's selection with it: a second "Remove It" must not
    // remove a line nobody chose.
    connect(&model_, &QAbstractItemModel::rowsRemoved, List1->selectionModel(),
            &QItemSelectionModel::clear);
}

int Form1::checkValue(std::string_view box) const {
    return checkValueOf(control<QCheckBox>(box));
}

void Form1::setCheckValue(std::string_view box, int value) {
    auto* check = control<QCheckBox>(box);
    check->setTristate(value == 2);
    check->setCheckState(value == 1   ? Qt::Checked
                         : value == 2 ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

bool Form1::isOptionChosen(std::string_view option) const {
    return control<QRadioButton>(option)->isChecked();
}

std::string Form1::text(std::string_view box) const {
    return fromQt(control<QComboBox>(box)->currentText());
}

void Form1::setText(std::string_view control, const std::string& text) {
    if (auto* box = this->control<QComboBox>(control)) {
        box->setEditText(toQt(text));
        return;
    }
    this->control<QLabel>(control)->setText(toQt(text));
}

// The first item added would otherwise become the box's choice and its text.
void Form1::appendChoice(std::string_view box, const std::string& choice) {
    auto* combo = control<QComboBox>(box);
    const QString shown = combo->currentText();
    const int chosen = combo->currentIndex();
    combo->addItem(toQt(choice));
    combo->setCurrentIndex(chosen);
    combo->setEditText(shown);
}

bool Form1::isMenuChecked(std::string_view item) const {
    return control<QAction>(item)->isChecked();
}

void Form1::setMenuChecked(std::string_view item, bool checked) {
    control<QAction>(item)->setChecked(checked);
}

std::optional<int> Form1::selectedScheduleRow() const {
    std::optional<int> selected;
    for (const QModelIndex& row : List1->selectionModel()->selectedRows()) {
        if (!selected || row.row() < *selected) {
            selected = row.row();
        }
    }
    return selected;
}

PanelTops Form1::panelTops() const {
    return {twips_.toTwips(FrameMenu->y()), twips_.toTwips(FrameWhen->y()),
            twips_.toTwips(FrameNow->y())};
}

void Form1::movePanels(const PanelTops& tops) {
    FrameMenu->move(FrameMenu->x(), twips_.toPixels(tops.frameMenu));
    FrameWhen->move(FrameWhen->x(), twips_.toPixels(tops.frameWhen));
    FrameNow->move(FrameNow->x(), twips_.toPixels(tops.frameNow));
    holdTheWholeDesign(tops.frameWhen);
}

// Without a notification area an icon could never bring the window back: it goes to the task
// bar instead, as a minimize from the title bar does.
void Form1::Minmizeapplication() {
    if (!notificationAreaAvailable_()) {
        showMinimized();
        return;
    }
    // Asked of the display: Qt's own record may miss a move that the window manager made. A
    // window that starts in the tray has had no place yet.
    placeBeforeTray_ = isVisible() ? std::optional(mapToGlobal(QPoint(0, 0))) : std::nullopt;
    hide();
    hiddenToTray_ = true;
    AddIconTray();
}

void Form1::AddIconTray() {
    if (!tray_) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setObjectName(QStringLiteral("TrayIcon"));
        tray_->setToolTip(toQt(trayTip()));
        connect(tray_, &QSystemTrayIcon::activated, this, &Form1::Form_TrayActivated);
    }
    tray_->show();
}

// A press of the left or the right button brings the window back; the icon stays.
void Form1::Form_TrayActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::Context) {
        return;
    }
    bringBack();
}

// A window manager may refuse to map an iconic window again on the program's word; a withdrawn
// window always comes back in the normal state.
void Form1::bringBack() {
    if (isMinimized()) {
        hide();
    }
    // A window manager places a window mapped again as a new one; it returns where it was.
    if (hiddenToTray_ && placeBeforeTray_) {
        windowHandle()->setPosition(*placeBeforeTray_);
    }
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    hiddenToTray_ = false;
    raise();
    activateWindow();
}

// Desktops draw the title bar and frame as they like, or not at all (no window manager, Wayland,
// a larger scale), so the rule counts them as its own allowance: the side panels then end the
// design's margin above the bottom of the client area on every desktop.
void Form1::Form_Resize() {
    const PanelHeights heights = resizeRuleForClient(twips_.toTwips(centralWidget()->height()),
                                                     twips_.toTwips(FrameWhen->y()));
    if (heights.frameWhen) {
        FrameWhen->resize(FrameWhen->width(), twips_.toPixels(*heights.frameWhen));
    }
    if (heights.list1) {
        List1->resize(List1->width(), twips_.toPixels(*heights.list1));
    }
    if (heights.frameNow) {
        FrameNow->resize(FrameNow->width(), twips_.toPixels(*heights.frameNow));
    }
}

// The room the window has on its screen, its frame aside: the frame the window manager drew once
// the window was shown, and before that one with the style's title bar.
QSize Form1::roomOnScreen() const {
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        frame = QMargins(edge, style()->pixelMetric(QStyle::PM_TitleBarHeight) + edge, edge, edge);
    }
    return screen()->availableGeometry().size().shrunkBy(frame);
}

// Where the design does not fit the screen, the window opens as large as fits; the resize rule
// then takes the lines from the list first.
void Form1::fitIntoScreen() {
    holdTheWholeDesign(frameWhenTop_);
    const QSize room = roomOnScreen();
    const QSize fitting = size().expandedTo(designSize_).boundedTo(room);
    resize(fitting);
    if (!framed_) {
        return; // the window manager places it
    }
    // The place the window manager chose, moved just as far as needed to lie whole on the screen.
    const QRect area = screen()->availableGeometry();
    const QSize frame = fitting + (area.size() - room);
    move(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
         std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
}

// The client area never gets smaller than the whole design with the panels where they stand (a
// window that is smaller grows to it), nor than the screen leaves it.
void Form1::holdTheWholeDesign(int frameWhenTop) {
    frameWhenTop_ = frameWhenTop;
    const QSize room = roomOnScreen() - QSize(0, menuBar()->sizeHint().height());
    centralWidget()->setMinimumSize(QSize(twips_.toPixels(layout::ClientWidth),
                                          twips_.toPixels(smallestClientHeight(frameWhenTop)))
                                        .boundedTo(room));
}

// Once the window manager has framed the window, the room its frame leaves is known: told with a
// move on X11, with a resize on Wayland, where the window draws its own frame.
void Form1::fitOnceFramed() {
    if (!framed_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
        framed_ = true;
        fitIntoScreen();
    }
}

void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOnceFramed();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
    fitOnceFramed();
}

// The window cannot be closed, only ended with Exit. The end of the desktop session does not
// come through here, so it is never held up.
void Form1::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace lullmark
