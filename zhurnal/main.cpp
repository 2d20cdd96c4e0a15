// Zhurnal: the teacher's journal of the test's results, the records kontrol writes into the
// journal folder, in a window of the desktop's own.
//   zhurnal [FOLDER]    opens FOLDER (a share too) instead of the machine's journal folder
#include "common/qt_translations.h"
#include "common/touch.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/teacher_dialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("SewingClassroom"));
    QApplication::setApplicationName(QStringLiteral("zhurnal"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zhurnal/icon.png")));
    // What Qt shows itself (the file and print dialogs, the context menus) speaks Russian too.
    forms::installRussianQtTexts(app);
    // At a board the teacher taps: a finger's slight slide, or a tap beside a small control, still clicks.
    touch::install(app);

    zhurnal::SystemDialogs dialogs;
    zhurnal::JournalWindow window(dialogs);
    const QStringList arguments = QApplication::arguments();
    window.openAtStart(arguments.size() > 1 ? arguments.at(1) : QString());
    window.show();
    return QApplication::exec();
}
