// Every caption shows whole with the desktop's font, whatever its size, and the window keeps
// the design's proportions.

#include "shell/FittingScale.h"
#include "shell/Form1Layout.h"
#include "shell/ScheduleListModel.h"
#include "window/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include <cmath>

namespace lullmark {
namespace {

struct DesktopFont {
    const char* family;
    double points;
};

// Plain Debian's default, GNOME's, and larger ones.
const DesktopFont DesktopFonts[] = {
    {"DejaVu Sans", 9}, {"Cantarell", 11}, {"DejaVu Sans", 12}, {"DejaVu Serif", 11}};

// Design rectangles in twips of controls whose captions must show.
struct Captioned {
    const char* name;
    int left, top, width, height;
};
const Captioned CaptionedControls[] = {
    {"FrameMenu", 120, 120, 6375, 735},  {"FrameWhen", 120, 960, 4335, 4335},
    {"FrameNow", 4560, 960, 1935, 4335}, {"Command10", 120, 240, 1455, 375},
    {"Command14", 1680, 240, 1455, 375}, {"Command11", 3240, 240, 1455, 375},
    {"Command15", 4800, 240, 1455, 375}, {"Option1", 720, 360, 1815, 195},
    {"Option4", 720, 600, 1815, 195},    {"Option2", 720, 840, 1815, 195},
    {"Option3", 720, 1080, 1935, 195},   {"Check17", 1200, 1320, 1215, 195},
    {"Label2", 360, 1800, 735, 255},     {"Label4", 360, 2160, 855, 255},
    {"Option5", 360, 0, 1095, 195},      {"Option8", 1440, 0, 855, 195},
    {"Command1", 360, 3000, 1455, 255},  {"Command2", 1920, 3000, 1455, 255},
    {"Command8", 120, 360, 1695, 615},   {"Command4", 120, 1080, 1695, 615},
    {"Command5", 120, 1800, 1695, 615},  {"Command9", 120, 2520, 1695, 615},
    {"Check27", 480, 3240, 1095, 255},   {"Label1", 360, 3600, 1215, 615},
};

// Where the style draws the caption inside the control, and the caption.
std::pair<QRect, QString> captionArea(QWidget* control) {
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        return {frame->rect(), frame->title()};
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return {label->contentsRect(), label->text()};
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement contents =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
        : qobject_cast<QCheckBox*>(button)  ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_PushButtonContents;
    return {button->style()->subElementRect(contents, &option, button), button->text()};
}

std::string describe(const DesktopFont& desktop) {
    return std::string(desktop.family) + " " + std::to_string(desktop.points);
}

class CaptionsTest : public FormFixture {
protected:
    // The application's font becomes this desktop's.
    static void useFont(const DesktopFont& desktop) {
        QFont font(QString::fromUtf8(desktop.family));
        font.setPointSizeF(desktop.points);
        QApplication::setFont(font);
    }
};

TEST_F(CaptionsTest, EveryCaptionShowsWholeWithTheDesktopFont) {
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), QString::fromUtf8(desktop.family))
            << "not installed";
        startForm();
        for (const Captioned& row : CaptionedControls) {
            SCOPED_TRACE(row.name);
            QWidget* control = child<QWidget>(row.name);
            const auto [area, caption] = captionArea(control);
            const QFontMetrics metrics = control->fontMetrics();
            const QRect needed = metrics.boundingRect(
                area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
            EXPECT_LE(needed.width(), area.width());
            EXPECT_LE(needed.height(), area.height());
            EXPECT_TRUE(control->rect().contains(area));
        }
    }
}

// The window takes the scale that trying every step of 1/32 in turn for all captions at once
// finds: the smallest at which all fit, or the largest step where none does. The fonts make
// different captions the widest, and the last is too large for any step.
TEST_F(CaptionsTest, TheScaleIsTheFirstStepAtWhichEveryCaptionFits) {
    const DesktopFont Fonts[] = {
        {"DejaVu Sans", 7},   {"DejaVu Sans", 9},       {"Cantarell", 11},
        {"DejaVu Serif", 11}, {"DejaVu Sans Mono", 10}, {"Nimbus Sans Narrow", 10},
        {"URW Gothic", 13},   {"DejaVu Sans", 20},      {"DejaVu Sans", 72}};
    for (const DesktopFont& desktop : Fonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        ScheduleList list;
        ScheduleListModel model(list);
        QMainWindow window;
        const double factor = buildForm1Layout(window, model).factor();
        const QWidget& client = *window.centralWidget();
        EXPECT_EQ(factor, fittingScale(
                              [&](double tried) { return captionsFit(client, TwipScale(tried)); }));
    }
}

TEST_F(CaptionsTest, TheWindowKeepsTheDesignsProportions) {
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        makeForm(); // laid out as designed, before any resize
        const double pixelsPerTwip = child<QWidget>("FrameMenu")->width() / 6375.0;
        EXPECT_GT(pixelsPerTwip, 1.0 / 15) << "a larger font needs a larger window";
        for (const Captioned& row : CaptionedControls) {
            const QRect placed = child<QWidget>(row.name)->geometry();
            const QRect design(row.left, row.top, row.width, row.height);
            for (const auto& [got, twips] :
                 {std::pair{placed.x(), design.x()}, std::pair{placed.y(), design.y()},
                  std::pair{placed.width(), design.width()},
                  std::pair{placed.height(), design.height()}}) {
                EXPECT_LE(std::abs(got - twips * pixelsPerTwip), 1.0) << row.name;
            }
        }
        EXPECT_LE(std::abs(form->width() - 6585 * pixelsPerTwip), 1.0);
    }
}

// Whatever the font, the side panels end the design's 75 twips above the bottom of the client
// area, so their frames' bottom edges show, and a border dragged down by some pixels gives them
// and the list as many pixels more.
TEST_F(CaptionsTest, TheResizeRuleFollowsTheBorderAtEveryFont) {
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        startForm();
        QWidget* when = child<QWidget>("FrameWhen");
        QWidget* list = child<QWidget>("List1");
        form->resize(form->width(), 700);
        QTest::qWait(20);
        const int below = form->centralWidget()->height() - (when->y() + when->height());
        EXPECT_GE(below, 2);
        EXPECT_LE(std::abs(below - 75 * when->width() / 4335.0), 1.0);
        const int whenBefore = when->height();
        const int listBefore = list->height();
        form->resize(form->width(), 740);
        QTest::qWait(20);
        EXPECT_LE(std::abs(when->height() - whenBefore - 40), 1);
        EXPECT_LE(std::abs(list->height() - listBefore - 40), 1);
    }
}

// A caption ends a little before the control that starts beside it on the same line.
TEST_F(CaptionsTest, CaptionsKeepClearOfTheControlBesideThem) {
    const std::pair<const char*, const char*> Beside[] = {
        {"Label2", "Combo17"}, {"Label4", "Combo47"}, {"Option5", "Option8"}};
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        startForm();
        for (const auto& [name, besideName] : Beside) {
            QWidget* control = child<QWidget>(name);
            const auto [area, caption] = captionArea(control);
            const QRect needed = control->fontMetrics().boundingRect(
                area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
            const int end = control->x() + needed.right() + 1;
            EXPECT_GE(child<QWidget>(besideName)->x() - end, 2) << name;
        }
    }
}

// "Set Time:" and "Set Day:" sit on the line of the text of the box beside them.
TEST_F(CaptionsTest, LabelsSitLevelWithTheTextOfTheirBoxes) {
    const std::pair<const char*, const char*> Beside[] = {{"Label2", "Combo17"},
                                                          {"Label4", "Combo47"}};
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        startForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        for (const auto& [name, boxName] : Beside) {
            auto* label = child<QLabel>(name);
            const QLineEdit* field = child<QComboBox>(boxName)->lineEdit();
            const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const int boxTextCentre = field->mapTo(label->parentWidget(), caret.center()).y();
            const int labelTextCentre =
                label->y() + label->contentsRect().y() + label->fontMetrics().height() / 2;
            EXPECT_LE(std::abs(labelTextCentre - boxTextCentre), 1) << name;
        }
    }
}

// Each choice of the time and day boxes shows whole in the box's field.
TEST_F(CaptionsTest, TheBoxesShowTheirWholeChoices) {
    const std::pair<const char*, const char*> Widest[] = {{"Combo17", "12"},
                                                          {"Combo27", "59"},
                                                          {"Combo57", "PM"},
                                                          {"Combo57", "AM"},
                                                          {"Combo47", "Wednesday"}};
    for (const DesktopFont& desktop : DesktopFonts) {
        SCOPED_TRACE(describe(desktop));
        useFont(desktop);
        startForm();
        for (const auto& [name, text] : Widest) {
            auto* box = child<QComboBox>(name);
            box->setEditText(QString::fromUtf8(text));
            const QLineEdit* field = box->lineEdit();
            const QMargins margins = field->textMargins();
            EXPECT_LE(field->fontMetrics().horizontalAdvance(box->currentText()) + 4,
                      field->width() - margins.left() - margins.right())
                << name << " " << text;
        }
    }
}

} // namespace
} // namespace lullmark
