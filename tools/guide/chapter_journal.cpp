// The chapter «Журнал оценок»: kontrol's name form with the journal turned on, and the teacher's
// journal program on a lesson's records.
#define QTEST_QPA_MOUSE_HANDLING
#include "class_records.h"
#include "journal/machine_settings.h"
#include "kontrol/journal_folder_default.h"
#include "kontrol/uchenik.h"
#include "tools/guide/page.h"
#include "typing.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/teacher_dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

namespace guide {
namespace {

// zhurnal's dialogs, answered as the teacher would: the folder to open is given; nothing else is
// asked here.
class GuideDialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return folder; }
    QString chooseCsvFile(QWidget*, const QString&) override { return {}; }
    QString choosePdfFile(QWidget*, const QString&) override { return {}; }
    void printPreview(QWidget*, const std::function<void(QPrinter&)>&) override {}
    void problem(QWidget*, const QString& text) override { fail("zhurnal says: " + text); }
    QString folder;
};

} // namespace

void journalPictures(Folder& out, QMap<QString, QString>& values) {
    QTemporaryDir dir;
    if (!dir.isValid()) fail("no temporary folder");
    const QString folder = dir.filePath(QStringLiteral("journal"));
    if (!QDir().mkpath(folder)) fail("cannot make " + folder);
    {
        // kontrol with the journal on, as the administrator's setting turns it on; the pupil's own
        // spool in the temporary folder too.
        QFile settings(dir.filePath(QStringLiteral("kontrol.ini")));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write("[journal]\nfolder=" + QFile::encodeName(folder) + '\n') < 0)
            fail("cannot write the journal's setting");
        settings.close();
        journal::settings::testing::useFileForTesting(settings.fileName());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        {
            KontrolRun run;
            if (!run.glavn->program().journal()) fail("the journal's setting did not turn it on");
            click(run.glavn.get(), "Test1");
            kontrol::Uchenik* form = run.glavn->program().uchenik();
            if (!form || !QTest::qWaitForWindowActive(form)) fail("Uchenik did not come up");
            typing::typeText(control(form, "Familiya"), QStringLiteral("Смирнова"));
            typeInto(form, "Imya", QStringLiteral("Дарья"));
            typeInto(form, "Klass", QStringLiteral("7Б"));
            out.save(scene(), "kontrol-uchenik.png");
        }
        journal::settings::testing::useFileForTesting(QString());
        if (dataHome.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", dataHome);
    }

    // A lesson's records, scored by the test's own rules, in the teacher's journal program.
    class_records::Lesson lesson;
    lesson.schoolClass = QStringLiteral("7Б");
    lesson.day = QDate(2026, 10, 14);
    lesson.start = QTime(10, 5);
    lesson.level = 1;
    lesson.pupils = 18;
    class_records::write(folder, class_records::recordsOf({lesson}));
    GuideDialogs dialogs;
    dialogs.folder = folder;
    zhurnal::JournalWindow window(dialogs);
    window.resize(1200, 760);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) fail("zhurnal's window is not shown");
    // As the teacher opens a folder: Ctrl+O, then the folder chosen in the dialog.
    QSignalSpy scanned(&window.source(), &zhurnal::JournalSource::scanFinished);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    if (window.folder() != QDir::cleanPath(folder)) fail("Ctrl+O opened no folder in zhurnal");
    if (window.source().scanning() && !scanned.wait(20000)) fail("zhurnal did not read the folder");
    auto* table = window.findChild<QTableView*>();
    if (!table || table->model()->rowCount() != lesson.pupils)
        fail(QStringLiteral("zhurnal shows %1 rows of %2 records").arg(table ? table->model()->rowCount() : -1).arg(lesson.pupils));
    // The lesson's day in both date fields, as a teacher looks at one lesson (a date set turns its
    // filter on); all its records stay shown.
    for (const char* name : {"fromDate", "toDate"}) {
        auto* date = window.findChild<QDateEdit*>(QLatin1String(name));
        if (!date) fail(QStringLiteral("zhurnal has no %1").arg(QLatin1String(name)));
        date->setDate(lesson.day);
    }
    auto* fromOn = window.findChild<QCheckBox*>(QStringLiteral("fromEnabled"));
    if (!fromOn || !fromOn->isChecked() || table->model()->rowCount() != lesson.pupils)
        fail("the lesson's day is not a filter that keeps its records");
    // A pupil with a mistake or two, picked by a click as the teacher would.
    const int row = 3;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
    QCoreApplication::processEvents();
    // The records lie in this run's temporary folder; the picture names the folder they lie in on a
    // classroom computer, which the teacher opens with the first button.
    auto* path = window.findChild<QLabel*>(QStringLiteral("folderPath"));
    const QString opened = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!path || !path->text().contains(opened)) fail("zhurnal does not name the folder it opened");
    path->setText(path->text().replace(opened, kontrol::defaultJournalFolder()));
    const QImage picture = window.grab().toImage();
    out.save(picture, "zhurnal.png");
    values["ZHURNAL_PICTURE"] = img(QStringLiteral("zhurnal.png"), picture.size(), QStringLiteral("Окно программы «Журнал теста» с записями класса"));
    values["ZHURNAL_CLASS"] = html(lesson.schoolClass);
}

} // namespace guide
