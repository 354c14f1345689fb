#pragma once

#include "schedule/ScheduleList.h"

#include <windows.h>

#include <array>
#include <string>

namespace lullmark {

// Shows the schedule list in a list box, line for line and in its order. The list box holds no
// copy of the lines: it is told only how many there are and has each drawn from the list as it
// comes into view. To other programs (and the keyboard) it answers as a list box of the lines.
// The list box is as wide as its widest line, so it scrolls to every end.
class ScheduleListBox : private ScheduleListObserver {
public:
    // The styles the list box is created with, besides its border and scroll bars.
    static constexpr DWORD Style = LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_WANTKEYBOARDINPUT;

    ScheduleListBox(ScheduleList& list, HWND box);
    ~ScheduleListBox() override;
    ScheduleListBox(const ScheduleListBox&) = delete;
    ScheduleListBox& operator=(const ScheduleListBox&) = delete;

    // The selected row, if any.
    int selectedRow() const;
    // WM_DRAWITEM for the list box.
    void draw(const DRAWITEMSTRUCT& item) const;
    // WM_CHARTOITEM: the next row after the caret, round to the top, whose line starts with the
    // typed character, letter case aside; -1 when none does.
    int rowStartingWith(char typed, int caret) const;

private:
    static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT lineText(WPARAM row, wchar_t* text) const;

    void beforeInsert(int row) override;
    void afterInsert() override;
    void beforeRemove(int row) override;
    void afterRemove() override;
    void beforeReset() override {}
    void afterReset() override;

    int textWidth(HDC dc, const std::string& line) const;
    void widenTo(int width);

    ScheduleList& list_;
    HWND box_;
    WNDPROC listBoxProcedure_ = nullptr;
    // The font's width of each ASCII character, so that a line of them is measured by adding.
    std::array<INT, 128> asciiWidths_{};
    // Each byte in capitals, as the typed character and a line's first are compared.
    std::array<char, 256> upperCase_{};
    int pendingRow_ = -1;
    int widest_ = 0;
};

} // namespace lullmark
