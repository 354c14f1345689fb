/*
 * Keeps the schedule's lines sorted in memory and tells one observer before and after each change.
 * Lines that arrive in bulk pass through putInOrder unless they carry the address of this list's
 * own order, which stands as proof that they are sorted. Each change raises changes_ between the
 * two observer calls, so afterInsert, afterRemove and afterReset already see the new lines and the
 * new count.
 */
#include "schedule/ScheduleList.h"

#include <algorithm>
#include <iterator>

namespace lullmark {
namespace {

const AsciiTextOrder AsciiOrder;

} // namespace

OrderedLines putInOrder(std::vector<std::string> lines, const TextOrder& order) {
    const auto less = [&order](const std::string& a, const std::string& b) {
        return order.less(a, b);
    };
    // One pass settles it for lines already in order; only others pay for the sort.
    if (!std::is_sorted(lines.begin(), lines.end(), less)) {
        order.sort(lines);
    }
    return {std::move(lines), &order};
}

ScheduleList::ScheduleList()
    : ScheduleList(AsciiOrder) {}

ScheduleList::ScheduleList(const TextOrder& order)
    : order_(order) {}

int ScheduleList::add(std::string line) {
    // The place after any equal lines: adding B to A, B, B, C gives row 3. It is an iterator into
    // lines_, so the observer must not change the list in beforeInsert.
    const auto place = std::upper_bound(lines_.begin(), lines_.end(), line, before());
    const int row = static_cast<int>(place - lines_.begin());
    if (observer_) {
        observer_->beforeInsert(row);
    }
    lines_.insert(place, std::move(line));
    ++changes_;
    if (observer_) {
        observer_->afterInsert();
    }
    return row;
}

void ScheduleList::addAll(std::vector<std::string> lines) {
    addAll(putInOrder(std::move(lines), order_));
}

void ScheduleList::addAll(OrderedLines ordered) {
    // Compared by address: lines with no order, or sorted by another order object, are checked
    // again here.
    if (ordered.order != &order_) {
        ordered = putInOrder(std::move(ordered.lines), order_);
    }
    std::vector<std::string>& lines = ordered.lines;
    if (lines.empty()) {
        return;
    }
    if (observer_) {
        observer_->beforeReset();
    }
    if (lines_.empty()) {
        lines_ = std::move(lines);
    } else {
        // Marks where the old lines end and the new begin. The merge needs both runs sorted and
        // puts old lines before equal new ones.
        const auto oldSize = static_cast<std::ptrdiff_t>(lines_.size());
        lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
        std::inplace_merge(lines_.begin(), lines_.begin() + oldSize, lines_.end(), before());
    }
    ++changes_;
    if (observer_) {
        observer_->afterReset();
    }
}

void ScheduleList::replaceAll(OrderedLines ordered) {
    if (ordered.order != &order_) {
        ordered = putInOrder(std::move(ordered.lines), order_);
    }
    // Unlike addAll, this resets the view and counts a change even when no lines come, since the
    // list may have been emptied.
    if (observer_) {
        observer_->beforeReset();
    }
    lines_ = std::move(ordered.lines);
    ++changes_;
    if (observer_) {
        observer_->afterReset();
    }
}

void ScheduleList::removeAt(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    if (observer_) {
        observer_->beforeRemove(row);
    }
    lines_.erase(lines_.begin() + row);
    ++changes_;
    if (observer_) {
        observer_->afterRemove();
    }
}

} // namespace lullmark
