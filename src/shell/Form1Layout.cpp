#include "shell/Form1Layout.h"

#include "shell/ScheduleListModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <array>
#include <cmath>

namespace lullmark {
namespace {

enum class Kind { Frame, BorderlessFrame, Button, Option, Check, Label, Combo, List };

struct ControlRow {
    const char* name;
    Kind kind;
    const char* caption;
    const char* container; // nullptr: the window's client area
    int left;
    int top;
    int width;
    int height;
};

// Containers come before what they hold.
constexpr std::array<ControlRow, 31> Controls{{
    {"LabelMessage", Kind::Label, "", nullptr, 1920, 0, 2535, 375},
    {"FrameMenu", Kind::Frame, "Main Menu", nullptr, 120, 120, 6375, 735},
    {"FrameWhen", Kind::Frame, "Reboot Schedule", nullptr, 120, 960, 4335, 4335},
    {"FrameNow", Kind::Frame, "Reboot Now", nullptr, 4560, 960, 1935, 4335},

    {"Command10", Kind::Button, "Minimize", "FrameMenu", 120, 240, 1455, 375},
    {"Command14", Kind::Button, "About", "FrameMenu", 1680, 240, 1455, 375},
    {"Command11", Kind::Button, "Help", "FrameMenu", 3240, 240, 1455, 375},
    {"Command15", Kind::Button, "Exit", "FrameMenu", 4800, 240, 1455, 375},

    {"Option1", Kind::Option, "Reboot Windows", "FrameWhen", 720, 360, 1815, 195},
    {"Option4", Kind::Option, "Lock Workstation", "FrameWhen", 720, 600, 1815, 195},
    {"Option2", Kind::Option, "Log out of Windows", "FrameWhen", 720, 840, 1815, 195},
    {"Option3", Kind::Option, "Shutdown Windows", "FrameWhen", 720, 1080, 1935, 195},
    {"Check17", Kind::Check, "Force", "FrameWhen", 1200, 1320, 1215, 195},
    {"Label2", Kind::Label, "Set Time:", "FrameWhen", 360, 1800, 735, 255},
    {"Combo17", Kind::Combo, "", "FrameWhen", 1080, 1800, 615, 315},
    {"Combo27", Kind::Combo, "", "FrameWhen", 1800, 1800, 615, 315},
    {"Combo57", Kind::Combo, "", "FrameWhen", 2520, 1800, 615, 315},
    {"Label4", Kind::Label, "Set Day:", "FrameWhen", 360, 2160, 855, 255},
    {"Combo47", Kind::Combo, "Every Day", "FrameWhen", 1080, 2160, 2055, 315},
    {"FrameRepeat", Kind::BorderlessFrame, "FrameRepeat", "FrameWhen", 600, 2640, 2535, 255},
    {"Option5", Kind::Option, "Only Once", "FrameRepeat", 360, 0, 1095, 195},
    {"Option8", Kind::Option, "Repeat", "FrameRepeat", 1440, 0, 855, 195},
    {"Command1", Kind::Button, "Add It", "FrameWhen", 360, 3000, 1455, 255},
    {"Command2", Kind::Button, "Remove It", "FrameWhen", 1920, 3000, 1455, 255},
    {"List1", Kind::List, "", "FrameWhen", 120, 3360, 4095, 840},

    {"Command8", Kind::Button, "Reboot Now", "FrameNow", 120, 360, 1695, 615},
    {"Command4", Kind::Button, "Lock WorkStation", "FrameNow", 120, 1080, 1695, 615},
    {"Command5", Kind::Button, "Log Off Now", "FrameNow", 120, 1800, 1695, 615},
    {"Command9", Kind::Button, "ShutDown Now", "FrameNow", 120, 2520, 1695, 615},
    {"Check27", Kind::Check, "Force", "FrameNow", 480, 3240, 1095, 255},
    {"Label1", Kind::Label, "These Buttons will reboot your system Now", "FrameNow", 360, 3600,
     1215, 615},
}};

// Tab indexes 0 to 30; frames and labels take no focus and are passed over.
constexpr std::array<const char*, 31> TabOrder{
    "Command10", "Command14", "Command11",   "Command15", "Option1",     "Option4",  "Option2",
    "Option3",   "Check17",   "Combo17",     "Combo27",   "Combo57",     "Option5",  "Option8",
    "Command1",  "Command2",  "Command8",    "Command4",  "Command5",    "Command9", "Check27",
    "FrameNow",  "FrameWhen", "List1",       "Label1",    "FrameRepeat", "Label2",   "FrameMenu",
    "Combo47",   "Label4",    "LabelMessage"};

struct MenuItemRow {
    const char* name;
    const char* caption; // "-" is a separator line
    bool checkable;
};

struct MenuRow {
    const char* name;
    const char* caption;
    std::array<MenuItemRow, 4> items;
    int itemCount;
};

constexpr std::array<MenuRow, 3> Menus{{
    {"FileM",
     "File",
     {{{"MinimizeMenu", "Minimize", false},
       {"AboutM", "About", false},
       {"Filllllllllllllllllllllllllllller", "-", false},
       {"ExitM", "E&xit", false}}},
     4},
    {"OptionsM",
     "Options",
     {{{"MinizeonStartup", "Minimize on Start up", true},
       {"ShowRebootScheduleM", "Show Reboot Schedule", true},
       {"ShowShowRebootNowM", "Show Reboot Now", true},
       {"SetServiceM", "Set Service", false}}},
     4},
    {"HelpMMMM", "Help", {{{"AboutMenu", "About", false}, {"HelpMMMMM", "Help", false}}}, 2},
}};

// Option buttons exclude each other within their own container only.
QButtonGroup* optionGroup(QWidget* container) {
    auto* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    return group ? group : new QButtonGroup(container);
}

QWidget* makeControl(const ControlRow& row, QWidget* container, ScheduleListModel& model) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case Kind::Frame:
        return new QGroupBox(caption, container);
    case Kind::BorderlessFrame: {
        auto* frame = new QFrame(container);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setAccessibleName(caption);
        return frame;
    }
    case Kind::Button: {
        auto* button = new QPushButton(caption, container);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        return button;
    }
    case Kind::Option: {
        auto* option = new QRadioButton(caption, container);
        optionGroup(container)->addButton(option);
        return option;
    }
    case Kind::Check:
        return new QCheckBox(caption, container);
    case Kind::Label: {
        auto* label = new QLabel(caption, container);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::Combo: {
        auto* combo = new QComboBox(container);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr); // what is typed goes into the entry as typed
        combo->setEditText(caption);
        return combo;
    }
    case Kind::List: {
        auto* list = new QListView(container);
        list->setModel(&model);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setItemDelegate(new ScheduleLineDelegate(model, list));
        return list;
    }
    }
    return nullptr;
}

void buildControls(QWidget& client, ScheduleListModel& model) {
    for (const ControlRow& row : Controls) {
        QWidget* container =
            row.container ? client.findChild<QWidget*>(QLatin1String(row.container)) : &client;
        QWidget* control = makeControl(row, container, model);
        control->setObjectName(QLatin1String(row.name));
    }
    auto* greeting = client.findChild<QLabel*>(QStringLiteral("LabelMessage"));
    greeting->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Normal));
    greeting->lower(); // the Main Menu panel covers it where they overlap
    client.findChild<QLabel*>(QStringLiteral("Label1"))->setWordWrap(true);
}

// The room a caption takes in its control, beside the indicator of an option or check box.
QSize captionRoom(const ControlRow& row, const QWidget& control, QSize size) {
    const QFontMetrics metrics = control.fontMetrics();
    const QString caption = QString::fromUtf8(row.caption);
    const QStyle* style = control.style();
    switch (row.kind) {
    case Kind::Frame:
    case Kind::Label:
        return metrics.boundingRect(QRect(0, 0, size.width(), 0xffff), Qt::TextWordWrap, caption)
            .size();
    case Kind::Button:
        return {metrics.horizontalAdvance(caption) +
                    2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control),
                metrics.height()};
    case Kind::Option:
        return {metrics.horizontalAdvance(caption) +
                    style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &control) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &control),
                metrics.height()};
    case Kind::Check:
        return {metrics.horizontalAdvance(caption) +
                    style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control),
                metrics.height()};
    default:
        return {};
    }
}

bool captionsFit(const QWidget& client, const TwipScale& scale) {
    for (const ControlRow& row : Controls) {
        const QSize size = scale.rect(row.left, row.top, row.width, row.height).size();
        const QSize room =
            captionRoom(row, *client.findChild<QWidget*>(QLatin1String(row.name)), size);
        if (room.width() > size.width() || room.height() > size.height()) {
            return false;
        }
    }
    return true;
}

// Grows the scale in small steps from the design's until every caption fits.
TwipScale fittingScale(const QWidget& client) {
    constexpr double Step = 1.0 / 32;
    constexpr double Largest = 4.0;
    TwipScale scale;
    while (!captionsFit(client, scale) && scale.factor() < Largest) {
        scale = TwipScale(scale.factor() + Step);
    }
    return scale;
}

void placeControls(QWidget& client, const TwipScale& scale) {
    for (const ControlRow& row : Controls) {
        client.findChild<QWidget*>(QLatin1String(row.name))
            ->setGeometry(scale.rect(row.left, row.top, row.width, row.height));
    }
}

void buildTabOrder(QWidget& client) {
    QWidget* previous = nullptr;
    for (const char* name : TabOrder) {
        auto* control = client.findChild<QWidget*>(QLatin1String(name));
        if (!(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void buildMenus(QMainWindow& window) {
    for (const MenuRow& row : Menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(row.caption));
        menu->setObjectName(QLatin1String(row.name));
        for (int i = 0; i < row.itemCount; ++i) {
            const MenuItemRow& item = row.items[static_cast<std::size_t>(i)];
            QAction* action = QString::fromUtf8(item.caption) == QStringLiteral("-")
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QLatin1String(item.name));
            action->setCheckable(item.checkable);
        }
    }
}

} // namespace

int TwipScale::toPixels(int twips) const {
    return static_cast<int>(std::lround(twips * factor_ / TwipsPerPixel));
}

int TwipScale::toTwips(int pixels) const {
    return static_cast<int>(std::lround(pixels * TwipsPerPixel / factor_));
}

TwipScale buildForm1Layout(QMainWindow& window, ScheduleListModel& scheduleModel) {
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("Form1Client"));
    window.setCentralWidget(client);
    buildControls(*client, scheduleModel);
    const TwipScale scale = fittingScale(*client);
    placeControls(*client, scale);
    buildTabOrder(*client);
    buildMenus(window);
    window.resize(scale.toPixels(ClientWidth),
                  scale.toPixels(ClientHeight) + window.menuBar()->sizeHint().height());
    return scale;
}

} // namespace lullmark
