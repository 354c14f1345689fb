#include "shell/FittingScale.h"
#include "shell/Holiday.h"
#include "shell/ResizeRule.h"
#include "shell/StartUp.h"
#include "shell/TrayTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// Captions that fit from these factors on, and the scale they need.
struct FitCase {
    std::vector<double> fitFrom;
    double expected;
};

class FittingScaleTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingScaleTable, CaptionByCaptionFindsWhatAllCaptionsAtOnceFind) {
    std::vector<CaptionFit> eachFits;
    for (const double from : GetParam().fitFrom) {
        eachFits.emplace_back([from](double factor) { return factor >= from; });
    }
    const auto allFit = [&eachFits](double factor) {
        return std::all_of(eachFits.begin(), eachFits.end(),
                           [factor](const CaptionFit& fits) { return fits(factor); });
    };
    EXPECT_EQ(fittingScale(eachFits), GetParam().expected);
    EXPECT_EQ(fittingScale(allFit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittingScaleTable,
    ::testing::Values(
        // every caption fits the design: never smaller than the design
        FitCase{{}, 1.0}, FitCase{{0.5, 1.0}, 1.0},
        // a need between two steps takes the next step up, one on a step that step
        FitCase{{1.1}, 1.125}, FitCase{{1.25}, 1.25}, FitCase{{1.25 + 1e-9}, 1.28125},
        // the widest caption decides, wherever it comes
        FitCase{{1.2, 1.05, 1.28125}, 1.28125}, FitCase{{1.28125, 1.2, 1.05}, 1.28125},
        FitCase{{1.05, 2.5, 1.2}, 2.5},
        // a caption that fits at no step: the largest, 4
        FitCase{{4.0}, 4.0}, FitCase{{1.3, 9.0, 1.1}, 4.0}, FitCase{{9.0, 1.3}, 4.0}));

// A caption that fits at the scale the ones before it need is tried there only.
TEST(FittingScale, TriesACaptionFromTheScaleTheOnesBeforeItNeed) {
    std::vector<std::vector<double>> tried(3);
    const double fitFrom[] = {1.5, 1.2, 1.75};
    std::vector<CaptionFit> eachFits;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        eachFits.emplace_back([&tried, &fitFrom, i](double factor) {
            tried[i].push_back(factor);
            return factor >= fitFrom[i];
        });
    }
    EXPECT_EQ(fittingScale(eachFits), 1.75);
    EXPECT_EQ(tried[0].size(), 17u) << "1 to 1.5 in steps of 1/32";
    EXPECT_EQ(tried[1], std::vector<double>{1.5});
    EXPECT_EQ(tried[2], (std::vector<double>{1.5, 1.53125, 1.5625, 1.59375, 1.625, 1.65625, 1.6875,
                                             1.71875, 1.75}));
}

struct ResizeCase {
    int outerHeight;
    int frameWhenTop;
    PanelHeights expected;
};

class ResizeRuleTable : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeRuleTable, StretchesThePanelsOrStopsAtTheFirstNegativeHeight) {
    const PanelHeights heights = resizeRule(GetParam().outerHeight, GetParam().frameWhenTop);
    EXPECT_EQ(heights.frameWhen, GetParam().expected.frameWhen);
    EXPECT_EQ(heights.list1, GetParam().expected.list1);
    EXPECT_EQ(heights.frameNow, GetParam().expected.frameNow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeRuleTable,
    ::testing::Values(
        // an ordinary first showing: outer height 6270 gives the design-time 4410 - 3460...
        ResizeCase{6270, 960, {4410, 950, 4410}},
        // ...and dragging the border down by 600 grows all three by 600
        ResizeCase{6870, 960, {5010, 1550, 5010}},
        // after a holiday start the panels sit 120 lower and get 120 less
        ResizeCase{6270, 1080, {4290, 830, 4290}},
        // the list's height would be negative: only the schedule panel changes
        ResizeCase{5319, 960, {3459, std::nullopt, std::nullopt}},
        ResizeCase{5320, 960, {3460, 0, 3460}},
        ResizeCase{1860, 960, {0, std::nullopt, std::nullopt}},
        // a minimized window: nothing changes
        ResizeCase{1859, 960, {std::nullopt, std::nullopt, std::nullopt}},
        ResizeCase{0, 960, {std::nullopt, std::nullopt, std::nullopt}}));

// Counted from the client area, the side panels end 75 twips above its bottom, where the design
// ends them, so that their frames show their bottom edges: the window's bars and frame are the
// rule's own 900 twips whatever the desktop draws.
TEST(ResizeRuleForClient, ThePanelsEndTheDesignsMarginAboveTheClientAreasBottom) {
    for (const int top : {960, 1080}) {
        for (const int client : {5370, 6000}) {
            const PanelHeights heights = resizeRuleForClient(client, top);
            EXPECT_EQ(heights.frameWhen, client - top - 75) << top << " " << client;
            EXPECT_EQ(heights.list1, client - top - 75 - 3360 - 100) << top << " " << client;
            EXPECT_EQ(heights.frameNow, client - top - 75) << top << " " << client;
        }
    }
    EXPECT_EQ(resizeRuleForClient(5370, 960).frameWhen, 4335) << "the design's own height";
}

// The smallest client area holds the side panels at their design height with their margin below,
// and the list at more than its own, wherever the panels stand.
TEST(ResizeRuleForClient, TheSmallestClientAreaHoldsTheWholeDesign) {
    for (const auto& [top, smallest] : {std::pair{960, 5370}, std::pair{1080, 5490}}) {
        EXPECT_EQ(smallestClientHeight(top), smallest);
        const PanelHeights heights = resizeRuleForClient(smallest, top);
        EXPECT_EQ(heights.frameWhen, 4335);
        EXPECT_GE(heights.list1, 840);
    }
}

// "Reboot Now" as tall as the design, or taller, holds its controls where the design has them.
TEST(NowPanelRows, ThePanelAtTheDesignsHeightOrTallerKeepsTheDesignsPlaces) {
    for (const int height : {4335, 5000}) {
        for (const layout::ControlRow& row : layout::Controls) {
            const RowSpan span = nowPanelRow(row, height, 300);
            EXPECT_EQ(span.top, row.top) << row.name << " " << height;
            EXPECT_EQ(span.height, row.height) << row.name << " " << height;
        }
    }
}

// A shorter panel takes what it lacks from its four buttons alike, never below what their captions
// need; the "Force" box and the note under the buttons move up with them and keep their heights.
TEST(NowPanelRows, AShorterPanelTakesTheRoomFromItsButtonsSpareHeight) {
    const int smallestButton = 400;
    EXPECT_EQ(smallestNowPanel(smallestButton), 4335 - 4 * (615 - 400));
    for (const int height : {4334, 4135, 3900, smallestNowPanel(smallestButton)}) {
        const int given = (4335 - height + 3) / 4;
        const auto span = [&](const char* name) {
            return nowPanelRow(layout::rowNamed(name), height, smallestButton);
        };
        EXPECT_EQ(span("Command8").top, 360);
        EXPECT_EQ(span("Command4").top, 1080 - given);
        EXPECT_EQ(span("Command5").top, 1800 - 2 * given);
        EXPECT_EQ(span("Command9").top, 2520 - 3 * given);
        for (const char* button : {"Command8", "Command4", "Command5", "Command9"}) {
            EXPECT_EQ(span(button).height, 615 - given) << button << " " << height;
        }
        EXPECT_EQ(span("Check27").top, 3240 - 4 * given);
        EXPECT_EQ(span("Check27").height, 255);
        EXPECT_EQ(span("Label1").top, 3600 - 4 * given);
        EXPECT_EQ(span("Label1").height, 615);
        EXPECT_LE(span("Label1").top + span("Label1").height + 120, height) << height;
    }
    // Shorter still, the buttons keep their captions' room: the panel cannot give more.
    EXPECT_EQ(nowPanelRow(layout::rowNamed("Command9"), 2000, smallestButton).height, 400);
    EXPECT_EQ(nowPanelRow(layout::rowNamed("Label1"), 2000, smallestButton).top, 3600 - 4 * 215);
    // Controls of other panels never move.
    EXPECT_EQ(nowPanelRow(layout::rowNamed("List1"), 3000, smallestButton).top, 3360);
}

TEST(HolidayGreeting, MovesThePanelsOnBothHolidaysAlike) {
    for (const auto& [month, day, text] :
         {std::tuple{12, 25, "Merry Christmas"}, std::tuple{7, 4, "Happy 4th of July"}}) {
        const auto greeting = holidayGreeting(month, day, PanelTops{});
        ASSERT_TRUE(greeting);
        EXPECT_EQ(greeting->text, text);
        EXPECT_EQ(greeting->tops.frameMenu, 300);
        EXPECT_EQ(greeting->tops.frameWhen, 1080);
        EXPECT_EQ(greeting->tops.frameNow, 1080);
    }
}

TEST(HolidayGreeting, NoneOnTheDaysAround) {
    for (const auto& [month, day] : {std::pair{12, 24}, std::pair{12, 26}, std::pair{7, 3},
                                     std::pair{7, 5}, std::pair{4, 1}}) {
        EXPECT_FALSE(holidayGreeting(month, day, PanelTops{})) << month << "/" << day;
    }
}

class RecordingSteps : public StartUpSteps {
public:
    void handleCommandLine() override { steps.push_back("command line"); }
    void SetCombos() override { steps.push_back("SetCombos"); }
    void GetRebootData() override { steps.push_back("GetRebootData"); }
    void GetSettingsFromRegistry() override { steps.push_back("GetSettingsFromRegistry"); }
    void recordProgramFolder() override { steps.push_back("Path"); }
    void showHolidayGreeting() override { steps.push_back("greeting"); }
    std::vector<std::string> steps;
};

TEST(StartUp, RunsTheStepsInTheirOrder) {
    RecordingSteps steps;
    runStartUp(steps);
    EXPECT_EQ(steps.steps,
              (std::vector<std::string>{"command line", "SetCombos", "GetRebootData",
                                        "GetSettingsFromRegistry", "Path", "greeting"}));
}

TEST(TrayTip, IsTheTitleAndVendorWithinSixtyThreeBytes) {
    EXPECT_EQ(trayTip(), "Lullmark 2.1 - Lullmark Software");
    EXPECT_LE(trayTip().size(), 63u);
}

} // namespace
} // namespace lullmark
