#include "shell/win32/Win32Form1.h"

#include "platform/Product.h"
#include "platform/win32/Win32EventYield.h"
#include "shell/BoxChoices.h"
#include "shell/FittingScale.h"
#include "shell/ResizeRule.h"
#include "shell/TrayTip.h"
#include "shell/win32/MessageFont.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace lullmark {
namespace {

using layout::Controls;
using layout::Kind;

constexpr int IconResource = 1;
constexpr int TwipsPerInch = 1440;
constexpr int ComboListHeight = 160; // pixels the drop-down list adds below the box
constexpr UINT TrayIconId = 1;
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

HFONT pointFont(const char* face, int points, int dpi) {
    LOGFONTA font{};
    font.lfHeight = -MulDiv(points, dpi, 72);
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return CreateFontIndirectA(&font);
}

// The window class and the style of a control of each kind. Every kind but an option button
// starts a new group, so that option buttons exclude each other within their container only.
struct ControlClass {
    const char* className;
    DWORD style;
};

ControlClass controlClass(const layout::ControlRow& row) {
    constexpr DWORD Focusable = WS_TABSTOP | WS_GROUP;
    switch (row.kind) {
    case Kind::Frame:
        return {"BUTTON", BS_GROUPBOX | WS_GROUP};
    case Kind::BorderlessFrame:
        return {"STATIC", SS_LEFT | WS_GROUP};
    case Kind::Button:
        return {"BUTTON", BS_PUSHBUTTON | Focusable};
    case Kind::Option:
        return {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP};
    case Kind::Check:
        // The "Force" box of "Reboot Now" may show grayed; its clicks are worked out here.
        return {"BUTTON", (row.name == "Check27" ? BS_3STATE : BS_AUTOCHECKBOX) | Focusable};
    case Kind::Label:
        return {"STATIC", SS_LEFT | WS_GROUP};
    case Kind::Combo:
        return {"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | Focusable};
    case Kind::List:
        return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
                               ScheduleListBox::Style | Focusable};
    }
    return {"STATIC", 0};
}

std::size_t menuIndexOf(std::string_view name, std::size_t& item) {
    for (std::size_t menu = 0; menu < layout::Menus.size(); ++menu) {
        for (std::size_t i = 0; i < layout::Menus[menu].items.size(); ++i) {
            if (layout::Menus[menu].items[i].name == name) {
                item = i;
                return menu;
            }
        }
    }
    return layout::Menus.size();
}

const layout::MenuItemRow* menuItemOfId(UINT id) {
    for (const layout::MenuRow& menu : layout::Menus) {
        for (int i = 0; i < menu.itemCount; ++i) {
            const layout::MenuItemRow& item = menu.items[static_cast<std::size_t>(i)];
            if (menuItemId(item.name) == id) {
                return &item;
            }
        }
    }
    return nullptr;
}

// The part of the screen that windows may take: the screen less the task bar.
RECT workArea() {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The width a text takes in the font selected into the device context.
int textWidth(HDC dc, std::string_view text, UINT format, int wrapAt) {
    RECT room{0, 0, wrapAt, 0};
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &room,
              DT_CALCRECT | DT_NOPREFIX | format);
    return room.right;
}

} // namespace

UINT controlId(std::string_view name) {
    const auto row = std::find_if(Controls.begin(), Controls.end(),
                                  [name](const layout::ControlRow& r) { return r.name == name; });
    return FirstControlId + static_cast<UINT>(row - Controls.begin());
}

UINT menuItemId(std::string_view name) {
    std::size_t item = 0;
    const std::size_t menu = menuIndexOf(name, item);
    return FirstMenuItemId + static_cast<UINT>(menu * 10 + item);
}

Win32Form1::Win32Form1(Form1Services services, HINSTANCE instance)
    : handlers_(std::move(services), *this, warnings_)
    , instance_(instance) {
    // Making the controls keeps this thread waiting on the window system for much of the start.
    handlers_.readScheduleAhead();
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    icon_ = LoadIconA(instance_, MAKEINTRESOURCEA(IconResource));
    // The controls grow with the desktop's font, as the design's distances stretch alike, until
    // every caption shows whole in it.
    font_ = messageFont();
    scale_ = fittingScale([this](double factor) { return captionsFit(font_, factor); });

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32Form1::windowProcedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon_;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExA(&windowClass);

    RECT outer{0, 0, toPixels(layout::ClientWidth), toPixels(layout::ClientHeight)};
    AdjustWindowRectEx(&outer, WindowStyle, TRUE, 0);
    // Where the design does not fit the screen, the window opens as large as fits; the resize
    // rule then takes the lines from the list first.
    const RECT area = workArea();
    window_ =
        CreateWindowExA(0, WindowClass, windowCaption().c_str(), WindowStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, std::min(outer.right - outer.left, area.right - area.left),
                        std::min(outer.bottom - outer.top, area.bottom - area.top), nullptr,
                        nullptr, instance_, this);
    keepOnScreen(area);
    warnings_.setOwner(window_, instance_);
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    createMenus();
    createControls();
    Form_Resize();
    TimerData_Start();
}

// The place the system chose for the window, moved just as far as needed to lie whole on the
// screen.
void Win32Form1::keepOnScreen(const RECT& area) {
    RECT place{};
    GetWindowRect(window_, &place);
    const int left =
        std::max(area.left, std::min(place.left, area.right - (place.right - place.left)));
    const int top =
        std::max(area.top, std::min(place.top, area.bottom - (place.bottom - place.top)));
    if (left != place.left || top != place.top) {
        SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Win32Form1::~Win32Form1() {
    listBox_.reset();
    if (trayAdded_) {
        NOTIFYICONDATAA icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = window_;
        icon.uID = TrayIconId;
        Shell_NotifyIconA(NIM_DELETE, &icon);
    }
    DestroyWindow(window_);
    DeleteObject(greetingFont_);
    DeleteObject(font_);
}

// A coarse timer may stretch the interval; every minute must still hold a tick.
void Win32Form1::TimerData_Start() {
    SetTimer(window_, TimerId, TickIntervalMs, nullptr);
    SetTimer(window_, WarnTimerId, WarningCheckIntervalMs, nullptr);
}

// The room a caption needs in its control: beside the indicator of an option or check box,
// within the margins of a button, wrapped at the width of a label or frame, and a space clear of
// a control that starts beside it. A box shows each of its choices whole beside its button.
bool Win32Form1::captionFits(HDC dc, const layout::ControlRow& row, double factor) const {
    const auto toPixels = [&](int twips) { return pixelsAt(twips, factor); };
    if (row.kind == Kind::Combo) {
        const int field =
            toPixels(row.width) - GetSystemMetrics(SM_CXVSCROLL) - 4 * GetSystemMetrics(SM_CXEDGE);
        const std::vector<std::string> choices = choicesOfBox(row.name);
        return std::all_of(choices.begin(), choices.end(), [&](const std::string& choice) {
            return textWidth(dc, choice, DT_SINGLELINE, field) < field;
        });
    }
    if (row.caption.empty() || row.kind == Kind::List || row.kind == Kind::BorderlessFrame) {
        return true;
    }
    const int margin = row.kind == Kind::Option || row.kind == Kind::Check
                           ? GetSystemMetrics(SM_CXMENUCHECK) + 4
                       : row.kind == Kind::Button ? 8
                                                  : 0;
    const int besideAt = layout::captionWidth(row);
    const int clearance = besideAt < row.width ? textWidth(dc, " ", DT_SINGLELINE, 0) : 0;
    const int width = std::min(toPixels(row.width), toPixels(besideAt) - clearance) - margin;
    const UINT wrap = row.kind == Kind::Label ? DT_WORDBREAK : DT_SINGLELINE;
    RECT room{0, 0, width, 0};
    DrawTextA(dc, row.caption.data(), static_cast<int>(row.caption.size()), &room,
              DT_CALCRECT | DT_NOPREFIX | wrap);
    return room.right <= width && room.bottom <= toPixels(row.height);
}

bool Win32Form1::captionsFit(HFONT font, double factor) const {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const bool fit =
        std::all_of(Controls.begin(), Controls.end(),
                    [&](const layout::ControlRow& row) { return captionFits(dc, row, factor); });
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return fit;
}

int Win32Form1::pixelsAt(int twips, double factor) const {
    return static_cast<int>(std::lround(twips * factor * dpi_ / TwipsPerInch));
}

int Win32Form1::toPixels(int twips) const {
    return pixelsAt(twips, scale_);
}

int Win32Form1::toTwips(int pixels) const {
    return static_cast<int>(std::lround(pixels * TwipsPerInch / (scale_ * dpi_)));
}

std::size_t Win32Form1::rowOf(std::string_view name) const {
    return controlId(name) - FirstControlId;
}

HWND Win32Form1::control(std::string_view name) const {
    return controls_[rowOf(name)];
}

// Controls are children of the window itself, placed at their container's place plus their own.
// A box is as tall as its drop-down list too.
RECT Win32Form1::pixelRect(std::size_t row) const {
    int left = twips_[row].left;
    int top = twips_[row].top;
    for (std::string_view container = Controls[row].container; !container.empty();
         container = Controls[rowOf(container)].container) {
        left += twips_[rowOf(container)].left;
        top += twips_[rowOf(container)].top;
    }
    const int extra = Controls[row].kind == Kind::Combo ? ComboListHeight : 0;
    RECT place{toPixels(left), toPixels(top), toPixels(left + twips_[row].right - twips_[row].left),
               toPixels(top + twips_[row].bottom - twips_[row].top) + extra};
    // A caption read with the box beside it sits level with the box's text.
    const layout::ControlRow* box =
        Controls[row].kind == Kind::Label ? layout::boxBeside(Controls[row]) : nullptr;
    if (box != nullptr) {
        OffsetRect(&place, 0, pixelRect(rowOf(box->name)).top + boxTextTop_ - place.top);
    }
    return place;
}

// Created in the order of the tabs, which is the order the keyboard and option groups follow.
void Win32Form1::createControls() {
    greetingFont_ = pointFont("Verdana", 12, dpi_);
    for (std::size_t row = 0; row < Controls.size(); ++row) {
        const layout::ControlRow& r = Controls[row];
        twips_[row] = {r.left, r.top, r.left + r.width, r.top + r.height};
    }
    for (std::string_view name : layout::TabOrder) {
        const std::size_t row = rowOf(name);
        const layout::ControlRow& r = Controls[row];
        const ControlClass kind = controlClass(r);
        const std::string caption(r.kind == Kind::BorderlessFrame ? "" : r.caption);
        const RECT place = pixelRect(row);
        placed_[row] = place;
        controls_[row] = CreateWindowExA(
            r.kind == Kind::List ? WS_EX_CLIENTEDGE : 0, kind.className, caption.c_str(),
            kind.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
            place.right - place.left, place.bottom - place.top, window_,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FirstControlId + row)), instance_,
            nullptr);
        SendMessageA(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (r.kind == Kind::Combo) {
            SetWindowTextA(controls_[row], caption.c_str());
        }
    }
    SendMessageA(control("LabelMessage"), WM_SETFONT, reinterpret_cast<WPARAM>(greetingFont_),
                 FALSE);
    // Where a box draws its text follows from its font, whatever the design gave the box.
    HWND box = control("Combo17");
    HWND field = FindWindowExA(box, nullptr, "Edit", nullptr);
    RECT text{};
    SendMessageA(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    MapWindowPoints(field, box, reinterpret_cast<POINT*>(&text), 2);
    boxTextTop_ = text.top;
    placeControls();
    // Frames and labels lie under the controls, each container under what it holds, and the
    // greeting under everything; the controls that take the focus keep the order of the tabs.
    for (auto row = Controls.rbegin(); row != Controls.rend(); ++row) {
        if (!(controlClass(*row).style & WS_TABSTOP)) {
            SetWindowPos(control(row->name), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    listBox_ = std::make_unique<ScheduleListBox>(handlers_.schedule(), control("List1"));
}

// Only controls whose place changed are moved: each move is a round trip to the window system,
// and the first showing asks for the places the controls were made in.
void Win32Form1::placeControls() {
    bool moved = false;
    for (std::size_t row = 0; row < Controls.size(); ++row) {
        const RECT place = pixelRect(row);
        if (EqualRect(&place, &placed_[row])) {
            continue;
        }
        placed_[row] = place;
        SetWindowPos(controls_[row], nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        moved = true;
    }
    // A frame that shrank draws its new edge only when everything under it is drawn again.
    if (moved) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void Win32Form1::createMenus() {
    menuBar_ = CreateMenu();
    for (const layout::MenuRow& menu : layout::Menus) {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < menu.itemCount; ++i) {
            const layout::MenuItemRow& item = menu.items[static_cast<std::size_t>(i)];
            const std::string caption(item.caption);
            if (item.caption == layout::Separator) {
                AppendMenuA(popup, MF_SEPARATOR, menuItemId(item.name), nullptr);
            } else {
                AppendMenuA(popup, MF_STRING, menuItemId(item.name), caption.c_str());
            }
        }
        const std::string caption(menu.caption);
        AppendMenuA(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
    }
    SetMenu(window_, menuBar_);
}

LRESULT CALLBACK Win32Form1::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<Win32Form1*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (form == nullptr || form->listBox_ == nullptr) { // still being built
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT Win32Form1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
            runCommand(LOWORD(wParam));
        } else if (lParam == 0 && HIWORD(wParam) == 0) {
            runMenuItem(LOWORD(wParam));
        }
        return 0;
    // Only the schedule's list is drawn by its owner and asks its owner for typed characters.
    case WM_DRAWITEM:
        listBox_->draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CHARTOITEM:
        return listBox_->rowStartingWith(static_cast<char>(LOWORD(wParam)), HIWORD(wParam));
    case WM_TIMER:
        if (wParam == TimerId) {
            handlers_.TimerData_Timer();
        } else if (wParam == WarnTimerId) {
            handlers_.TimerWarn_Timer();
        }
        return 0;
    case WM_TIMECHANGE: // a clock set forward or back is served at once, in the minute it lands in
        handlers_.TimerData_Timer();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            Form_Resize();
        }
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = smallestSize();
        return 0;
    // The keyboard's place among the controls is kept while another window is active.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            focused_ = GetFocus();
        }
        return DefWindowProcA(window_, message, wParam, lParam);
    case WM_SETFOCUS:
        SetFocus(focused_ && IsChild(window_, focused_) ? focused_
                                                        : control(layout::TabOrder.front()));
        return 0;
    case TrayMessage:
        Form_TrayActivated(lParam);
        return 0;
    case ShowMessage:
        if (!loaded_) {
            showPending_ = true;
            return 0;
        }
        bringBack();
        return 0;
    // The window cannot be closed, only ended with Exit.
    case WM_CLOSE:
        return 0;
    // The end of the log-on is never held up.
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return DefWindowProcA(window_, message, wParam, lParam);
    }
}

void Win32Form1::runCommand(UINT id) {
    if (id < FirstControlId || id >= FirstControlId + Controls.size()) {
        return;
    }
    // A click that another program sends straight to a control (an assistive tool, the tests)
    // comes ahead of the queue: the input waiting there came first and runs first.
    if (InSendMessage()) {
        runWaitingMessages();
    }
    const std::string_view name = Controls[id - FirstControlId].name;
    // The "Force" box of "Reboot Now" moves its mark only when told; a grayed box becomes ticked.
    if (name == "Check27") {
        setCheckValue(name, checkValue(name) == 1 ? 0 : 1);
    }
    runHandlerOf(name);
}

void Win32Form1::runHandlerOf(std::string_view control) {
    for (const auto& [name, run] : Form1Handlers::ControlHandlers) {
        if (name == control) {
            (handlers_.*run)();
        }
    }
}

// A check mark moves before its handler runs, as the menu moves it.
void Win32Form1::runMenuItem(UINT id) {
    const layout::MenuItemRow* item = menuItemOfId(id);
    if (item == nullptr) {
        return;
    }
    if (item->checkable) {
        setMenuChecked(item->name, !isMenuChecked(item->name));
    }
    runHandlerOf(item->name);
}

void Win32Form1::appendChoice(std::string_view box, const std::string& choice) {
    SendMessageA(control(box), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
}

std::optional<int> Win32Form1::selectedScheduleRow() const {
    const int selected = listBox_->selectedRow();
    return selected < 0 ? std::nullopt : std::optional<int>(selected);
}

PanelTops Win32Form1::panelTops() const {
    return {twips_[rowOf("FrameMenu")].top, twips_[rowOf("FrameWhen")].top,
            twips_[rowOf("FrameNow")].top};
}

void Win32Form1::movePanels(const PanelTops& tops) {
    const auto moveTop = [this](std::string_view panel, int top) {
        RECT& place = twips_[rowOf(panel)];
        place.bottom += top - place.top;
        place.top = top;
    };
    moveTop("FrameMenu", tops.frameMenu);
    moveTop("FrameWhen", tops.frameWhen);
    moveTop("FrameNow", tops.frameNow);
    placeControls();
    // Asked for its present size, a window smaller than its new smallest grows to it.
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a notification area an icon could never bring the window back: it goes to the task
// bar instead.
void Win32Form1::Minmizeapplication() {
    if (!AddIconTray()) {
        ShowWindow(window_, SW_SHOWMINIMIZED);
        return;
    }
    ShowWindow(window_, SW_HIDE);
    hiddenToTray_ = true;
}

bool Win32Form1::AddIconTray() {
    if (trayAdded_) {
        return true;
    }
    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window_;
    icon.uID = TrayIconId;
    icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    icon.uCallbackMessage = TrayMessage;
    icon.hIcon = icon_;
    const std::string tip = trayTip();
    tip.copy(icon.szTip, sizeof icon.szTip - 1);
    trayAdded_ = Shell_NotifyIconA(NIM_ADD, &icon) != FALSE;
    return trayAdded_;
}

// A press of the left or the right button brings the window back; the icon stays.
void Win32Form1::Form_Load() {
    handlers_.Form_Load();
    loaded_ = true;
    if (showPending_) {
        showPending_ = false;
        bringBack();
    }
}

void Win32Form1::Form_TrayActivated(LPARAM event) {
    if (LOWORD(event) != WM_LBUTTONDOWN && LOWORD(event) != WM_RBUTTONDOWN) {
        return;
    }
    bringBack();
}

// Restored, raised and active, from the tray or from a minimize in the title bar alike.
void Win32Form1::bringBack() {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    hiddenToTray_ = false;
    SetForegroundWindow(window_);
}

// The rule counts the title bar, menu bar and frame as its own allowance, whatever the desktop
// makes them, so that the side panels reach the bottom of the client area.
void Win32Form1::Form_Resize() {
    RECT client{};
    GetClientRect(window_, &client);
    const std::size_t when = rowOf("FrameWhen");
    const PanelHeights heights = resizeRuleForClient(toTwips(client.bottom), twips_[when].top);
    if (heights.frameWhen) {
        twips_[when].bottom = twips_[when].top + *heights.frameWhen;
    }
    if (heights.list1) {
        const std::size_t list = rowOf("List1");
        twips_[list].bottom = twips_[list].top + *heights.list1;
    }
    if (heights.frameNow) {
        const std::size_t now = rowOf("FrameNow");
        twips_[now].bottom = twips_[now].top + *heights.frameNow;
        // A panel shorter than the design's takes the room from its buttons' spare height.
        const int smallest = smallestButton();
        for (std::size_t row = 0; row < Controls.size(); ++row) {
            if (Controls[row].container == Controls[now].name) {
                const RowSpan span = nowPanelRow(Controls[row], *heights.frameNow, smallest);
                twips_[row].top = span.top;
                twips_[row].bottom = span.top + span.height;
            }
        }
    }
    placeControls();
}

// The height, in twips, that a button needs for its caption: a line of the font within the
// button's edges and focus rectangle.
int Win32Form1::smallestButton() const {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    constexpr int EdgesAndFocus = 8; // pixels: two of edge and two of focus rectangle, each side
    return static_cast<int>(
        std::ceil((metrics.tmHeight + EdgesAndFocus) * TwipsPerInch / (scale_ * dpi_)));
}

// The smallest window whose client area holds the whole design with the panels where they stand,
// or the whole screen where that is smaller.
POINT Win32Form1::smallestSize() const {
    RECT outer{0, 0, toPixels(layout::ClientWidth),
               toPixels(smallestClientHeight(twips_[rowOf("FrameWhen")].top))};
    AdjustWindowRectEx(&outer, WindowStyle, TRUE, 0);
    const RECT area = workArea();
    return {std::min(outer.right - outer.left, area.right - area.left),
            std::min(outer.bottom - outer.top, area.bottom - area.top)};
}

bool Win32Form1::isOptionChosen(std::string_view option) const {
    return checkValue(option) == 1;
}

// 0 clear, 1 ticked, 2 grayed, as the program stores a check box.
int Win32Form1::checkValue(std::string_view box) const {
    return static_cast<int>(SendMessageA(control(box), BM_GETCHECK, 0, 0));
}

void Win32Form1::setCheckValue(std::string_view box, int value) {
    SendMessageA(control(box), BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

std::string Win32Form1::text(std::string_view box) const {
    HWND window = control(box);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Win32Form1::setText(std::string_view control, const std::string& text) {
    SetWindowTextA(this->control(control), text.c_str());
}

bool Win32Form1::isMenuChecked(std::string_view name) const {
    return (GetMenuState(menuBar_, menuItemId(name), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Win32Form1::setMenuChecked(std::string_view name, bool checked) {
    CheckMenuItem(menuBar_, menuItemId(name),
                  MF_BYCOMMAND | static_cast<UINT>(checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace lullmark
