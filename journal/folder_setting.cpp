#include "journal/folder_setting.h"

#include "journal/machine_settings.h"

#include <QSettings>

namespace journal {

QString folderSetting() {
    const QVariant value = settings::open()->value(QLatin1String(kFolderKey));
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

} // namespace journal
