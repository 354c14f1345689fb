#include "app/RealServices.h"

#include "platform/ChosenPowerSystem.h"
#include "platform/DataLocation.h"
#include "platform/Product.h"

#include <QUrl>

namespace lullmark {

std::string UnchangedNotRewritten::read(const std::string& section, const std::string& key,
                                        const std::string& fallback) {
    return store_.read(section, key, fallback);
}

void UnchangedNotRewritten::write(const std::string& section, const std::string& key,
                                  const std::string& value) {
    // A fallback that differs from the value: only a stored value can read as the value.
    if (store_.read(section, key, value + '.') == value) {
        return;
    }
    store_.write(section, key, value);
}

bool UnchangedNotRewritten::remove(const std::string& section, const std::string& key) {
    return store_.remove(section, key);
}

RealServices::RealServices(const QString& settingsPath)
    : settings_(settingsPath)
    , settingsInUse_(settings_)
    , power_(choosePowerSystem()) {}

Form1Services RealServices::forForm(const std::string& applicationFolder,
                                    const std::string& argumentText) {
    const QString helpPage =
        QString::fromLocal8Bit(applicationFolder) + QLatin1Char('/') +
        QString::fromLatin1(product::HelpPageFile.data(),
                            static_cast<qsizetype>(product::HelpPageFile.size()));
    return Form1Services{boxes_,
                         yield_,
                         settingsInUse_,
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
