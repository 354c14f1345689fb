// The main window on a real desktop (tests/support/on-desktop): a window manager's frame or none,
// Wayland, a larger scale or font, a small screen. At its first show the window holds the whole
// design, on an ordinary day and on a holiday that moves the panels down, and lies whole on the
// screen, where a screen too small for the design takes lines from the list and spare height from
// the buttons of "Reboot Now", every caption whole; it cannot be made smaller than that, and a
// taller window gives the schedule list the height it gains.

#include "shell/layout/Form1Rows.h"
#include "window/FormFixture.h"

#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include <cstdlib>
#include <string>
#include <vector>

namespace lullmark {
namespace {

struct StartDay {
    const char* name;
    int month;
    int day;
};

const StartDay StartDays[] = {{"an ordinary day", 3, 10}, {"Christmas", 12, 25}};

std::string text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

bool desktopFramesWindows() {
    const std::string desktop =
        std::getenv("LULLMARK_DESKTOP") ? std::getenv("LULLMARK_DESKTOP") : "";
    return desktop == "twm" || desktop == "openbox";
}

class WholeWindow : public FormFixture {
protected:
    // The desktop's own font, not the design's small one.
    WholeWindow() { QApplication::setFont(desktopFont); }

    QWidget* client() const { return form->centralWidget(); }
    double pixelsPerTwip() const { return child<QWidget>("FrameMenu")->width() / 6375.0; }
    int pixels(int twips) const { return static_cast<int>(twips * pixelsPerTwip() + 0.5); }
    QRect available() const { return form->screen()->availableGeometry(); }
    // The window takes the screen's whole height: the design does not fit it.
    bool heldByTheScreen() const {
        return form->frameGeometry().height() >= available().height() - 1;
    }

    // A Wayland compositor places windows where it likes and tells no one: there the window's
    // size is all that can be seen to fit.
    bool onTheScreen() const {
        const QRect frame = form->frameGeometry();
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            return frame.width() <= available().width() && frame.height() <= available().height();
        }
        return available().contains(frame);
    }

    // What a user would find cut or out of place; nothing when the window shows whole. In a window
    // that the screen holds below the design the list gives up lines and the buttons of "Reboot
    // Now" the height they have beyond their captions': every caption stays whole all the same.
    std::vector<std::string> faults() const {
        std::vector<std::string> found;
        const bool held = heldByTheScreen();
        for (const layout::ControlRow& row : layout::Controls) {
            auto* control = child<QWidget>(std::string(row.name).c_str());
            const QRect inClient(control->mapTo(client(), QPoint(0, 0)), control->size());
            if (!control->parentWidget()->rect().contains(control->geometry()) ||
                !client()->rect().contains(inClient)) {
                found.push_back(std::string(row.name) + " is cut");
            }
            const bool captioned = row.kind == layout::Kind::Button ||
                                   row.kind == layout::Kind::Option ||
                                   row.kind == layout::Kind::Check;
            if (captioned && control->height() < control->fontMetrics().height()) {
                found.push_back(std::string(row.name) + " is " + std::to_string(control->height()) +
                                " pixels high, less than its caption's " +
                                std::to_string(control->fontMetrics().height()));
            }
            if (row.container == "FrameNow" && row.kind == layout::Kind::Button &&
                control->height() < control->sizeHint().height()) {
                found.push_back(std::string(row.name) + " is " + std::to_string(control->height()) +
                                " pixels high, less than its style asks for its caption, " +
                                std::to_string(control->sizeHint().height()));
            }
        }
        auto* label = child<QLabel>("Label1");
        const QRect needed = label->fontMetrics().boundingRect(
            label->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        if (!label->contentsRect().contains(needed)) {
            found.push_back("Label1's text is cut");
        }
        const int clientBottom = client()->height();
        for (const char* panel : {"FrameWhen", "FrameNow"}) {
            const int below = clientBottom - child<QWidget>(panel)->geometry().bottom() - 1;
            if (below < 2 || std::abs(below - pixels(75)) > 1) {
                found.push_back(std::string(panel) + " ends " + std::to_string(below) +
                                " pixels above the client area's bottom, not the design's " +
                                std::to_string(pixels(75)));
            }
        }
        const QWidget* list = child<QWidget>("List1");
        if (held && list->height() < list->fontMetrics().height()) {
            found.push_back("the list shows no whole line");
        }
        if (list->height() < pixels(840) - 1 && !held) {
            found.push_back("the list is " + std::to_string(list->height()) +
                            " pixels high, less than its design's " + std::to_string(pixels(840)));
        }
        const int listMargin = child<QWidget>("FrameWhen")->height() - list->y() - list->height();
        if (std::abs(listMargin - pixels(100)) > 1) {
            found.push_back("the list ends " + std::to_string(listMargin) +
                            " pixels above its panel's bottom");
        }
        return found;
    }

    // Shown, and framed where the desktop frames windows. A window manager that starts after the
    // window still takes it in, and shows it then.
    void showAndSettle() {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 30000));
        if (desktopFramesWindows()) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 30000))
                << "the window manager never framed the window";
        }
    }
    void expectWhole() const {
        (void)QTest::qWaitFor([&] { return faults().empty(); });
        for (const std::string& fault : faults()) {
            ADD_FAILURE() << fault;
        }
    }
};

TEST_F(WholeWindow, AtTheFirstShowTheClientAreaHoldsTheWholeDesign) {
    for (const StartDay& day : StartDays) {
        SCOPED_TRACE(day.name);
        clock.set(2031, day.month, day.day, 8, 0);
        startForm();
        showAndSettle();
        expectWhole();
        (void)QTest::qWaitFor([&] { return onTheScreen(); });
        EXPECT_TRUE(onTheScreen())
            << "the window reaches off the screen: " << text(form->frameGeometry()) << " on "
            << text(available());
    }
}

TEST_F(WholeWindow, TheWindowCannotBeMadeSmallerThanTheWholeDesign) {
    for (const StartDay& day : StartDays) {
        SCOPED_TRACE(day.name);
        clock.set(2031, day.month, day.day, 8, 0);
        startForm();
        showAndSettle();
        const int panelTop = child<QWidget>("FrameWhen")->y();
        const int room = available().height() - (form->frameGeometry().height() - form->height());
        const int smallest = form->windowHandle()->minimumSize().height();
        EXPECT_GE(smallest, std::min(room, form->height() - client()->height() + panelTop +
                                               pixels(4335 + 75) - 2))
            << "the desktop is not told the smallest size";
        EXPECT_LE(smallest, room) << "the smallest size is more than the screen holds";
        form->resize(100, 100);
        expectWhole();
        EXPECT_GE(client()->width(), pixels(6585) - 1);
    }
}

TEST_F(WholeWindow, ATallerWindowGivesTheListWhatItGains) {
    startForm();
    showAndSettle();
    if (heldByTheScreen()) {
        GTEST_SKIP() << "the screen holds no taller window";
    }
    const int listBefore = child<QWidget>("List1")->height();
    const int clientBefore = client()->height();
    form->resize(form->width(), form->height() + 90);
    EXPECT_TRUE(QTest::qWaitFor([&] { return client()->height() != clientBefore; }));
    expectWhole();
    EXPECT_EQ(child<QWidget>("List1")->height() - listBefore, client()->height() - clientBefore);
}

} // namespace
} // namespace lullmark
