/*
 * Reads the journal folder through the policy and machine layers, treating a blank folder as
 * unusable and trimming the value in force.
 */
#include "journal/folder_setting.h"

namespace journal {
namespace {
bool named(const QString& folder) { return !folder.trimmed().isEmpty(); }
} // namespace

settings::InForce folderInForce() {
    settings::InForce setting = settings::inForce(QLatin1String(kFolderKey), named);
    setting.value = setting.value.trimmed();
    return setting;
}

QString folderSetting() { return folderInForce().value; }

// The machine layer alone; a value that is not text gives empty.
QString machineFolderSetting() { return settings::machineValue(QLatin1String(kFolderKey)).value_or(QString()).trimmed(); }

} // namespace journal
