#include "app/RealServices.h"

#include "platform/DataLocation.h"

#include "platform/NativePowerSystem.h"
#include "platform/PrintingPowerSystem.h"
#include "platform/Product.h"

#include <QUrl>

#include <iostream>

namespace lullmark {
namespace {

std::unique_ptr<PowerSystem> choosePowerSystem() {
    if (qEnvironmentVariable("LULLMARK_POWER") == QStringLiteral("print")) {
        return std::make_unique<PrintingPowerSystem>(std::cout);
    }
    return makeNativePowerSystem();
}

} // namespace

RealServices::RealServices(const QString& settingsPath)
    : settings_(settingsPath)
    , power_(choosePowerSystem()) {}

Form1Services RealServices::forForm(const std::string& applicationFolder,
                                    const std::string& argumentText) {
    const QString helpPage =
        QString::fromLocal8Bit(applicationFolder) + QLatin1Char('/') +
        QString::fromLatin1(product::HelpPageFile.data(),
                            static_cast<qsizetype>(product::HelpPageFile.size()));
    return Form1Services{boxes_,
                         yield_,
                         settings_,
                         launcher_,
                         clock_,
                         end_,
                         *power_,
                         files_,
                         textOrder_,
                         applicationFolder,
                         scheduleFolder(files_, applicationFolder),
                         QUrl::fromLocalFile(helpPage).toString(QUrl::FullyEncoded).toStdString(),
                         argumentText};
}

} // namespace lullmark
