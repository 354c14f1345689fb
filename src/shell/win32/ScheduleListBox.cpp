#include "shell/win32/ScheduleListBox.h"

namespace lullmark {

ScheduleListBox::ScheduleListBox(ScheduleList& list, HWND box)
    : list_(list)
    , box_(box) {
    list_.setObserver(this);
    afterReset();
}

ScheduleListBox::~ScheduleListBox() {
    list_.setObserver(nullptr);
}

int ScheduleListBox::selectedRow() const {
    return static_cast<int>(SendMessageA(box_, LB_GETCURSEL, 0, 0));
}

void ScheduleListBox::beforeInsert(int row) {
    pendingRow_ = row;
}

void ScheduleListBox::afterInsert() {
    const std::string& line = list_.at(pendingRow_);
    SendMessageA(box_, LB_INSERTSTRING, static_cast<WPARAM>(pendingRow_),
                 reinterpret_cast<LPARAM>(line.c_str()));
    widenFor(line);
}

void ScheduleListBox::beforeRemove(int row) {
    pendingRow_ = row;
}

// A removed line takes no other line's selection with it: a second "Remove It" must not remove
// a line nobody chose.
void ScheduleListBox::afterRemove() {
    SendMessageA(box_, LB_DELETESTRING, static_cast<WPARAM>(pendingRow_), 0);
    SendMessageA(box_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void ScheduleListBox::afterReset() {
    SendMessageA(box_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(box_, LB_RESETCONTENT, 0, 0);
    widest_ = 0;
    for (const std::string& line : list_.lines()) {
        SendMessageA(box_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        widenFor(line);
    }
    SendMessageA(box_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box_, nullptr, TRUE);
}

void ScheduleListBox::widenFor(const std::string& line) {
    HDC dc = GetDC(box_);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(box_, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(box_, dc);
    if (size.cx + 8 > widest_) {
        widest_ = size.cx + 8;
        SendMessageA(box_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_), 0);
    }
}

} // namespace lullmark
