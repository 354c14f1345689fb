// How lullmark.exe lays out its window under Wine, as a user sees it on the screen: the desktop's
// message font, every caption whole, the frames drawn whole, the resize rule, and a window that
// fits the screen.

#include "ProgramWindow.h"

#include "platform/win32/Win32Clock.h"
#include "shell/Holiday.h"
#include "shell/layout/Form1Rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace lullmark::testing {
namespace {

class WindowLayoutTest : public ::testing::Test {
protected:
    WindowLayoutTest() { forgetSettings(); }
    ~WindowLayoutTest() override { forgetSettings(); }

    // The design's twips in the window's pixels: the window grows from the screen's resolution
    // with the desktop's font.
    double pixelsPerTwip() const { return widthOf(program.control("FrameMenu")) / 6375.0; }
    int pixels(int twips) const { return static_cast<int>(std::lround(twips * pixelsPerTwip())); }
    static int widthOf(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        return place.right - place.left;
    }

    ProgramWindow program;
};

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int heightOf(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    return place.bottom - place.top;
}

// The schedule panel's top in twips: lower on a day with a greeting.
int scheduleTopToday() {
    const LocalTime today = Win32Clock().now();
    const PanelTops tops;
    const auto greeting = holidayGreeting(today.month, today.day, tops);
    return greeting ? greeting->tops.frameWhen : tops.frameWhen;
}

int clientHeightOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom;
}

// Where a control is in the window's client area.
RECT placeInClient(HWND window, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The smallest rectangle holding every pixel of the area that is not of its commonest colour,
// the background: the text drawn there. Empty when nothing is.
RECT inkIn(HDC dc, const RECT& area) {
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ++counts[GetPixel(dc, x, y)];
        }
    }
    const COLORREF background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (GetPixel(dc, x, y) != background) {
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                       std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

// The text drawn in an area of the window's client area, found on the screen: read through the
// window, as Wine shows another program only what its top-level windows draw.
RECT inkIn(HWND window, const RECT& area) {
    HDC dc = GetDC(window);
    const RECT ink = inkIn(dc, area);
    ReleaseDC(window, dc);
    return ink;
}

// The text a control shows, less its edges.
RECT inkOf(HWND window, HWND control, int edges) {
    RECT area = placeInClient(window, control);
    InflateRect(&area, -edges, -edges);
    return inkIn(window, area);
}

// The same text drawn in the desktop's message font, as the system's own boxes draw it.
SIZE inkInMessageFont(const std::string& text) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    RECT area{0, 0, 400, 100};
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    RECT place{10, 10, 390, 90};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_SINGLELINE | DT_NOPREFIX);
    const RECT ink = inkIn(dc, area);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return {ink.right - ink.left, ink.bottom - ink.top};
}

TEST_F(WindowLayoutTest, AppearsWithItsTitleIconAndClientSize) {
    program.start();
    ASSERT_NE(program.window(), nullptr);
    ASSERT_TRUE(program.waitForVisible(true));

    EXPECT_EQ(program.title(), "Lullmark 2.1 - Lullmark Software ");
    EXPECT_GE(pixelsPerTwip(), screenDpi() / 1440.0) << "never smaller than the design";
    RECT client{};
    GetClientRect(program.window(), &client);
    EXPECT_NEAR(client.right, 6585 * pixelsPerTwip(), 1);
    EXPECT_NEAR(client.bottom, 5370 * pixelsPerTwip(), 1);
    EXPECT_EQ(program.text("Combo47"), "Every Day");
    EXPECT_NE(GetMenu(program.window()), nullptr);
}

// The buttons' captions are drawn in the desktop's message font, as large as in the system's own
// message boxes beside them.
TEST_F(WindowLayoutTest, CaptionsShowInTheDesktopsMessageFont) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    for (const char* name : {"Command14", "Command9", "Command2"}) {
        HWND button = program.control(name);
        const RECT ink = inkOf(program.window(), button, 4);
        const SIZE expected = inkInMessageFont(program.text(name));
        EXPECT_NEAR(ink.right - ink.left, expected.cx, 1) << name;
        EXPECT_NEAR(ink.bottom - ink.top, expected.cy, 1) << name;
    }
}

// "Set Time:" and "Set Day:" sit level with the text in the box beside them: the same letters
// typed into the box stand at the same height.
TEST_F(WindowLayoutTest, LabelsSitLevelWithTheTextOfTheirBoxes) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    const struct {
        const char* label;
        const char* box;
        const char* typed;
    } beside[] = {{"Label2", "Combo17", "Set"}, {"Label4", "Combo47", "Set Day:"}};
    for (const auto& [name, boxName, typed] : beside) {
        SetWindowTextA(program.control(boxName), "");
        program.type(boxName, typed);
        HWND field = FindWindowExA(program.control(boxName), nullptr, "Edit", nullptr);
        // Up to the box: the label's last pixel lies under the box's edge.
        RECT caption = placeInClient(program.window(), program.control(name));
        caption.right = placeInClient(program.window(), program.control(boxName)).left;
        const RECT label = inkIn(program.window(), caption);
        const RECT box = inkOf(program.window(), field, 0);
        EXPECT_EQ(label.top, box.top) << name;
        EXPECT_EQ(label.bottom, box.bottom) << name;
    }
}

// The rule counts the window's bars and frame as its own 900 twips, whatever Wine or Windows
// draws: the side panels end 75 twips above the client area's bottom, where the design ends
// them, and the list 100 twips above theirs.
TEST_F(WindowLayoutTest, ResizingGivesThePanelsAndTheListTheRulesHeights) {
    const int top = scheduleTopToday();
    program.start();
    RECT outer{};
    GetWindowRect(program.window(), &outer);

    SetWindowPos(program.window(), nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + pixels(600), SWP_NOMOVE | SWP_NOZORDER);
    const double twips = clientHeightOf(program.window()) / pixelsPerTwip();
    const int frameWhen = static_cast<int>(std::lround(twips)) - top - 75;
    EXPECT_NEAR(heightOf(program.control("FrameWhen")), pixels(frameWhen), 1);
    EXPECT_EQ(heightOf(program.control("FrameNow")), heightOf(program.control("FrameWhen")));
    EXPECT_NEAR(heightOf(program.control("List1")), pixels(frameWhen - 3360 - 100), 1);
    for (const char* panel : {"FrameWhen", "FrameNow"}) {
        const int below = clientHeightOf(program.window()) -
                          placeInClient(program.window(), program.control(panel)).bottom;
        EXPECT_NEAR(below, pixels(75), 1) << panel;
        EXPECT_GE(below, 2) << panel << "'s bottom edge is drawn inside the client area";
    }

    // Asked to be smaller than the whole design, the window keeps the smallest that holds it.
    SetWindowPos(program.window(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GE(clientHeightOf(program.window()), pixels(top + 4335 + 75) - 1);
    EXPECT_NEAR(heightOf(program.control("FrameWhen")), pixels(4335), 1);
    EXPECT_GE(heightOf(program.control("List1")), pixels(840) - 1);
    RECT client{};
    GetClientRect(program.window(), &client);
    EXPECT_GE(client.right, pixels(6585) - 1);
}

// At its first show every control lies whole in its panel and the client area, the side panels
// end a few pixels above its bottom and the list has at least its design height.
TEST_F(WindowLayoutTest, AtTheFirstShowTheClientAreaHoldsTheWholeDesign) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    HWND window = program.window();
    RECT client{};
    GetClientRect(window, &client);
    for (const layout::ControlRow& row : layout::Controls) {
        const RECT place = placeInClient(window, program.control(row.name));
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                    place.bottom <= client.bottom)
            << row.name;
        if (!row.container.empty() && row.kind != layout::Kind::Combo) {
            const RECT holder = placeInClient(window, program.control(row.container));
            EXPECT_TRUE(place.left >= holder.left && place.top >= holder.top &&
                        place.right <= holder.right && place.bottom <= holder.bottom)
                << row.name << " in " << row.container;
        }
    }
    for (const char* panel : {"FrameWhen", "FrameNow"}) {
        EXPECT_NEAR(client.bottom - placeInClient(window, program.control(panel)).bottom,
                    pixels(75), 1)
            << panel;
    }
    EXPECT_GE(heightOf(program.control("List1")), pixels(840) - 1);
}

// Scrolled to its end, the list shows its last line whole above the horizontal scroll bar that a
// long line brings, whether or not the lines without that bar would fill the list.
TEST_F(WindowLayoutTest, TheLastLineShowsWholeAboveTheHorizontalScrollBar) {
    for (int lines = 2; lines <= 8; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        std::string schedule =
            "1:00 AM-Force Reboot-Repeat YES-Every Day, and a note long enough to scroll\r\n";
        for (int hour = 2; hour <= lines; ++hour) {
            schedule += std::to_string(hour) + ":00 AM-Reboot-Repeat YES-Monday\r\n";
        }
        ProgramWindow window;
        window.writeSchedule(schedule);
        window.start();
        ASSERT_TRUE(window.waitForVisible(true));
        HWND list = window.control("List1");
        SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
        RECT last{};
        ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(lines - 1),
                               reinterpret_cast<LPARAM>(&last)),
                  LB_ERR);
        RECT shown{};
        GetClientRect(list, &shown);
        EXPECT_GE(last.top, 0);
        EXPECT_LE(last.bottom, shown.bottom);
    }
}

// The desktop's resolution for the programs started meanwhile, as Wine's settings give it.
class DesktopResolution {
public:
    explicit DesktopResolution(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = sizeof before_;
        had_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&before_), &size) == ERROR_SUCCESS;
        set(dpi);
    }
    ~DesktopResolution() {
        if (had_) {
            set(before_);
        } else {
            RegDeleteValueA(key_, "LogPixels");
        }
        RegCloseKey(key_);
    }
    DesktopResolution(const DesktopResolution&) = delete;
    DesktopResolution& operator=(const DesktopResolution&) = delete;

private:
    void set(DWORD dpi) {
        RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }

    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool had_ = false;
};

// Where the design is taller than the screen (here at 180 dots per inch), the window opens whole
// in the screen's work area, the list giving up lines so that the panels' frames show whole and the
// buttons of "Reboot Now" their spare height so that every caption shows whole, and its smallest
// size is never larger than the work area.
TEST_F(WindowLayoutTest, OnAScreenTooSmallForTheDesignTheWindowFitsIt) {
    const DesktopResolution large(180);
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT outer{};
    GetWindowRect(program.window(), &outer);
    ASSERT_GT(5370 * pixelsPerTwip(), area.bottom - area.top) << "the design fits this screen";
    EXPECT_LT(heightOf(program.control("List1")), pixels(840));
    EXPECT_TRUE(outer.left >= area.left && outer.top >= area.top && outer.right <= area.right &&
                outer.bottom <= area.bottom)
        << outer.left << "," << outer.top << " to " << outer.right << "," << outer.bottom;
    for (const char* panel : {"FrameWhen", "FrameNow"}) {
        EXPECT_GE(clientHeightOf(program.window()) -
                      placeInClient(program.window(), program.control(panel)).bottom,
                  2)
            << panel;
    }
    // Every caption whole: the buttons of "Reboot Now" give up their spare height, and the note
    // under them keeps its lines inside the panel.
    const RECT now = placeInClient(program.window(), program.control("FrameNow"));
    const RECT note = placeInClient(program.window(), program.control("Label1"));
    EXPECT_LE(note.bottom, now.bottom) << "the note under the buttons is cut";
    EXPECT_LT(heightOf(program.control("Command8")), pixels(615));

    SetWindowPos(program.window(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(program.window(), &outer);
    EXPECT_LE(outer.bottom - outer.top, area.bottom - area.top) << "its smallest size";
    EXPECT_LE(outer.right - outer.left, area.right - area.left) << "its smallest size";
}

// The About box is as wide as its title bar needs for the whole title, in the desktop's caption
// font beside the bar's icon and buttons.
TEST_F(WindowLayoutTest, TheAboutBoxShowsItsWholeTitle) {
    program.start();
    program.chooseMenuItem("AboutMenu");
    const ShownBox box = program.waitForBox();
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.title, "Lullmark 2.1 - Lullmark Software");
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE title{};
    GetTextExtentPoint32A(dc, box.title.data(), static_cast<int>(box.title.size()), &title);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    RECT place{};
    GetWindowRect(box.window, &place);
    EXPECT_GE(place.right - place.left, title.cx + 4 * metrics.iCaptionWidth);
    program.answer(box, IDOK);
}

// The right end, in the window's client area, of what the control draws on the window's
// background left of the control beside it: its caption.
int drawnEnd(HWND window, HWND control, HWND beside) {
    const RECT place = placeInClient(window, control);
    const int besideLeft = placeInClient(window, beside).left;
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    HDC dc = GetDC(window);
    int end = place.left;
    for (int x = place.left; x < besideLeft; ++x) {
        for (int y = place.top; y < place.bottom; ++y) {
            if (GetPixel(dc, x, y) != background) {
                end = x + 1;
                break;
            }
        }
    }
    ReleaseDC(window, dc);
    return end;
}

// As the user sees it: a caption ends a little before the control beside it on its line.
TEST_F(WindowLayoutTest, CaptionsKeepClearOfTheControlBesideThem) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    const std::pair<const char*, const char*> beside[] = {
        {"Label2", "Combo17"}, {"Label4", "Combo47"}, {"Option5", "Option8"}};
    for (const auto& [name, besideName] : beside) {
        HWND next = program.control(besideName);
        const int end = drawnEnd(program.window(), program.control(name), next);
        EXPECT_GE(placeInClient(program.window(), next).left - end, 2) << name;
    }
}

// Typed, each choice shows whole: the field scrolls to keep the caret after the last letter in
// sight, so a choice wider than the field loses its first letter.
TEST_F(WindowLayoutTest, TheTimeBoxesShowTheirWholeChoices) {
    program.start();
    const struct {
        const char* box;
        const char* text;
    } choices[] = {{"Combo57", "PM"},
                   {"Combo57", "AM"},
                   {"Combo17", "12"},
                   {"Combo27", "59"},
                   {"Combo47", "Wednesday"}};
    for (const auto& choice : choices) {
        SetWindowTextA(program.control(choice.box), "");
        program.type(choice.box, choice.text);
        HWND field = FindWindowExA(program.control(choice.box), nullptr, "Edit", nullptr);
        EXPECT_EQ(SendMessageA(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << choice.text;
    }
}

} // namespace
} // namespace lullmark::testing
