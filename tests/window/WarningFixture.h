#pragma once

// The window with a reboot and a lock due at 9:31 AM, a minute ahead of its clock, and its
// warning's box when there is one.
#include "window/FormFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace lullmark {

class WarningFixture : public FormFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::writeFileBytes(schedulePath(), Schedule));
        startForm();
    }
    void timeout(const char* timer) {
        ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>(timer), "timeout"));
    }
    QMessageBox* warningBox() const { return form->findChild<QMessageBox*>("WarningBox"); }
    // The open boxes' texts.
    QStringList boxTexts() const {
        QStringList texts;
        for (const QMessageBox* box : form->findChildren<QMessageBox*>("WarningBox")) {
            if (box->isVisible()) {
                texts << box->text();
            }
        }
        return texts;
    }
    static QAbstractButton* notThisTimeOf(QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Not this time")) {
                return button;
            }
        }
        return nullptr;
    }

    static constexpr const char* Schedule = "9:31 AM-Force Reboot-Repeat NO-Every Day\r\n"
                                            "9:31 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
};

} // namespace lullmark
