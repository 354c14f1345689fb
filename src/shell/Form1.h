#pragma once

#include "platform/qt/ClockSetWatch.h"
#include "platform/qt/QtWarnings.h"
#include "shell/Form1Controls.h"
#include "shell/Form1Handlers.h"
#include "shell/Form1Layout.h"
#include "shell/ScheduleListModel.h"
#include "shell/layout/Form1Rows.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <optional>

class QGroupBox;
class QListView;

namespace lullmark {

// The main window on Qt: its controls, its tray icon, its resize rule and its close box. Every
// handler of a control runs the platform-neutral one.
class Form1 : public QMainWindow, private Form1Controls {
    Q_OBJECT
public:
    // Without a notification area the window minimizes to the task bar instead of the tray.
    explicit Form1(
        Form1Services services,
        std::function<bool()> notificationAreaAvailable = &QSystemTrayIcon::isSystemTrayAvailable,
        QWidget* parent = nullptr);

    // Runs the start-up; afterwards the window is to be shown unless it went to the tray.
    void Form_Load() { handlers_.Form_Load(); }
    bool isHiddenToTray() const { return hiddenToTray_; }
    ScheduleList& schedule() { return handlers_.schedule(); }
    QSystemTrayIcon* trayIcon() const { return tray_; }

    void Form_TrayActivated(QSystemTrayIcon::ActivationReason reason);
    // Restored, raised and active, from the tray or from a minimize in the title bar alike.
    void bringBack();
    void Form_Resize();

    void Minmizeapplication() override;
    void AddIconTray();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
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

    void connectHandlers();
    QSize roomOnScreen() const;
    void fitIntoScreen();
    void fitOnceFramed();
    void holdTheWholeDesign(int frameWhenTop);
    template <typename T> T* control(std::string_view name) const;

    QtWarnings warnings_{*this};
    Form1Handlers handlers_;
    std::function<bool()> notificationAreaAvailable_;
    ScheduleListModel model_;
    TwipScale twips_;
    QTimer TimerData;
    QTimer TimerWarn;
    ClockSetWatch clockSet_;
    QSystemTrayIcon* tray_ = nullptr;
    bool hiddenToTray_ = false;
    std::optional<QPoint> placeBeforeTray_; // the client area's, on the screen
    // The window's size as the design makes it, before the screen bounds it.
    QSize designSize_;
    bool framed_ = false;
    int frameWhenTop_ = layout::rowNamed("FrameWhen").top; // twips

    QGroupBox* FrameMenu = nullptr;
    QGroupBox* FrameWhen = nullptr;
    QGroupBox* FrameNow = nullptr;
    QListView* List1 = nullptr;
};

} // namespace lullmark
