#include "shell/win32/ScheduleListBox.h"

#include <algorithm>
#include <numeric>

namespace lullmark {
namespace {

constexpr int ExtentMargin = 8;
constexpr std::size_t FetchAhead = 16;

// A device context of the window with the window's font selected, for measuring text.
class FontContext {
public:
    explicit FontContext(HWND window)
        : window_(window)
        , dc_(GetDC(window))
        , previous_(
              SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)))) {}
    ~FontContext() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    HDC dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace

ScheduleListBox::ScheduleListBox(ScheduleList& list, HWND box)
    : list_(list)
    , box_(box) {
    {
        const FontContext measure(box_);
        TEXTMETRICA metrics{};
        GetTextMetricsA(measure.dc(), &metrics);
        // The height a list box of strings gives its lines in this font.
        SendMessageW(box_, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
        GetCharWidth32A(measure.dc(), 0, static_cast<UINT>(asciiWidths_.size() - 1),
                        asciiWidths_.data());
    }
    std::iota(upperCase_.begin(), upperCase_.end(), '\0');
    CharUpperBuffA(upperCase_.data(), static_cast<DWORD>(upperCase_.size()));

    // Another program asks for a line by message, and the system carries the text across only
    // for a list box of strings: the list box is marked as one, and its lines are answered here.
    SetWindowLongPtrW(box_, GWL_STYLE, GetWindowLongPtrW(box_, GWL_STYLE) | LBS_HASSTRINGS);
    SetWindowLongPtrW(box_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    listBoxProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&boxProcedure)));

    list_.setObserver(this);
    afterReset();
}

ScheduleListBox::~ScheduleListBox() {
    list_.setObserver(nullptr);
    SetWindowLongPtrW(box_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listBoxProcedure_));
}

LRESULT CALLBACK ScheduleListBox::boxProcedure(HWND box, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    const auto* self =
        reinterpret_cast<const ScheduleListBox*>(GetWindowLongPtrW(box, GWLP_USERDATA));
    switch (message) {
    case LB_GETTEXTLEN:
        return self->lineText(wParam, nullptr);
    case LB_GETTEXT:
        return self->lineText(wParam, reinterpret_cast<wchar_t*>(lParam));
    default:
        return CallWindowProcW(self->listBoxProcedure_, box, message, wParam, lParam);
    }
}

// The line in UTF-16 and its length, as a list box of strings answers; the length alone without
// room for the text.
LRESULT ScheduleListBox::lineText(WPARAM row, wchar_t* text) const {
    if (row >= static_cast<WPARAM>(list_.count())) {
        return LB_ERR;
    }
    const std::string& line = list_.at(static_cast<int>(row));
    const int length =
        MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
    if (text != nullptr) {
        MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), text, length);
        text[length] = L'\0';
    }
    return length;
}

int ScheduleListBox::selectedRow() const {
    return static_cast<int>(SendMessageW(box_, LB_GETCURSEL, 0, 0));
}

// Drawn as a list box of strings draws its lines.
void ScheduleListBox::draw(const DRAWITEMSTRUCT& item) const {
    RECT place = item.rcItem;
    if (item.itemID < static_cast<UINT>(list_.count())) {
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const std::string& line = list_.at(static_cast<int>(item.itemID));
        ExtTextOutA(item.hDC, place.left + 1, place.top, ETO_OPAQUE | ETO_CLIPPED, &place,
                    line.data(), static_cast<UINT>(line.size()), nullptr);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item.hDC, &place);
    }
}

int ScheduleListBox::rowStartingWith(char typed, int caret) const {
    const char wanted = upperCase_[static_cast<unsigned char>(typed)];
    const int count = list_.count();
    for (int step = 1; step <= count; ++step) {
        const int row = (caret + step) % count;
        const std::string& line = list_.at(row);
        if (!line.empty() && upperCase_[static_cast<unsigned char>(line.front())] == wanted) {
            return row;
        }
    }
    return -1;
}

void ScheduleListBox::beforeInsert(int row) {
    pendingRow_ = row;
}

void ScheduleListBox::afterInsert() {
    SendMessageW(box_, LB_INSERTSTRING, static_cast<WPARAM>(pendingRow_), 0);
    const FontContext measure(box_);
    widenTo(textWidth(measure.dc(), list_.at(pendingRow_)));
}

void ScheduleListBox::beforeRemove(int row) {
    pendingRow_ = row;
}

// A removed line takes no other line's selection with it: a second "Remove It" must not remove
// a line nobody chose.
void ScheduleListBox::afterRemove() {
    SendMessageW(box_, LB_DELETESTRING, static_cast<WPARAM>(pendingRow_), 0);
    SendMessageW(box_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void ScheduleListBox::afterReset() {
    SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box_, LB_RESETCONTENT, 0, 0);
    SendMessageW(box_, LB_SETCOUNT, static_cast<WPARAM>(list_.count()), 0);
    widest_ = 0;
    if (list_.count() > 0) {
        const FontContext measure(box_);
        // The lines of a schedule that was sorted lie in memory in the order they were read:
        // the text of the lines ahead is fetched while this one is measured.
        const std::vector<std::string>& lines = list_.lines();
        int widest = 0;
        for (std::size_t row = 0; row < lines.size(); ++row) {
            if (row + FetchAhead < lines.size()) {
                __builtin_prefetch(lines[row + FetchAhead].data());
            }
            widest = std::max(widest, textWidth(measure.dc(), lines[row]));
        }
        widenTo(widest);
    }
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box_, nullptr, TRUE);
}

// GDI lays text out by the widths of its characters alone: an ASCII line is measured by adding
// them, without a call.
int ScheduleListBox::textWidth(HDC dc, const std::string& line) const {
    int width = 0;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= asciiWidths_.size()) {
            SIZE size{};
            GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
            return size.cx;
        }
        width += asciiWidths_[byte];
    }
    return width;
}

void ScheduleListBox::widenTo(int width) {
    if (width + ExtentMargin > widest_) {
        widest_ = width + ExtentMargin;
        SendMessageW(box_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_), 0);
    }
}

} // namespace lullmark
