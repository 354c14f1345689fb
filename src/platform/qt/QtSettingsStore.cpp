#include "platform/qt/QtSettingsStore.h"

#include "platform/qt/QtText.h"

#include <QStandardPaths>

namespace lullmark {
namespace {

// QSettings reads "/" and "\" in a name as a path to another group; such a name is taken as
// one opaque name, which this store never holds.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

// Undoes beginGroup() on every way out.
class GroupScope {
public:
    GroupScope(QSettings& settings, const QString& group)
        : settings_(settings) {
        settings_.beginGroup(group);
    }
    ~GroupScope() { settings_.endGroup(); }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    QSettings& settings_;
};

} // namespace

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(iniPath, QSettings::IniFormat) {}

QString QtSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lullmark/Lullmark 2.1.ini");
}

QString QtSettingsStore::storedName(const QStringList& names, const std::string& wanted) const {
    const QString name = toQt(wanted);
    for (const QString& stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0) {
            return stored;
        }
    }
    return {};
}

std::string QtSettingsStore::read(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    // Another copy of the program may have changed the file since: start from the file.
    settings_.sync();
    if (!isPlainName(section) || !isPlainName(key)) {
        return fallback;
    }
    const QString group = storedName(settings_.childGroups(), section);
    if (group.isEmpty()) {
        return fallback;
    }
    GroupScope scope(settings_, group);
    const QString name = storedName(settings_.childKeys(), key);
    if (name.isEmpty()) {
        return fallback;
    }
    return fromQt(settings_.value(name).toString());
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value) {
    settings_.sync();
    if (!isPlainName(section) || !isPlainName(key)) {
        return;
    }
    QString group = storedName(settings_.childGroups(), section);
    if (group.isEmpty()) {
        group = toQt(section);
    }
    {
        GroupScope scope(settings_, group);
        QString name = storedName(settings_.childKeys(), key);
        if (name.isEmpty()) {
            name = toQt(key);
        } else if (settings_.value(name).toString() == toQt(value)) {
            // Every write reaches the disk at once, the costliest thing the start does with the
            // settings; the program's folder, written at every start, is mostly the same.
            return;
        }
        settings_.setValue(name, toQt(value));
    }
    settings_.sync();
}

bool QtSettingsStore::remove(const std::string& section, const std::string& key) {
    settings_.sync();
    if (!isPlainName(section) || !isPlainName(key)) {
        return false;
    }
    const QString group = storedName(settings_.childGroups(), section);
    if (group.isEmpty()) {
        return false;
    }
    {
        GroupScope scope(settings_, group);
        const QString name = storedName(settings_.childKeys(), key);
        if (name.isEmpty()) {
            return false;
        }
        settings_.remove(name);
    }
    settings_.sync();
    return true;
}

} // namespace lullmark
