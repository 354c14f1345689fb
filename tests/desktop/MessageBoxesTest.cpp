#include "platform/qt/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

// What the X server shows as a window's title.
QString shownTitle(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    xprop.waitForFinished(10000);
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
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
    QString titleOnScreen;
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

class MessageBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTable, ShowsThePromptAndButtonsWithoutAnIconUnderItsTitle) {
    const BoxCase& c = GetParam();
    QApplication::setApplicationName(QStringLiteral("Lullmark 2.1"));
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        poll.stop();
        QTest::qWait(100);
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        title = shownTitle(*box);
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

} // namespace
} // namespace lullmark
