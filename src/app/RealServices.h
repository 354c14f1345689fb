#pragma once

#include "platform/PowerSystem.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtProcessEnd.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtTextOrder.h"
#include "shell/Form1.h"

#include <QString>
#include <memory>

namespace lullmark {

// The services the program runs on outside of tests.
class RealServices {
public:
    // LULLMARK_POWER=print prints power requests instead of making them.
    explicit RealServices(const QString& settingsPath = QtSettingsStore::defaultPath());

    // For a window in `applicationFolder`, started with these arguments.
    Form1Services forForm(const std::string& applicationFolder, const std::string& argumentText);
    QtMessageBoxes& boxes() { return boxes_; }

private:
    QtMessageBoxes boxes_;
    QtEventYield yield_;
    QtSettingsStore settings_;
    QtLauncher launcher_;
    QtClock clock_;
    QtProcessEnd end_;
    QtFileStore files_;
    QtTextOrder textOrder_;
    std::unique_ptr<PowerSystem> power_;
};

} // namespace lullmark
