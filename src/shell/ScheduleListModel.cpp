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

ScheduleLineDelegate::ScheduleLineDelegate(QAbstractItemModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model) {
    const auto forget = [this] { widest_ = -1; };
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureRows(first, last); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(&model_, &QAbstractItemModel::modelReset, this, forget);
    connect(&model_, &QAbstractItemModel::dataChanged, this, forget);
}

QSize ScheduleLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    const int widest = widestLine(option);
    hint.rwidth() += std::max(0, widest - lineWidth(index.data().toString()));
    return hint;
}

// Kerning may make a line a little wider than the sum of its characters: allow one more.
int ScheduleLineDelegate::lineWidth(const QString& line) const {
    int width = metrics_->averageCharWidth();
    for (const QChar character : line) {
        auto advance = advances_.find(character);
        if (advance == advances_.end()) {
            advance = advances_.insert(character, metrics_->horizontalAdvance(character));
        }
        width += *advance;
    }
    return width;
}

int ScheduleLineDelegate::widestLine(const QStyleOptionViewItem& option) const {
    if (!metrics_ || option.font != measuredFont_) {
        measuredFont_ = option.font;
        metrics_ = option.fontMetrics;
        advances_.clear();
        widest_ = -1;
    }
    if (widest_ < 0) {
        widest_ = 0;
        measureRows(0, model_.rowCount() - 1);
    }
    return widest_;
}

void ScheduleLineDelegate::measureRows(int first, int last) const {
    if (!metrics_ || widest_ < 0) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        widest_ = std::max(widest_, lineWidth(model_.index(row, 0).data().toString()));
    }
}

} // namespace lullmark
