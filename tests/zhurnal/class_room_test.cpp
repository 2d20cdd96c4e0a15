// The journal program's class lists and room view, driven by clicks and keys under the offscreen
// platform: a register export imported (every class of it stored, the refused rows reported), a
// list typed in and refused when a row is wrong, a list deleted, the files and folder pupils must
// be able to read; and the room view of a class on a day and in a lesson's hours, with the pupils
// who have no record, taken out as CSV and PDF.
#include "class_lists.h"
#include "class_records.h"
#include "typing.h"

#include "journal/class_list.h"
#include "zhurnal/class_lists_dialog.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/report.h"
#include "zhurnal/room_view.h"
#include "zhurnal/teacher_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Tests the journal program's class-list dialog, room view and journal window by building class
// lists in temporary folders and driving the widgets with clicks and keys. Lists are built by
// importing a CP1251 export, by typing, or by class_lists::put. Dialogs answers every file choice
// from fields each test sets beforehand, collects problems and questions instead of showing them,
// and prints straight into a PDF. Results are read back from the stored lists, file modes, table
// rows, count labels, the CSV file and the text that pdftotext extracts from the PDFs. record()
// builds journal records on one fixed day at UTC+3.
class Dialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    // Empty until a test sets csv or pdf, so an export before that gets no file name.
    QString chooseCsvFile(QWidget*, const QString&) override { return csv; }
    QString choosePdfFile(QWidget*, const QString&) override { return pdf; }
    // Paints at high resolution straight into the file named by printed, after the program's own
    // page set-up. The print path can then be read back just like the PDF export.
    void printPreview(QWidget*, const std::function<void(QPrinter&)>& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        zhurnal::setUpPage(printer);
        paint(printer);
    }
    // Collected texts let tests assert how many problems arose and what each says.
    void problem(QWidget*, const QString& text) override { problems.append(text); }
    QString chooseListFile(QWidget*, const QString&) override { return listFile; }
    // Records the question and answers with yes, which a test flips to check both answers.
    bool confirm(QWidget*, const QString& question) override {
        questions.append(question);
        return yes;
    }

    QString csv, pdf, printed, listFile;
    bool yes = true;
    QStringList problems, questions;
};

// Like control in the other test, a missing name aborts the run.
template <typename W> W* named(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QLatin1String(name));
    if (!widget) qFatal("no widget %s", name);
    return widget;
}

// Cells are joined with '|' and an absent item gives an empty cell, so a pupil with no mark yields
// a row ending in '|', as in "3|Петров|Иван|нет записи|".
QStringList tableRows(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

// ASCII is kept as is, and the contiguous Cyrillic block U+0410–U+044F maps onto 0xC0–0xFF, so
// U+0410 gives 0xC0 and U+044F gives 0xFF. Ё, ё and № are mapped singly; any other character stops
// the run.
QByteArray cp1251(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) out += char(u);
        else if (u >= 0x0410 && u <= 0x044F) out += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401) out += char(0xA8);
        else if (u == 0x0451) out += char(0xB8);
        else if (u == 0x2116) out += char(0xB9);  // №
        else qFatal("no code page 1251 code here");
    }
    return out;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open or a short write is fatal, so a test never runs on a partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// Runs pdftotext with -layout, writing to standard output through "-". If the program is missing,
// exits non-zero or runs past 30 seconds, the result is empty and the caller's contains checks
// fail with the PDF name printed.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A record begun at that time of 14.12.2026, Moscow time; finished with the mark unless it is 0.
journal::Record record(const char* surname, const char* name, const char* schoolClass, QTime began, int mark) {
    journal::Record r;
    r.surname = QString::fromUtf8(surname);
    r.name = QString::fromUtf8(name);
    r.schoolClass = QString::fromUtf8(schoolClass);
    r.level = 2;
    r.started = QDateTime(QDate(2026, 12, 14), began, QTimeZone(3 * 3600));
    // A mark of 0 leaves finished unset; the room view shows such a record with "не закончен"
    // instead of a mark. Otherwise the record finishes 900 seconds after it began.
    if (mark > 0) r.finished = r.started.addSecs(900);
    r.mark = mark;
    return r;
}

} // namespace

class ClassRoomTest : public QObject {
    Q_OBJECT

private slots:
    void anExportIsImportedClassByClassAndItsRefusedRowsReported();
    void aListTypedInIsCheckedStoredAndDeleted();
    void theRoomShowsEveryPupilOfTheListAndWhoHasNoRecord();
    void theJournalWindowOpensTheRoomOnTheRecordsOfItsFolder();

private:
    // Kept for the test object's lifetime and holds the CSV and PDF outputs of the room test.
    QTemporaryDir dir_;
};

void ClassRoomTest::anExportIsImportedClassByClassAndItsRefusedRowsReported() {
    QTemporaryDir folder;
    Dialogs dialogs;
    dialogs.listFile = folder.filePath(QStringLiteral("выгрузка.csv"));
    write(dialogs.listFile, cp1251(QStringLiteral("№;Фамилия;Имя;Отчество;Класс\r\n1;Иванова;Мария;Петровна;7б\r\n"
                                                  "2;Петров2;Иван;Ильич;7Б\r\n3;Ёлкин;Пётр;Ильич;8А\r\n")));
    zhurnal::ClassListsDialog dialog(dialogs, folder.path());
    dialog.show();
    QTest::mouseClick(named<QPushButton>(&dialog, "listImport"), Qt::LeftButton);

    QVERIFY(dialogs.problems.isEmpty());
    const QString report = dialog.report();
    // The report names the detected encoding and gives, for each class, the count saved.
    QVERIFY2(report.contains(QStringLiteral("Windows-1251")) && report.contains(QStringLiteral("класс 7Б: сохранено учеников — 1")) &&
                 report.contains(QStringLiteral("класс 8А: сохранено учеников — 1")) &&
                 report.contains(QStringLiteral("строка 3: 2; Петров2; Иван; Ильич; 7Б — фамилия «Петров2»")),
             qPrintable(report));
    // Names and classes only: no patronymic, no row number reaches the stored list.
    const journal::ClassLists lists = journal::readClassLists(folder.path());
    // Two classes, keyed by the upper-case class name even though one row gave "7б".
    QCOMPARE(lists.size(), std::size_t(2));
    QCOMPARE(lists.at(QStringLiteral("7Б")).pupils(),
             (std::vector<journal::ListedPupil>{{QStringLiteral("Иванова"), QStringLiteral("Мария"), QStringLiteral("7Б")}}));
    QFile stored(QDir(journal::classListsFolder(folder.path())).filePath(QStringLiteral("7Б.csv")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains(QStringLiteral("Петровна").toUtf8()));
    // Every account of the computer reads the lists, none but the teachers writes them.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(journal::classListsFolder(folder.path())).constData(), &info), 0);
    // Masking with 0777 drops the file-type bits, leaving the permission bits alone.
    QCOMPARE(int(info.st_mode & 0777), 0775);
    QCOMPARE(::stat(QFile::encodeName(stored.fileName()).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0664);
    // The class shown is one of those imported.
    QCOMPARE(tableRows(named<QTableWidget>(&dialog, "listPupils")), QStringList{QStringLiteral("Иванова|Мария")});
}

// The class typed as "5в" is stored as 5В and the surname is stored trimmed of its spaces. A list
// with one bad row is not stored at all until that row is removed.
void ClassRoomTest::aListTypedInIsCheckedStoredAndDeleted() {
    QTemporaryDir folder;
    Dialogs dialogs;
    zhurnal::ClassListsDialog dialog(dialogs, folder.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* classBox = named<QComboBox>(&dialog, "listClass");
    auto* table = named<QTableWidget>(&dialog, "listPupils");
    classBox->setFocus();
    typing::typeText(classBox, QStringLiteral("5в"));
    // Relies on the add button putting focus into the new row's first cell. Tab moves to the name
    // cell, and Return commits the row.
    const auto addPupil = [&](const QString& surname, const QString& name) {
        QTest::mouseClick(named<QPushButton>(&dialog, "listAdd"), Qt::LeftButton);
        typing::typeText(QApplication::focusWidget(), surname);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        typing::typeText(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    addPupil(QStringLiteral("  Смирнова "), QStringLiteral("Ольга"));
    // The digit in the name is what gets row 2 refused, as the problem text checked below shows.
    addPupil(QStringLiteral("Кузнецов"), QStringLiteral("Олег7"));
    QTest::mouseClick(named<QPushButton>(&dialog, "listSave"), Qt::LeftButton);
    QCOMPARE(dialogs.problems.size(), 1);
    QVERIFY2(dialogs.problems.front().contains(QStringLiteral("строка 2 (Кузнецов; Олег7): имя «Олег7»")),
             qPrintable(dialogs.problems.front()));
    QVERIFY(journal::readClassLists(folder.path()).empty());

    // Selecting the second row, the refused one, so the remove button deletes it. The following
    // save then adds no problem.
    table->setCurrentCell(1, 1);
    QTest::mouseClick(named<QPushButton>(&dialog, "listRemove"), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(&dialog, "listSave"), Qt::LeftButton);
    QCOMPARE(dialogs.problems.size(), 1);
    const journal::ClassLists lists = journal::readClassLists(folder.path());
    QCOMPARE(lists.size(), std::size_t(1));
    QCOMPARE(lists.at(QStringLiteral("5В")).pupils(),
             (std::vector<journal::ListedPupil>{{QStringLiteral("Смирнова"), QStringLiteral("Ольга"), QStringLiteral("5В")}}));

    // Deleting asks first; a no keeps the list.
    dialogs.yes = false;
    // With yes false, the question is recorded and the list stays on disk.
    QTest::mouseClick(named<QPushButton>(&dialog, "listDelete"), Qt::LeftButton);
    QCOMPARE(dialogs.questions, QStringList{QStringLiteral("Удалить список класса 5В?")});
    QCOMPARE(journal::readClassLists(folder.path()).size(), std::size_t(1));
    dialogs.yes = true;
    QTest::mouseClick(named<QPushButton>(&dialog, "listDelete"), Qt::LeftButton);
    QVERIFY(journal::readClassLists(folder.path()).empty());
    QCOMPARE(table->rowCount(), 0);
}

// The 7Б file has a header row and the 5А file has none; both are read as lists.
void ClassRoomTest::theRoomShowsEveryPupilOfTheListAndWhoHasNoRecord() {
    QTemporaryDir folder;
    QVERIFY(class_lists::put(folder.path(), QStringLiteral("7Б.csv"),
                             QStringLiteral("Фамилия;Имя;Класс\nЁлкина;Алёна;7Б\nИванова;Мария;7Б\nПетров;Иван;7Б\n").toUtf8()));
    QVERIFY(class_lists::put(folder.path(), QStringLiteral("5А.csv"), QStringLiteral("Сидоров;Олег;5А\n").toUtf8()));
    // The first record differs from the list only in letter case and е for ё, yet the view matches
    // it to Ёлкина Алёна. Иванова has an unfinished try at 9:02 and a mark of 4 at 10:20. "Иванова
    // А" is in no list and appears as a row numbered —.
    const std::vector<journal::Record> journalRecords = {
        record("елкина", "алена", "7б", QTime(9, 5), 5),
        record("Иванова", "Мария", "7Б", QTime(9, 2), 0),
        record("Иванова", "Мария", "7Б", QTime(10, 20), 4),
        record("Иванова А", "Мария", "7Б", QTime(9, 11), 3),
    };
    QStringList askedFor;
    Dialogs dialogs;
    zhurnal::RoomView view(dialogs, folder.path(), [&](const QString& schoolClass) {
        askedFor << schoolClass;
        return journalRecords;
    });
    view.show();
    auto* classBox = named<QComboBox>(&view, "roomClass");
    auto* table = named<QTableWidget>(&view, "roomTable");
    QCOMPARE(classBox->count(), 2);
    // The classes come in sorted order, so index 1 selects 7Б, the class the records callback is
    // then asked for.
    QCOMPARE(classBox->itemText(0), QStringLiteral("5А"));  // class order
    classBox->setCurrentIndex(1);
    named<QDateEdit>(&view, "roomDay")->setDate(QDate(2026, 12, 14));
    QCOMPARE(askedFor.last(), QStringLiteral("7Б"));
    // Across the whole day Иванова counts as marked, because her retake carries the 4; only Петров
    // has no record.
    QCOMPARE(tableRows(table), (QStringList{QStringLiteral("1|Ёлкина|Алёна|5|5"),
                                            QStringLiteral("2|Иванова|Мария|не закончен, 4|4"),
                                            QStringLiteral("3|Петров|Иван|нет записи|"),
                                            QStringLiteral("—|Иванова А|Мария|3 (нет в списке)|3")}));
    QCOMPARE(named<QLabel>(&view, "roomCounts")->text(),
             QStringLiteral("В списке 3: с оценкой 2, не закончили 0, нет записи 1; не из списка: 1"));

    // The first lesson only: the retake at 10:20 falls outside it.
    QTest::mouseClick(named<QCheckBox>(&view, "roomLesson"), Qt::LeftButton);
    // With the 9:00–9:45 window the 10:20 retake is dropped, so Иванова moves from marked to
    // unfinished.
    named<QTimeEdit>(&view, "roomFrom")->setTime(QTime(9, 0));
    named<QTimeEdit>(&view, "roomTo")->setTime(QTime(9, 45));
    QCOMPARE(tableRows(table).at(1), QStringLiteral("2|Иванова|Мария|не закончен|"));
    QCOMPARE(named<QLabel>(&view, "roomCounts")->text(),
             QStringLiteral("В списке 3: с оценкой 1, не закончили 1, нет записи 1; не из списка: 1"));

    // Out: the CSV is the rows shown, the PDF and the print hold them too.
    dialogs.csv = dir_.filePath(QStringLiteral("room.csv"));
    dialogs.pdf = dir_.filePath(QStringLiteral("room.pdf"));
    dialogs.printed = dir_.filePath(QStringLiteral("printed.pdf"));
    QTest::mouseClick(named<QPushButton>(&view, "roomCsv"), Qt::LeftButton);
    QFile csv(dialogs.csv);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The file must match byte for byte what roomCsv produces from the rows the view holds.
    QCOMPARE(csv.readAll(), zhurnal::roomCsv(QStringLiteral("7Б"), view.rows()));
    QTest::mouseClick(named<QPushButton>(&view, "roomPdf"), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(&view, "roomPrint"), Qt::LeftButton);
    QVERIFY(dialogs.problems.isEmpty());
    // The exported PDF and the printed one are checked for the same class, day, window and row
    // texts.
    for (const QString& pdf : {dialogs.pdf, dialogs.printed}) {
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Класс 7Б")) && text.contains(QStringLiteral("14.12.2026, с 09:00 до 09:45")) &&
                     text.contains(QStringLiteral("нет записи")) && text.contains(QStringLiteral("не закончен")) &&
                     text.contains(QStringLiteral("Ёлкина")),
                 qPrintable(pdf + u'\n' + text));
    }
}

// The window's own records, as read from the folder, reach the room view: those of the class, no
// others.
void ClassRoomTest::theJournalWindowOpensTheRoomOnTheRecordsOfItsFolder() {
    // Two records go into the folder: one for 7Б and one for Петров under 7А. The 7Б room must
    // therefore show Петров without a record.
    QTemporaryDir folder;
    QVERIFY(class_lists::put(folder.path(), QStringLiteral("7Б.csv"),
                             QStringLiteral("Иванова;Мария;7Б\nПетров;Иван;7Б\n").toUtf8()));
    // Level 1 with every cell left as it is: "Ди" and "Сб" clear and the third field empty are right.
    const std::vector<QString> untouched = {"0", "0", "0", "0", "", "", "", ""};
    // The test never sets the room's day and still expects the mark, so the records are dated
    // today.
    const QDateTime nine(QDate::currentDate(), QTime(9, 0));
    class_records::writeOne(folder.path(), class_records::scored(QStringLiteral("Иванова"), QStringLiteral("Мария"),
                                                                 QStringLiteral("7Б"), 1, untouched, nine, 600), 1);
    class_records::writeOne(folder.path(), class_records::scored(QStringLiteral("Петров"), QStringLiteral("Иван"),
                                                                 QStringLiteral("7А"), 1, untouched, nine, 600), 2);
    const journal::Record expected =
        class_records::scored(QStringLiteral("Иванова"), QStringLiteral("Мария"), QStringLiteral("7Б"), 1, untouched, nine, 600);
    Dialogs dialogs;
    zhurnal::JournalWindow window(dialogs);
    window.openFolder(folder.path());
    window.show();
    // Polls for up to 20 seconds until both records appear in the window's rows.
    QTRY_COMPARE_WITH_TIMEOUT(window.rows().rowCount(), 2, 20000);

    QStringList seen;
    // Queued before the action fires, the callback runs at the next pass of an event loop after
    // it. It copies the room table and rejects the view. If no RoomView exists by then, seen stays
    // empty and the final comparison fails.
    QTimer::singleShot(0, &window, [&] {
        auto* view = window.findChild<zhurnal::RoomView*>();
        if (!view) return;
        seen = tableRows(named<QTableWidget>(view, "roomTable"));
        view->reject();
    });
    window.findChild<QAction*>(QStringLiteral("roomView"))->trigger();
    // The mark is taken from a record built the same way, so the expected row follows scored
    // rather than a fixed number.
    const QString mark = QString::number(expected.mark);
    QCOMPARE(seen, (QStringList{QStringLiteral("1|Иванова|Мария|%1|%1").arg(mark), QStringLiteral("2|Петров|Иван|нет записи|")}));
}

QTEST_MAIN(ClassRoomTest)
#include "class_room_test.moc"
