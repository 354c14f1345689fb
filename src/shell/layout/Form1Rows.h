#pragma once

#include <array>
#include <string_view>

// The main window's controls, menus and tab order as data, so that every window built for a
// platform places the same captions at the same spots.
namespace lullmark::layout {

enum class Kind { Frame, BorderlessFrame, Button, Option, Check, Label, Combo, List };

struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view caption;
    std::string_view container; // empty: the window's client area
    int left;                   // twips, within the container
    int top;
    int width;
    int height;
};

// Client area of the main window, in twips.
inline constexpr int ClientWidth = 6585;
inline constexpr int ClientHeight = 5370;

// The action choices that name the system: Windows on Windows, the computer elsewhere.
struct SystemActionCaptions {
    std::string_view reboot;
    std::string_view logOut;
    std::string_view shutDown;
};
#ifdef _WIN32
inline constexpr SystemActionCaptions SystemActions{"Reboot Windows", "Log out of Windows",
                                                    "Shutdown Windows"};
#else
inline constexpr SystemActionCaptions SystemActions{"Reboot Computer", "Log out of Computer",
                                                    "Shutdown Computer"};
#endif

// Containers come before what they hold.
inline constexpr std::array<ControlRow, 31> Controls{{
    {"LabelMessage", Kind::Label, "", "", 1920, 0, 2535, 375},
    {"FrameMenu", Kind::Frame, "Main Menu", "", 120, 120, 6375, 735},
    {"FrameWhen", Kind::Frame, "Reboot Schedule", "", 120, 960, 4335, 4335},
    {"FrameNow", Kind::Frame, "Reboot Now", "", 4560, 960, 1935, 4335},

    {"Command10", Kind::Button, "Minimize", "FrameMenu", 120, 240, 1455, 375},
    {"Command14", Kind::Button, "About", "FrameMenu", 1680, 240, 1455, 375},
    {"Command11", Kind::Button, "Help", "FrameMenu", 3240, 240, 1455, 375},
    {"Command15", Kind::Button, "Exit", "FrameMenu", 4800, 240, 1455, 375},

    {"Option1", Kind::Option, SystemActions.reboot, "FrameWhen", 720, 360, 1815, 195},
    {"Option4", Kind::Option, "Lock Workstation", "FrameWhen", 720, 600, 1815, 195},
    {"Option2", Kind::Option, SystemActions.logOut, "FrameWhen", 720, 840, 1815, 195},
    {"Option3", Kind::Option, SystemActions.shutDown, "FrameWhen", 720, 1080, 1935, 195},
    {"Check17", Kind::Check, "Force", "FrameWhen", 1200, 1320, 1215, 195},
    {"Label2", Kind::Label, "Set Time:", "FrameWhen", 360, 1800, 735, 255},
    {"Combo17", Kind::Combo, "", "FrameWhen", 1080, 1800, 615, 315},
    {"Combo27", Kind::Combo, "", "FrameWhen", 1800, 1800, 615, 315},
    {"Combo57", Kind::Combo, "", "FrameWhen", 2520, 1800, 615, 315},
    {"Label4", Kind::Label, "Set Day:", "FrameWhen", 360, 2160, 855, 255},
    {"Combo47", Kind::Combo, "Every Day", "FrameWhen", 1080, 2160, 2055, 315},
    {"FrameRepeat", Kind::BorderlessFrame, "FrameRepeat", "FrameWhen", 600, 2640, 2535, 255},
    {"Option5", Kind::Option, "Only Once", "FrameRepeat", 360, 0, 1095, 195},
    {"Option8", Kind::Option, "Repeat", "FrameRepeat", 1440, 0, 855, 195},
    {"Command1", Kind::Button, "Add It", "FrameWhen", 360, 3000, 1455, 255},
    {"Command2", Kind::Button, "Remove It", "FrameWhen", 1920, 3000, 1455, 255},
    {"List1", Kind::List, "", "FrameWhen", 120, 3360, 4095, 840},

    {"Command8", Kind::Button, "Reboot Now", "FrameNow", 120, 360, 1695, 615},
    {"Command4", Kind::Button, "Lock WorkStation", "FrameNow", 120, 1080, 1695, 615},
    {"Command5", Kind::Button, "Log Off Now", "FrameNow", 120, 1800, 1695, 615},
    {"Command9", Kind::Button, "ShutDown Now", "FrameNow", 120, 2520, 1695, 615},
    {"Check27", Kind::Check, "Force", "FrameNow", 480, 3240, 1095, 255},
    {"Label1", Kind::Label, "These Buttons will reboot your system Now", "FrameNow", 360, 3600,
     1215, 615},
}};

// The row of the control of this name; the name must be one of the rows'.
constexpr const ControlRow& rowNamed(std::string_view name) {
    std::size_t row = 0;
    while (Controls[row].name != name) {
        ++row;
    }
    return Controls[row];
}

// Whether the other control starts right of this one, in the same container, on its line.
constexpr bool startsBeside(const ControlRow& row, const ControlRow& other) {
    return other.container == row.container && other.left > row.left &&
           other.top < row.top + row.height && row.top < other.top + other.height;
}

// The width, in twips, that a control's caption may take: the control's own, or up to the next
// control of its container that starts beside it on the same line.
constexpr int captionWidth(const ControlRow& row) {
    int width = row.width;
    for (const ControlRow& other : Controls) {
        if (startsBeside(row, other) && other.left - row.left < width) {
            width = other.left - row.left;
        }
    }
    return width;
}

// The nearest box that starts beside a label on its line, which the label's caption names;
// null where there is none.
constexpr const ControlRow* boxBeside(const ControlRow& row) {
    const ControlRow* nearest = nullptr;
    for (const ControlRow& other : Controls) {
        if (other.kind == Kind::Combo && startsBeside(row, other) &&
            (nearest == nullptr || other.left < nearest->left)) {
            nearest = &other;
        }
    }
    return nearest;
}

// Tab indexes 0 to 30; frames and labels take no focus and are passed over.
inline constexpr std::array<std::string_view, 31> TabOrder{
    "Command10", "Command14", "Command11",   "Command15", "Option1",     "Option4",  "Option2",
    "Option3",   "Check17",   "Combo17",     "Combo27",   "Combo57",     "Option5",  "Option8",
    "Command1",  "Command2",  "Command8",    "Command4",  "Command5",    "Command9", "Check27",
    "FrameNow",  "FrameWhen", "List1",       "Label1",    "FrameRepeat", "Label2",   "FrameMenu",
    "Combo47",   "Label4",    "LabelMessage"};

inline constexpr std::string_view Separator = "-";

struct MenuItemRow {
    std::string_view name;
    std::string_view caption; // Separator: a line between items
    bool checkable;
};

struct MenuRow {
    std::string_view name;
    std::string_view caption;
    std::array<MenuItemRow, 5> items;
    int itemCount;
};

inline constexpr std::array<MenuRow, 3> Menus{{
    {"FileM",
     "File",
     {{{"MinimizeMenu", "Minimize", false},
       {"AboutM", "About", false},
       {"Filllllllllllllllllllllllllllller", Separator, false},
       {"ExitM", "E&xit", false}}},
     4},
    {"OptionsM",
     "Options",
     {{{"MinizeonStartup", "Minimize on Start up", true},
       {"ShowRebootScheduleM", "Show Reboot Schedule", true},
       {"ShowShowRebootNowM", "Show Reboot Now", true},
       {"WarnBeforeActingM", "Warn Before Acting", true},
       {"SetServiceM", "Set Service", false}}},
     5},
    {"HelpMMMM", "Help", {{{"AboutMenu", "About", false}, {"HelpMMMMM", "Help", false}}}, 2},
}};

} // namespace lullmark::layout
