/*
 * Opens real modal boxes through `QtMessageBoxes` and checks what they display, what they answer
 * and how wide they get. `show()` returns only once its box is closed, so a test starts a polling
 * timer first. The timer's handler runs inside the box's own event loop, copies what it sees into
 * the test's local variables and clicks a button, which lets `show()` return. Those variables are
 * compared only after that.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace lullmark {
namespace {

// What the X server shows as a window's title.
QString shownTitle(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    // The output can be read only once the process has ended; the wait gives up after ten seconds.
    xprop.waitForFinished(10000);
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // Takes all between the first and the last double quote, so quotes inside a title stay.
    // `_NET_WM_NAME(UTF8_STRING) = "T"` splits into three fields, and field 1 up to the last but
    // one is `T`. Output without quotes gives an empty string.
    return line.section(QLatin1Char('"'), 1, -2);
}

struct BoxCase {
    const char* name;
    std::string prompt;
    Buttons buttons;
    std::string title;
    QMessageBox::StandardButton pressed;
    Answer answer;
    QString text;
    // Kept apart from `title` because an empty title is expected to show as one space.
    QString titleOnScreen;
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

// Runs `look` on the modal box once it shows, settled, polling with `poll` until then.
void whenBoxShows(QTimer& poll, std::function<void(QMessageBox*)> look) {
    // The handler holds `poll` by reference and `look` refers to the caller's locals, so these
    // must live until the box has closed. Destroying the timer drops the connection.
    QObject::connect(&poll, &QTimer::timeout, [&poll, look = std::move(look)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet: the timer goes on and the next timeout looks again.
        if (!box || !box->isVisible()) {
            return;
        }
        // Stopped before the wait, because `qWait` runs events: a live 20 ms timer would enter
        // this handler again and `look` would run more than once.
        poll.stop();
        QTest::qWait(100);
        look(box);
    });
}

class MessageBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTable, ShowsThePromptAndButtonsWithoutAnIconUnderItsTitle) {
    const BoxCase& c = GetParam();
    QApplication::setApplicationName(QStringLiteral("Lullmark 2.1"));
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    // Starts as an icon the test does not expect, so the check for `NoIcon` fails if the box was
    // never looked at.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QTimer poll;
    whenBoxShows(poll, [&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        title = shownTitle(*box);
        // The click closes the box, so it comes after everything is read.
        QTest::mouseClick(box->button(c.pressed), Qt::LeftButton);
    });
    poll.start(20);

    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(c.prompt, c.buttons, c.title), c.answer);
    EXPECT_EQ(text.toStdString(), c.text.toStdString());
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, c.buttons == Buttons::Ok
                           ? QMessageBox::StandardButtons(QMessageBox::Ok)
                           : QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    EXPECT_EQ(title.toStdString(), c.titleOnScreen.toStdString());
}

// In "LineBreaks" each CR LF becomes a single LF while the space before a break stays: `two \r\n`
// turns into `two \n`. The title "T" is expected alone, without the application name set in the
// test.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTable,
    ::testing::Values(BoxCase{"Ok", "Added.", Buttons::Ok, "Lullmark 2.1", QMessageBox::Ok,
                              Answer::Ok, "Added.", "Lullmark 2.1"},
                      BoxCase{"Yes", "Install?", Buttons::YesNo, "Lullmark - Lullmark Software",
                              QMessageBox::Yes, Answer::Yes, "Install?",
                              "Lullmark - Lullmark Software"},
                      BoxCase{"No", "Remove?", Buttons::YesNo, "Lullmark - Lullmark Software",
                              QMessageBox::No, Answer::No, "Remove?",
                              "Lullmark - Lullmark Software"},
                      BoxCase{"LineBreaks", "one\r\ntwo \r\n\r\nthree", Buttons::Ok, "T",
                              QMessageBox::Ok, Answer::Ok, "one\ntwo \n\nthree", "T"},
                      BoxCase{"EmptyTitleStaysEmpty", "An error occurred", Buttons::YesNo, "",
                              QMessageBox::No, Answer::No, "An error occurred", " "}),
    [](const auto& info) { return std::string(info.param.name); });

// What a box showed: its width and the width its text had.
struct ShownWidths {
    // Zero until a box is seen, so the lower bounds below fail when none was.
    int box = 0;
    int text = 0;
};

// Works for an Ok box only, as that is the button it clicks to end `show()`.
ShownWidths widthsShowing(const std::string& prompt, const std::string& title) {
    ShownWidths shown;
    QTimer poll;
    whenBoxShows(poll, [&](QMessageBox* box) {
        shown.box = box->width();
        shown.text =
            box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->contentsRect().width();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(20);
    QtMessageBoxes().show(prompt, Buttons::Ok, title);
    return shown;
}

// The box is as wide as the window manager needs for its whole title, beside the icon and three
// buttons of a title bar.
TEST(MessageBoxWidth, TheTitleShowsWhole) {
    const std::string title = "Lullmark 2.1 - Lullmark Software";
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(widthsShowing("Lullmark 2.1\r\n", title).box,
              QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title)) + 4 * titleBar);
}

// A line that holds an address shows on one line, however long: the box is wider than it would
// make itself.
TEST(MessageBoxWidth, AnAddressIsNeverBroken) {
    const std::string line = "For more information check https://lullmark.example/a/rather/long/"
                             "address/that/a/box/would/break/in/two/";
    // Only the address line is measured: the CR LF before it puts it on a line of its own.
    EXPECT_GE(widthsShowing("Invaild Option!\r\n" + line + "\r\n", "Lullmark 2.1").text,
              QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(line)));
}

} // namespace
} // namespace lullmark
