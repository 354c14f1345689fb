#pragma once

#include "schedule/ScheduleList.h"

#include <QAbstractListModel>

namespace lullmark {

// Shows the schedule list on screen; the list itself stays the only copy of the lines.
class ScheduleListModel : public QAbstractListModel, private ScheduleListObserver {
    Q_OBJECT
public:
    explicit ScheduleListModel(ScheduleList& list, QObject* parent = nullptr);
    ~ScheduleListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void beforeInsert(int row) override;
    void afterInsert() override;
    void beforeRemove(int row) override;
    void afterRemove() override;
    void beforeReset() override;
    void afterReset() override;

    ScheduleList& list_;
};

} // namespace lullmark
