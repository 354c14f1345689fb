#pragma once

#include "platform/TextOrder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lullmark {

// Told about every change of the list, before and after, so that a view can follow it.
class ScheduleListObserver {
public:
    virtual ~ScheduleListObserver() = default;
    virtual void beforeInsert(int row) = 0;
    virtual void afterInsert() = 0;
    virtual void beforeRemove(int row) = 0;
    virtual void afterRemove() = 0;
    virtual void beforeReset() = 0;
    virtual void afterReset() = 0;
};

// Lines in a text order's order, equal lines as they came: what putInOrder gives.
struct OrderedLines {
    std::vector<std::string> lines;
    const TextOrder* order = nullptr;
};

// Puts lines in the order: what adding them to a list in that order does.
OrderedLines putInOrder(std::vector<std::string> lines, const TextOrder& order);

// The schedule: entry lines kept in the order of their text for people, letter case ignored.
// Equal lines may repeat; a new line goes after the lines equal to it.
class ScheduleList {
public:
    ScheduleList();
    explicit ScheduleList(const TextOrder& order);

    int count() const { return static_cast<int>(lines_.size()); }
    const std::string& at(int row) const { return lines_.at(static_cast<std::size_t>(row)); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Returns the row the line took.
    int add(std::string line);
    // The same as adding the lines one by one in this order, in n log n (in n for lines that
    // are in order already, as the program writes them).
    void addAll(std::vector<std::string> lines);
    // Lines put in this list's order already are not checked again.
    void addAll(OrderedLines ordered);
    void removeAt(int row);
    // Becomes these lines, as if emptied and then given them all.
    void replaceAll(OrderedLines ordered);
    const TextOrder& order() const { return order_; }

    void setObserver(ScheduleListObserver* observer) { observer_ = observer; }
    // Counts the changes: a walk that yields can tell whether the list changed under it.
    std::uint64_t changes() const { return changes_; }

private:
    auto before() const {
        return [this](const std::string& a, const std::string& b) { return order_.less(a, b); };
    }

    const TextOrder& order_;
    std::vector<std::string> lines_;
    ScheduleListObserver* observer_ = nullptr;
    std::uint64_t changes_ = 0;
};

} // namespace lullmark
