#pragma once

#include "shell/Form1Controls.h"
#include "shell/Form1Handlers.h"
#include "shell/layout/Form1Rows.h"
#include "shell/win32/ScheduleListBox.h"
#include "shell/win32/Win32Warnings.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace lullmark {

// The main window in Win32: its controls, its tray icon, its resize rule and its close box.
// Every handler of a control runs the platform-neutral one.
class Win32Form1 : private Form1Controls {
public:
    static constexpr UINT TrayMessage = WM_APP + 1;
    // A later start's request to show the window; the window takes no other.
    static constexpr UINT ShowMessage = WM_APP + 2;
    static constexpr const char* WindowClass = "Lullmark21Form1";
    static constexpr UINT TimerId = 1;
    static constexpr UINT WarnTimerId = 2;

    Win32Form1(Form1Services services, HINSTANCE instance);
    ~Win32Form1() override;
    Win32Form1(const Win32Form1&) = delete;
    Win32Form1& operator=(const Win32Form1&) = delete;

    HWND window() const { return window_; }
    // Runs the start-up; afterwards the window is to be shown unless it went to the tray.
    void Form_Load();
    bool isHiddenToTray() const { return hiddenToTray_; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void keepOnScreen(const RECT& area);
    void createControls();
    void createMenus();
    void placeControls();
    RECT pixelRect(std::size_t row) const;
    bool captionFits(HDC dc, const layout::ControlRow& row, double factor) const;
    bool captionsFit(HFONT font, double factor) const;
    int pixelsAt(int twips, double factor) const;
    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    HWND control(std::string_view name) const;
    std::size_t rowOf(std::string_view name) const;
    void runCommand(UINT id);
    void runMenuItem(UINT id);
    void runHandlerOf(std::string_view control);

    int checkValue(std::string_view box) const override;
    void setCheckValue(std::string_view box, int value) override;
    bool isOptionChosen(std::string_view option) const override;
    std::string text(std::string_view box) const override;
    void setText(std::string_view control, const std::string& text) override;
    void appendChoice(std::string_view box, const std::string& choice) override;
    bool isMenuChecked(std::string_view item) const override;
    void setMenuChecked(std::string_view item, bool checked) override;
    std::optional<int> selectedScheduleRow() const override;
    PanelTops panelTops() const override;
    void movePanels(const PanelTops& tops) override;
    void Minmizeapplication() override;

    void Form_Resize();
    POINT smallestSize() const;
    int smallestButton() const;
    void TimerData_Start();
    void Form_TrayActivated(LPARAM event);
    void bringBack();
    bool AddIconTray();

    Win32Warnings warnings_;
    Form1Handlers handlers_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    // A later start may ask to be shown while the start-up still runs (its loops let messages
    // through); the start-up may yet hide the window, so the request waits for its end.
    bool loaded_ = false;
    bool showPending_ = false;
    HMENU menuBar_ = nullptr;
    HICON icon_ = nullptr;
    HFONT font_ = nullptr;
    HFONT greetingFont_ = nullptr;
    int dpi_ = 96;
    // How much the design's distances grow so that the captions fit in the desktop's font.
    double scale_ = 1.0;
    int boxTextTop_ = 0; // pixels from a drop-down box's top to its text's
    // Where each control is, in twips within its container; the panels move and grow.
    std::array<RECT, layout::Controls.size()> twips_{};
    std::array<HWND, layout::Controls.size()> controls_{};
    // Where each control was last put, in pixels in the client area.
    std::array<RECT, layout::Controls.size()> placed_{};
    std::unique_ptr<ScheduleListBox> listBox_;
    HWND focused_ = nullptr;
    bool hiddenToTray_ = false;
    bool trayAdded_ = false;
};

// The command identifier of a control and of a menu item, by their place in the layout.
inline constexpr UINT FirstControlId = 1000;
inline constexpr UINT FirstMenuItemId = 2000;
UINT controlId(std::string_view name);
UINT menuItemId(std::string_view name);

} // namespace lullmark
