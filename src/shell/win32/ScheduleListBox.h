#pragma once

#include "schedule/ScheduleList.h"

#include <windows.h>

namespace lullmark {

// Shows the schedule list in a list box, line for line and in its order; the list stays the only
// copy of the lines. The list box is as wide as its widest line, so it scrolls to every end.
class ScheduleListBox : private ScheduleListObserver {
public:
    ScheduleListBox(ScheduleList& list, HWND box);
    ~ScheduleListBox() override;
    ScheduleListBox(const ScheduleListBox&) = delete;
    ScheduleListBox& operator=(const ScheduleListBox&) = delete;

    // The selected row, if any.
    int selectedRow() const;

private:
    void beforeInsert(int row) override;
    void afterInsert() override;
    void beforeRemove(int row) override;
    void afterRemove() override;
    void beforeReset() override {}
    void afterReset() override;

    void widenFor(const std::string& line);

    ScheduleList& list_;
    HWND box_;
    int pendingRow_ = -1;
    int widest_ = 0;
};

} // namespace lullmark
