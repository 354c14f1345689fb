/*
 * Owns one instance of each platform service and bundles them, with the folders, the help page's
 * address and the arguments, into what a Form1 is built from. The power system is picked once at
 * construction, and each bundle refers to that same one.
 */
#include "app/RealServices.h"

#include "platform/ChosenPowerSystem.h"
#include "platform/DataLocation.h"
#include "platform/Product.h"

#include <QUrl>

namespace lullmark {

RealServices::RealServices(const QString& settingsPath)
    : settings_(settingsPath)
    , power_(choosePowerSystem()) {}

Form1Services RealServices::forForm(const std::string& applicationFolder,
                                    const std::string& argumentText) {
    // The size is passed along, so the constant's text needs no terminating zero.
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
