#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>
#include <QString>

namespace lullmark {

// An INI file per user. QSettings compares names case-sensitively there, so every name is
// first matched against the names already stored, with letter case ignored.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(const QString& iniPath);
    // $XDG_CONFIG_HOME/Lullmark/Lullmark 2.1.ini (the registry on Windows).
    static QString defaultPath();

    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    bool remove(const std::string& section, const std::string& key) override;

private:
    QString storedName(const QStringList& names, const std::string& wanted) const;

    QSettings settings_;
};

} // namespace lullmark
