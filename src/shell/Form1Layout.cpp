#include "shell/Form1Layout.h"

#include "shell/FittingScale.h"
#include "shell/ResizeRule.h"
#include "shell/ScheduleListModel.h"
#include "shell/layout/Form1Rows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullmark {
namespace {

using layout::ControlRow;
using layout::Controls;
using layout::Kind;

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* findNamed(const QObject& parent, std::string_view name) {
    return parent.findChild<QWidget*>(qtText(name));
}

// Option buttons exclude each other within their own container only.
QButtonGroup* optionGroup(QWidget* container) {
    auto* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    return group ? group : new QButtonGroup(container);
}

QWidget* makeControl(const ControlRow& row, QWidget* container, ScheduleListModel& model) {
    const QString caption = qtText(row.caption);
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
        // A long schedule is laid out a batch at a time, so the window shows without waiting.
        list->setLayoutMode(QListView::Batched);
        list->setTextElideMode(Qt::ElideNone);
        list->setItemDelegate(new ScheduleLineDelegate(model, list));
        return list;
    }
    }
    return nullptr;
}

void buildControls(QWidget& client, ScheduleListModel& model) {
    for (const ControlRow& row : Controls) {
        QWidget* container = row.container.empty() ? &client : findNamed(client, row.container);
        QWidget* control = makeControl(row, container, model);
        control->setObjectName(qtText(row.name));
    }
    auto* greeting = client.findChild<QLabel*>(QStringLiteral("LabelMessage"));
    greeting->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Normal));
    greeting->lower(); // the Main Menu panel covers it where they overlap
    client.findChild<QLabel*>(QStringLiteral("Label1"))->setWordWrap(true);
}

// A frame's title and a label wrap their caption to the width they have; other captions keep
// to one line.
bool wraps(const ControlRow& row) {
    return row.kind == Kind::Frame || row.kind == Kind::Label;
}

// The room a wrapped caption takes in this width.
QSize wrappedRoom(const ControlRow& row, const QWidget& control, int width) {
    return control.fontMetrics()
        .boundingRect(QRect(0, 0, width, 0xffff), Qt::TextWordWrap, qtText(row.caption))
        .size();
}

// The room a caption on one line takes in its control, beside the indicator of an option or
// check box.
QSize lineRoom(const ControlRow& row, const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    const QString caption = qtText(row.caption);
    const QStyle* style = control.style();
    switch (row.kind) {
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

// The space a caption has at a scale: within its control, and a space clear of a control that
// starts beside it.
class CaptionSpace {
public:
    CaptionSpace(const ControlRow& row, const QWidget& control)
        : row_(row)
        , besideAt_(layout::captionWidth(row))
        , clearance_(besideAt_ < row.width
                         ? control.fontMetrics().horizontalAdvance(QLatin1Char(' '))
                         : 0) {}

    QSize at(const TwipScale& scale) const {
        return {std::min(scale.toPixels(row_.width), scale.toPixels(besideAt_) - clearance_),
                scale.toPixels(row_.height)};
    }

private:
    const ControlRow& row_;
    int besideAt_;
    int clearance_;
};

bool holds(QSize space, QSize room) {
    return room.width() <= space.width() && room.height() <= space.height();
}

// A caption on one line takes the same room at every scale, so it is measured here once; a
// wrapped one is measured again for each width tried.
CaptionFit captionFit(const ControlRow& row, const QWidget& control) {
    const CaptionSpace space(row, control);
    if (wraps(row)) {
        return [space, &row, &control](double factor) {
            const QSize size = space.at(TwipScale(factor));
            return holds(size, wrappedRoom(row, control, size.width()));
        };
    }
    return [space, room = lineRoom(row, control)](double factor) {
        return holds(space.at(TwipScale(factor)), room);
    };
}

// The captions on one line go first: the wrapped ones are then mostly measured once, at the
// scale the others need.
TwipScale fittingCaptionScale(const QWidget& client) {
    std::vector<CaptionFit> fits;
    for (const bool wrapped : {false, true}) {
        for (const ControlRow& row : Controls) {
            if (wraps(row) == wrapped) {
                fits.push_back(captionFit(row, *findNamed(client, row.name)));
            }
        }
    }
    return TwipScale(fittingScale(fits));
}

// A label's caption is read with the box beside it, so it sits on the box's text line: the text
// moves down within the label, which keeps its place.
void levelWithBox(QLabel& label, const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    const int textCentre = box.y() + field.y() + field.height() / 2;
    const int textTop = textCentre - label.fontMetrics().height() / 2;
    label.setContentsMargins(0, std::max(0, textTop - label.y()), 0, 0);
}

void placeControls(QWidget& client, const TwipScale& scale) {
    for (const ControlRow& row : Controls) {
        findNamed(client, row.name)
            ->setGeometry(scale.rect(row.left, row.top, row.width, row.height));
    }
    for (const ControlRow& row : Controls) {
        const ControlRow* box = row.kind == Kind::Label ? layout::boxBeside(row) : nullptr;
        if (box != nullptr) {
            levelWithBox(*client.findChild<QLabel*>(qtText(row.name)),
                         *client.findChild<QComboBox*>(qtText(box->name)));
        }
    }
}

// Keeps the controls of "Reboot Now" placed for the panel's height: a panel shorter than the
// design's (a window the screen holds below it) takes the room from its buttons' spare height,
// never from a caption.
class NowPanelPlacer : public QObject {
public:
    NowPanelPlacer(QWidget& panel, const TwipScale& scale)
        : QObject(&panel)
        , panel_(panel)
        , scale_(scale)
        , smallestButton_(smallestButton()) {
        panel.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &panel_ && event->type() == QEvent::Resize) {
            place();
        }
        return false;
    }

private:
    // The height, in twips, that every button of the panel needs for its caption in its style.
    int smallestButton() const {
        int pixels = 0;
        for (const ControlRow& row : Controls) {
            if (row.container == "FrameNow" && row.kind == Kind::Button) {
                pixels = std::max(pixels, findNamed(panel_, row.name)->sizeHint().height());
            }
        }
        return static_cast<int>(std::ceil(pixels * TwipScale::TwipsPerPixel / scale_.factor()));
    }

    void place() {
        const int height = scale_.toTwips(panel_.height());
        for (const ControlRow& row : Controls) {
            if (row.container == "FrameNow") {
                const RowSpan span = nowPanelRow(row, height, smallestButton_);
                findNamed(panel_, row.name)
                    ->setGeometry(scale_.rect(row.left, span.top, row.width, span.height));
            }
        }
    }

    QWidget& panel_;
    TwipScale scale_;
    int smallestButton_;
};

void buildTabOrder(QWidget& client) {
    QWidget* previous = nullptr;
    for (std::string_view name : layout::TabOrder) {
        QWidget* control = findNamed(client, name);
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
    for (const layout::MenuRow& row : layout::Menus) {
        QMenu* menu = window.menuBar()->addMenu(qtText(row.caption));
        menu->setObjectName(qtText(row.name));
        for (int i = 0; i < row.itemCount; ++i) {
            const layout::MenuItemRow& item = row.items[static_cast<std::size_t>(i)];
            QAction* action = item.caption == layout::Separator
                                  ? menu->addSeparator()
                                  : menu->addAction(qtText(item.caption));
            action->setObjectName(qtText(item.name));
            action->setCheckable(item.checkable);
        }
    }
}

} // namespace

bool captionsFit(const QWidget& client, const TwipScale& scale) {
    return std::all_of(Controls.begin(), Controls.end(), [&](const ControlRow& row) {
        return captionFit(row, *findNamed(client, row.name))(scale.factor());
    });
}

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
    const TwipScale scale = fittingCaptionScale(*client);
    placeControls(*client, scale);
    new NowPanelPlacer(*findNamed(*client, "FrameNow"), scale);
    buildTabOrder(*client);
    buildMenus(window);
    window.resize(scale.toPixels(layout::ClientWidth),
                  scale.toPixels(layout::ClientHeight) + window.menuBar()->sizeHint().height());
    return scale;
}

} // namespace lullmark
