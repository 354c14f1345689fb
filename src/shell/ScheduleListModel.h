#pragma once

#include "schedule/ScheduleList.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTimer>

#include <array>
#include <optional>
#include <string>

namespace lullmark {

// Shows the schedule list on screen; the list itself stays the only copy of the lines.
class ScheduleListModel : public QAbstractListModel, private ScheduleListObserver {
    Q_OBJECT
public:
    explicit ScheduleListModel(ScheduleList& list, QObject* parent = nullptr);
    ~ScheduleListModel() override;

    const ScheduleList& list() const { return list_; }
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

// Draws each line whole and makes the list as wide as its widest line, so a horizontal scroll
// bar reaches the end of every line. The list view measures one line for all (the schedule can
// hold very many); this widens that measure to the widest line, estimated from the widths of
// its characters and kept up to date as lines come and go.
class ScheduleLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ScheduleLineDelegate(const ScheduleListModel& model, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int lineWidth(const std::string& line) const;
    int textWidth(const QString& text) const;
    int widestLine(const QStyleOptionViewItem& option) const;
    void measureRows(int first, int last) const;
    void measureAll();

    const ScheduleListModel& model_;
    const ScheduleList& lines_;
    mutable QFont measuredFont_;
    mutable std::optional<QFontMetrics> metrics_;
    mutable int slack_ = 0; // one character more than the sum, for kerning
    mutable std::array<int, 128> asciiAdvances_{};
    mutable QHash<QChar, int> otherAdvances_;
    mutable int widest_ = -1; // -1: measure again
    mutable QTimer measureLater_;
};

} // namespace lullmark
