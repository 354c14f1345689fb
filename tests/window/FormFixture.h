#pragma once

#include "fakes/Fakes.h"
#include "platform/qt/QtFileStore.h"
#include "shell/Form1.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark {

// A main window on recording services, in a fresh program folder, on a desktop with a
// notification area unless a test takes it away. Its font is small enough for
// every caption at the design's own size, so the window has the design's geometry exactly.
class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        clock.set(2026, 3, 10, 9, 30, 3);
        QFont designSize(QStringLiteral("DejaVu Sans"));
        designSize.setPointSizeF(7);
        QApplication::setFont(designSize);
    }
    ~FormFixture() override { QApplication::setFont(desktopFont); }

    Form1& makeForm(const std::string& arguments = "") {
        Form1Services services{boxes,    yield, settings,  launcher, clock,    end,
                               power,    files, textOrder, folder(), folder(), "file:///help.html",
                               arguments};
        form = std::make_unique<Form1>(std::move(services), [this] { return notificationArea; });
        return *form;
    }
    Form1& startForm(const std::string& arguments = "") {
        makeForm(arguments).Form_Load();
        if (!form->isHiddenToTray()) {
            form->show();
        }
        return *form;
    }
    std::string folder() const { return dir.path().toStdString(); }
    QString schedulePath() const { return dir.filePath(QStringLiteral("rebootdata.qv")); }
    std::string bytesOnDisk() const { return testing::fileBytes(schedulePath()); }
    // Lines in the schedule file and in the window's list, as if it had read them at its start.
    void addLines(std::initializer_list<std::string> lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes.append(line).append("\r\n");
            form->schedule().add(line);
        }
        ASSERT_TRUE(testing::writeFileBytes(schedulePath(), bytes + "\r\n"));
    }

    template <typename T> T* child(const char* name) const {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Input as the user gives it.
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
    void choose(const char* option) { child<QRadioButton>(option)->setChecked(true); }
    // Types into the box as the user does: with the focus in it, over what it held.
    void type(const char* combo, const QString& text) {
        auto* box = child<QComboBox>(combo);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    void setTime(const char* hour, const char* minute, const char* meridiem) {
        type("Combo17", QString::fromUtf8(hour));
        type("Combo27", QString::fromUtf8(minute));
        type("Combo57", QString::fromUtf8(meridiem));
    }
    void select(int row) {
        auto* view = child<QListView>("List1");
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    std::string lastMessage() const { return boxes.shown.empty() ? "" : boxes.shown.back().prompt; }

    const QFont desktopFont = QApplication::font();
    bool notificationArea = true;
    QTemporaryDir dir;
    fakes::MessageBoxes boxes;
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    fakes::Launcher launcher;
    fakes::Clock clock;
    fakes::ProcessEnd end;
    fakes::PowerSystem power;
    QtFileStore files;
    AsciiTextOrder textOrder;
    std::unique_ptr<Form1> form;
};

} // namespace lullmark
