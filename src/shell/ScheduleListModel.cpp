#include "shell/ScheduleListModel.h"

#include "platform/qt/QtText.h"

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

} // namespace lullmark
