#include "shell/ScheduleListModel.h"

#include "platform/qt/QtText.h"

#include <QFontMetrics>

#include <algorithm>

namespace lullmark {

ScheduleListModel::ScheduleListModel(ScheduleList& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list) {
    list_.setObserver(this);
}

ScheduleListModel::~ScheduleListModel() {
    list_.setObserver(nullptr);
}

int ScheduleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.count();
}

QVariant ScheduleListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.count()) {
        return {};
    }
    return toQt(list_.at(index.row()));
}

void ScheduleListModel::beforeInsert(int row) {
    beginInsertRows({}, row, row);
}
void ScheduleListModel::afterInsert() {
    endInsertRows();
}
void ScheduleListModel::beforeRemove(int row) {
    beginRemoveRows({}, row, row);
}
void ScheduleListModel::afterRemove() {
    endRemoveRows();
}
void ScheduleListModel::beforeReset() {
    beginResetModel();
}
void ScheduleListModel::afterReset() {
    endResetModel();
}

ScheduleLineDelegate::ScheduleLineDelegate(const ScheduleListModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
    , lines_(model.list()) {
    measureLater_.setSingleShot(true);
    measureLater_.setInterval(0);
    connect(&measureLater_, &QTimer::timeout, this, &ScheduleLineDelegate::measureAll);
    const auto forget = [this] { widest_ = -1; };
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureRows(first, last); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(&model, &QAbstractItemModel::modelReset, this, forget);
}

QSize ScheduleLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    const int widest = widestLine(option);
    if (index.row() < lines_.count()) {
        hint.rwidth() += std::max(0, widest - lineWidth(lines_.at(index.row())));
    }
    return hint;
}

// Sums the widths of the characters straight from the bytes while they are ASCII, as they
// nearly always are: a schedule can hold very many lines. Kerning may make a line a little
// wider than that sum: one character more is allowed.
int ScheduleLineDelegate::lineWidth(const std::string& line) const {
    int width = slack_;
    for (const char byte : line) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= asciiAdvances_.size()) {
            return textWidth(toQt(line));
        }
        width += asciiAdvances_[code];
    }
    return width;
}

int ScheduleLineDelegate::textWidth(const QString& text) const {
    int width = slack_;
    for (const QChar character : text) {
        auto advance = otherAdvances_.find(character);
        if (advance == otherAdvances_.end()) {
            advance = otherAdvances_.insert(character, metrics_->horizontalAdvance(character));
        }
        width += *advance;
    }
    return width;
}

int ScheduleLineDelegate::widestLine(const QStyleOptionViewItem& option) const {
    if (!metrics_ || option.font != measuredFont_) {
        measuredFont_ = option.font;
        metrics_ = option.fontMetrics;
        slack_ = metrics_->averageCharWidth(); // costly: once per font, not once per line
        for (std::size_t code = 0; code < asciiAdvances_.size(); ++code) {
            asciiAdvances_[code] = metrics_->horizontalAdvance(QChar(static_cast<char16_t>(code)));
        }
        otherAdvances_.clear();
        widest_ = -1;
    }
    if (widest_ < 0) {
        // A long schedule would hold up the window's first showing: it is measured right after,
        // and the list widens then.
        widest_ = 0;
        measureLater_.start();
    }
    return widest_;
}

// Does nothing when the font or the lines changed since: they are measured at the next layout.
void ScheduleLineDelegate::measureAll() {
    measureRows(0, lines_.count() - 1);
    emit sizeHintChanged(model_.index(0, 0));
}

void ScheduleLineDelegate::measureRows(int first, int last) const {
    if (!metrics_ || widest_ < 0) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        widest_ = std::max(widest_, lineWidth(lines_.at(row)));
    }
}

} // namespace lullmark
