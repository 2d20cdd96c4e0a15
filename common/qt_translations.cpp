#include "common/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace forms {
namespace {
const auto kTranslatorName = QStringLiteral("russianQtTexts");
} // namespace

bool installRussianQtTexts(QCoreApplication& app) {
    if (app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) return true;
    // Owned by the application, so it lives exactly as long as the texts are looked up.
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QStringLiteral(":/translations/qtbase_ru.qm")) || !app.installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace forms
