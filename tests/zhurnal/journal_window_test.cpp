// The journal program's window, driven by real clicks and keys under the offscreen platform, on a
// folder of records: the table, sorting, the filters, a record in detail, the summary, the CSV read
// back by Python's csv module, the PDF read back by poppler's tools, records arriving while it is
// open, files it cannot read, and the machine's journal folder off or out of reach.
//
// The checks of the table, sorting, filters, summary and CSV take what they expect from the files
// themselves, so they run on any folder of records: on the class folder made here, and also on the
// folder named by ZHURNAL_RECORDS (records written by kontrol itself, say), which is only read.
// With ZHURNAL_SHOTS set to a folder, the window and the PDF's pages are saved there as pictures.
#include "class_records.h"

#include "journal/record.h"
#include "journal/machine_settings.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/record_detail.h"
#include "zhurnal/record_file.h"
#include "zhurnal/report.h"
#include "zhurnal/teacher_dialogs.h"
#include "typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <memory>

#include <sys/stat.h>

using zhurnal::JournalWindow;

namespace {

// Answers the window's questions in the teacher's place and notes what it was told.
class AnsweringDialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return folder; }
    QString chooseCsvFile(QWidget*, const QString& suggested) override {
        suggestedCsv = suggested;
        return csv;
    }
    QString choosePdfFile(QWidget*, const QString&) override { return pdf; }
    // The preview shows what the printer is given: here a PDF through Qt's printer.
    void printPreview(QWidget*, const std::function<void(QPrinter&)>& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        zhurnal::setUpPage(printer);
        paint(printer);
    }
    void problem(QWidget*, const QString& text) override { problems.append(text); }

    QString folder, csv, pdf, printed, suggestedCsv;
    QStringList problems;
};

// The records of a folder as the journal's own reader of files reads them, one by one.
std::map<QString, journal::Record> recordsIn(const QString& folder) {
    std::map<QString, journal::Record> records;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        journal::ReadResult result = journal::readFile(dir.filePath(name));
        if (result.status == journal::ReadStatus::Fine) records.emplace(name, std::move(result.record));
    }
    return records;
}

QString localText(const QDateTime& time, const char* format) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(QLatin1String(format));
}
QString pupilOf(const journal::Record& r) { return r.surname + u' ' + r.name; }
// Names as a teacher would look them up: lowercase, "ё" as "е".
QString plainFolded(QString text) { return text.toLower().replace(u'ё', u'е'); }

// Class order as the school has it: the number, then the letter.
std::pair<int, QString> classOrder(const QString& schoolClass) {
    int digits = 0;
    while (digits < schoolClass.size() && schoolClass.at(digits).isDigit()) ++digits;
    return {schoolClass.left(digits).toInt(), plainFolded(schoolClass.mid(digits))};
}

template <typename W> W* named(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QLatin1String(name));
    if (!widget) qFatal("no widget %s", name);
    return widget;
}

QStringList column(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts.append(table->model()->index(row, column).data().toString());
    return texts;
}

QStringList rowTexts(const QTableView* table, int row) {
    QStringList texts;
    for (int c = 0; c < zhurnal::ColumnCount; ++c) texts.append(table->model()->index(row, c).data().toString());
    return texts;
}

QStringList rowOf(const journal::Record& r) {
    return {localText(r.finished, "dd.MM.yyyy HH:mm"),
            r.schoolClass,
            pupilOf(r),
            QString::number(r.level),
            QStringLiteral("%1 из 8").arg(r.right),
            QString::number(r.mark),
            QString::fromStdString(zhurnal::durationText(r.started.secsTo(r.finished))),
            r.computer};
}

void clickHeader(QTableView* table, int section) {
    QHeaderView* header = table->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickRow(QTableView* table, int row) {
    table->scrollTo(table->model()->index(row, zhurnal::Pupil));
    const QRect cell = table->visualRect(table->model()->index(row, zhurnal::Pupil));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::processEvents();  // the record's widgets shown and laid out
}

void chooseClass(QComboBox* combo, const QString& text) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

// Types a date into a date field as the teacher would: the day selected, then its digits, the
// month's and the year's, the field moving on from each full section to the next.
void typeDate(QDateEdit* edit, const QDate& date) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(edit, date.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(edit, Qt::Key_Enter);
}

// Waits until the window has read the folder as it stands.
bool settled(JournalWindow& window) {
    QSignalSpy finished(&window.source(), &zhurnal::JournalSource::scanFinished);
    window.source().rescan();
    return finished.wait(20000) || !window.source().scanning();
}

QString shotsFolder() { return qEnvironmentVariable("ZHURNAL_SHOTS"); }

void saveShot(QWidget* window, const QString& name) {
    if (shotsFolder().isEmpty()) return;
    QDir().mkpath(shotsFolder());
    window->grab().save(QDir(shotsFolder()).filePath(name + QStringLiteral(".png")));
}

QString run(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) qFatal("%s did not finish", qPrintable(program));
    if (status) *status = process.exitCode();
    if (process.exitCode() != 0) qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class JournalWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tableShowsEveryRecordOfTheFolder_data() { folders(); }
    void tableShowsEveryRecordOfTheFolder();
    void columnsSortByWhatTheyMean_data() { folders(); }
    void columnsSortByWhatTheyMean();
    void classesAndDatesSortAsTheSchoolCountsThem();
    void filtersShowTheRowsAsked_data() { folders(); }
    void filtersShowTheRowsAsked();
    void nameFilterIgnoresCaseAndTheLetterYo();
    void summaryCountsTheRowsShown_data() { folders(); }
    void summaryCountsTheRowsShown();
    void detailLaysTheAnswersOutAsTheLevelForm();
    void csvReadsBackCellByCell_data() { folders(); }
    void csvReadsBackCellByCell();
    void printAndPdfHoldTheRowsShownAndTheSummary();
    void recordArrivingWhileOpenAppearsKeepingSelectionAndSort();
    void recordArrivesWithoutChangeNotifications();
    void unreadableFilesAreListedAndSkipped();
    void machineFolderOffOrOutOfReach();

private:
    void folders();
    std::unique_ptr<JournalWindow> openOn(const QString& folder, zhurnal::JournalSource::Options options = {});

    QTemporaryDir root_;
    QString classFolder_;
    std::map<QString, journal::Record> classRecords_;
    QString yozhikova_, shchukin_;  // the files of two records whose answers are known here
    AnsweringDialogs dialogs_;
};

void JournalWindowTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // the teacher's own settings out of the way
    QSettings(QStringLiteral("SewingClassroom"), QStringLiteral("zhurnal")).clear();
    // No machine setting of this computer takes part: an empty one of the test's own.
    journal::settings::testing::useFileForTesting(root_.filePath(QStringLiteral("kontrol.ini")));

    classFolder_ = root_.filePath(QStringLiteral("class"));
    QDir().mkpath(classFolder_);
    class_records::write(classFolder_, class_records::recordsOf(class_records::term()));
    const QTimeZone moscow(3 * 3600);
    yozhikova_ = class_records::writeOne(
        classFolder_,
        class_records::scored(QStringLiteral("Ёжикова"), QStringLiteral("Алёна"), QStringLiteral("6А"), 1,
                              {"0", "1", "1", "1", "3", "2", "", "2"},
                              QDateTime(QDate(2026, 11, 30), QTime(9, 20), moscow), 579),
        1);
    // A computer and an account named as no school names them: text, never markup or a formula.
    journal::Record shchukin = class_records::scored(
        QStringLiteral("Щукин"), QStringLiteral("Фёдор"), QStringLiteral("6А"), 2,
        {"ст", "дб", "", "сб", "3", "2", "1", "1"}, QDateTime(QDate(2026, 12, 2), QTime(10, 0), moscow), 1500,
        QStringLiteral("<b>kab-3</b>"));
    shchukin.account = QStringLiteral("=2+3");
    shchukin_ = class_records::writeOne(classFolder_, shchukin, 2);
    classRecords_ = recordsIn(classFolder_);
    QCOMPARE(int(classRecords_.size()), 25 + 25 + 12 + 8 + 6 + 2);
}

void JournalWindowTest::cleanup() { dialogs_ = AnsweringDialogs(); }

void JournalWindowTest::folders() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("class folder") << classFolder_;
    const QString given = qEnvironmentVariable("ZHURNAL_RECORDS");
    if (!given.isEmpty()) QTest::newRow("ZHURNAL_RECORDS") << given;
}

std::unique_ptr<JournalWindow> JournalWindowTest::openOn(const QString& folder, zhurnal::JournalSource::Options options) {
    auto window = std::make_unique<JournalWindow>(dialogs_, options);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window is not shown");
    dialogs_.folder = folder;
    // As the teacher opens it: Ctrl+O, then the folder chosen in the dialog.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    if (window->folder() != QDir::cleanPath(folder)) qFatal("Ctrl+O opened no folder");
    if (!settled(*window)) qFatal("the folder was not read");
    return window;
}

// ---- The table -------------------------------------------------------------------------------------

void JournalWindowTest::tableShowsEveryRecordOfTheFolder() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), int(records.size()));

    QStringList expected, shown;
    for (const auto& [file, record] : records) expected.append(rowOf(record).join(u'|'));
    for (int row = 0; row < table->model()->rowCount(); ++row) shown.append(rowTexts(table, row).join(u'|'));
    expected.sort();
    shown.sort();
    QCOMPARE(shown, expected);
    QVERIFY(window->windowTitle().contains(QStringLiteral("%1 запис").arg(records.size())));
    QCOMPARE(named<QLabel>(window.get(), "folderPath")->text(),
             QStringLiteral("Папка: %1").arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
    if (folder == classFolder_) {
        QCOMPARE(table->model()->headerData(zhurnal::When, Qt::Horizontal).toString(), QStringLiteral("Дата и время"));
        saveShot(window.get(), QStringLiteral("zhurnal-table"));
    }
}

void JournalWindowTest::columnsSortByWhatTheyMean() {
    QFETCH(QString, folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    // Each column, clicked once (ascending) and again (descending), keeps its rows in the order of
    // what it means.
    const auto check = [&](int section, const std::function<bool(const QString&, const QString&)>& notAfter) {
        for (const bool ascending : {true, false}) {
            clickHeader(table, section);
            QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), section);
            QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            const QStringList texts = column(table, section);
            for (int i = 1; i < texts.size(); ++i) {
                const bool ordered = ascending ? notAfter(texts[i - 1], texts[i]) : notAfter(texts[i], texts[i - 1]);
                if (!ordered) QFAIL(qPrintable(QStringLiteral("column %1 out of order at row %2: %3, %4")
                                                   .arg(section).arg(i).arg(texts[i - 1], texts[i])));
            }
        }
    };
    const auto time = [](const QString& text) { return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm")); };
    const auto number = [](const QString& text) { return text.section(u' ', 0, 0).toInt(); };
    // The table shows each record in the time of its computer; all of one school share one zone.
    check(zhurnal::When, [&](const QString& a, const QString& b) { return time(a) <= time(b); });
    check(zhurnal::Class, [](const QString& a, const QString& b) { return classOrder(a) <= classOrder(b); });
    check(zhurnal::Pupil, [](const QString& a, const QString& b) { return plainFolded(a) <= plainFolded(b); });
    check(zhurnal::Right, [&](const QString& a, const QString& b) { return number(a) <= number(b); });
    check(zhurnal::Mark, [&](const QString& a, const QString& b) { return number(a) <= number(b); });
}

void JournalWindowTest::classesAndDatesSortAsTheSchoolCountsThem() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Class);
    QStringList classes = column(table, zhurnal::Class);
    classes.removeDuplicates();
    QCOMPARE(classes, QStringList({"5А", "6А", "7Б", "7В", "10А"}));  // as text "10А" would come first
    auto* combo = named<QComboBox>(window.get(), "classFilter");
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered.append(combo->itemText(i));
    QCOMPARE(offered, QStringList({"все классы", "5А", "6А", "7Б", "7В", "10А"}));

    // From the end of November to January: as text, "01.12.2026" and "12.01.2027" would lead.
    clickHeader(table, zhurnal::When);
    const QStringList when = column(table, zhurnal::When);
    QVERIFY2(when.first().startsWith(QStringLiteral("30.11.2026")), qPrintable(when.first()));
    QVERIFY2(when.last().startsWith(QStringLiteral("12.01.2027")), qPrintable(when.last()));
    // Time taken sorts by seconds, not by its text ("25 мин 0 с" after "9 мин 39 с").
    clickHeader(table, zhurnal::Duration);
    const QStringList taken = column(table, zhurnal::Duration);
    QVERIFY(taken.indexOf(QStringLiteral("9 мин 39 с")) < taken.indexOf(QStringLiteral("25 мин 0 с")));
}

// ---- Filters ----------------------------------------------------------------------------------------

void JournalWindowTest::filtersShowTheRowsAsked() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    QVERIFY(!records.empty());
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    const auto shownCount = [&] { return table->model()->rowCount(); };

    // The class with the most records.
    std::map<QString, int> perClass;
    for (const auto& [file, r] : records) ++perClass[r.schoolClass];
    const QString schoolClass =
        std::max_element(perClass.begin(), perClass.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    chooseClass(named<QComboBox>(window.get(), "classFilter"), schoolClass);
    QCOMPARE(shownCount(), perClass[schoolClass]);
    for (const QString& shown : column(table, zhurnal::Class)) QCOMPARE(shown, schoolClass);

    // From the first day of that class's records but one, to the last: both ends included.
    std::vector<QDate> days;
    for (const auto& [file, r] : records)
        if (r.schoolClass == schoolClass)
            days.push_back(r.finished.toOffsetFromUtc(r.finished.offsetFromUtc()).date());
    std::sort(days.begin(), days.end());
    const QDate from = days[days.size() / 2], to = days.back();
    typeDate(named<QDateEdit>(window.get(), "fromDate"), from);
    QVERIFY(named<QCheckBox>(window.get(), "fromEnabled")->isChecked());  // a date typed is a date used
    QCOMPARE(named<QDateEdit>(window.get(), "fromDate")->date(), from);
    typeDate(named<QDateEdit>(window.get(), "toDate"), to);
    QCOMPARE(named<QDateEdit>(window.get(), "toDate")->date(), to);
    const int inRange = int(std::count_if(days.begin(), days.end(), [&](QDate d) { return d >= from && d <= to; }));
    QCOMPARE(shownCount(), inRange);

    // The dates off again by their check boxes; a name as part of a word, any case.
    QTest::mouseClick(named<QCheckBox>(window.get(), "fromEnabled"), Qt::LeftButton);
    QTest::mouseClick(named<QCheckBox>(window.get(), "toEnabled"), Qt::LeftButton);
    QCOMPARE(shownCount(), perClass[schoolClass]);
    const journal::Record& someone = records.begin()->second;
    const QString query = someone.surname.left(3).toUpper();
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, query);
    int expected = 0;
    for (const auto& [file, r] : records)
        expected += r.schoolClass == schoolClass && plainFolded(pupilOf(r)).contains(plainFolded(query)) ? 1 : 0;
    QCOMPARE(shownCount(), expected);
    for (const QString& pupil : column(table, zhurnal::Pupil)) QVERIFY(plainFolded(pupil).contains(plainFolded(query)));

    QTest::mouseClick(named<QPushButton>(window.get(), "resetFilter"), Qt::LeftButton);
    QCOMPARE(shownCount(), int(records.size()));
    QVERIFY(name->text().isEmpty());
    QCOMPARE(named<QComboBox>(window.get(), "classFilter")->currentIndex(), 0);
}

void JournalWindowTest::nameFilterIgnoresCaseAndTheLetterYo() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    for (const QString& query : {QStringLiteral("ежик"), QStringLiteral("ЁЖИК"), QStringLiteral("алена ежи")}) {
        name->clear();
        QTest::mouseClick(name, Qt::LeftButton);
        typing::typeText(name, query);
        QCOMPARE(column(table, zhurnal::Pupil), QStringList({"Ёжикова Алёна"}));
    }
    // The record selected stays selected, and in detail, as the filter widens again.
    clickRow(table, 0);
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    QCOMPARE(detail->file(), yozhikova_);
    name->clear();
    QCOMPARE(table->model()->rowCount(), int(classRecords_.size()));
    const QModelIndexList selected = table->selectionModel()->selectedRows(zhurnal::Pupil);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().data().toString(), QStringLiteral("Ёжикова Алёна"));
    QCOMPARE(detail->file(), yozhikova_);
    // Ctrl+F goes to the name field from anywhere in the window.
    table->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(name->hasFocus());
}

// ---- The summary -------------------------------------------------------------------------------------

void JournalWindowTest::summaryCountsTheRowsShown() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    std::map<QString, int> perClass;
    for (const auto& [file, r] : records) ++perClass[r.schoolClass];
    // Everything, then one class.
    for (const QString& schoolClass : {QString(), perClass.rbegin()->first}) {
        if (!schoolClass.isEmpty()) chooseClass(named<QComboBox>(window.get(), "classFilter"), schoolClass);
        std::array<int, 6> marks{};
        std::array<std::array<int, 8>, 2> wrong{};
        std::array<int, 2> levels{};
        QSet<QString> pupils;
        int count = 0;
        for (const auto& [file, r] : records) {
            if (!schoolClass.isEmpty() && r.schoolClass != schoolClass) continue;
            ++count;
            ++marks[std::size_t(r.mark)];
            ++levels[std::size_t(r.level - 1)];
            pupils.insert(plainFolded(pupilOf(r)) + u'|' + plainFolded(r.schoolClass));
            for (std::size_t i = 0; i < r.answers.size(); ++i) wrong[std::size_t(r.level - 1)][i] += r.answers[i].right ? 0 : 1;
        }
        const QString counts = named<QLabel>(window.get(), "summaryCounts")->text();
        QVERIFY2(counts.startsWith(QStringLiteral("%1 запис").arg(count)), qPrintable(counts));
        QVERIFY2(counts.contains(QStringLiteral(", %1 учени").arg(pupils.size())), qPrintable(counts));
        for (int mark = 1; mark <= 5; ++mark)
            QCOMPARE(named<QLabel>(window.get(), qPrintable(QStringLiteral("mark%1").arg(mark)))->text(),
                     QString::number(marks[std::size_t(mark)]));
        for (int level = 1; level <= 2; ++level) {
            const auto cells = journal::cellsOfLevel(level);
            QCOMPARE(named<QWidget>(window.get(), qPrintable(QStringLiteral("level%1Title").arg(level)))->isVisibleTo(window.get()),
                     levels[std::size_t(level - 1)] > 0);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const QString text =
                    named<QLabel>(window.get(), qPrintable(QStringLiteral("wrong_%1").arg(QLatin1String(cells[i].name))))->text();
                QVERIFY2(text.endsWith(QStringLiteral(": %1").arg(wrong[std::size_t(level - 1)][i])),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(cells[i].name), text)));
            }
        }
    }
}

// ---- One record -------------------------------------------------------------------------------------

void JournalWindowTest::detailLaysTheAnswersOutAsTheLevelForm() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    QVERIFY(named<QLabel>(window.get(), "detailPlaceholder")->isVisible());

    // Level 1: check boxes in a row, then the fields of question 2 with their measurements beside.
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("ёжикова"));
    QCOMPARE(table->model()->rowCount(), 1);
    clickRow(table, 0);
    QCOMPARE(detail->file(), yozhikova_);
    QCOMPARE(named<QLabel>(detail, "detailPupil")->text(), QStringLiteral("Ёжикова Алёна, 6А"));
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 1 · верно 6 из 8 · оценка 4"));
    QCOMPARE(named<QLabel>(detail, "detailTime")->text(), QStringLiteral("30.11.2026, с 09:20:00 до 09:29:39 (9 мин 39 с)"));
    struct Shown {
        const char* cell;
        const char* value;
        bool right;
        const char* hint;  // under a wrong cell
    };
    const Shown level1[] = {{"O111", "0", true, nullptr},  {"O112", "1", true, nullptr},
                            {"O113", "1", true, nullptr},  {"O114", "1", false, "нужно: не отмечать"},
                            {"O121", "3", true, nullptr},  {"O122", "2", true, nullptr},
                            {"O123", "", true, nullptr},   {"O124", "2", false, "нужно: 1"}};
    QRect previous;
    for (const Shown& s : level1) {
        auto* cell = named<zhurnal::AnswerCell>(detail, s.cell);
        QCOMPARE(cell->value(), QString::fromUtf8(s.value));
        QCOMPARE(cell->isRight(), s.right);
        QCOMPARE(cell->verdict(), s.right ? QStringLiteral("верно") : QStringLiteral("неверно"));
        QCOMPARE(cell->isCheckBox(), s.cell[2] == '1');
        auto* hint = detail->findChild<QLabel*>(QStringLiteral("%1_hint").arg(QLatin1String(s.cell)));
        QCOMPARE(hint != nullptr, s.hint != nullptr);
        if (hint) QCOMPARE(hint->text(), QString::fromUtf8(s.hint));
        // Left to right within a question; question 2's row below question 1's.
        const QRect at(cell->mapTo(detail, QPoint()), cell->size());
        if (s.cell[3] != '1') QVERIFY2(at.left() > previous.right() && at.top() == previous.top(), s.cell);
        else if (!previous.isNull()) QVERIFY2(at.top() > previous.bottom(), s.cell);
        previous = at;
    }
    // Each field of question 2 has its measurement just to its right, as on the form.
    for (const auto& [cell, measurement] : {std::pair{"O121", "Ст"}, {"O122", "Ди"}, {"O123", "Дтс"}, {"O124", "Сб"}}) {
        auto* field = named<QWidget>(detail, cell);
        const QPoint right = field->mapTo(detail, QPoint(field->width() + 4, field->height() / 2));
        bool found = false;
        for (QLabel* label : detail->findChildren<QLabel*>())
            found |= label->text() == QString::fromUtf8(measurement) && label->isVisible() &&
                     QRect(label->mapTo(detail, QPoint()), label->size()).adjusted(-6, 0, 0, 0).contains(right);
        QVERIFY2(found, cell);
    }
    QVERIFY(named<QWidget>(detail, "question2")->findChildren<QLabel*>().size() > 3);  // the purposes 1 to 3

    // Level 2: the words of question 1 as typed; what any of them had to be said once.
    name->clear();
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("щукин"));
    clickRow(table, 0);
    QCOMPARE(detail->file(), shchukin_);
    const Shown level2[] = {{"O211", "ст", true, nullptr}, {"O212", "дб", false, nullptr},
                            {"O213", "", false, nullptr},  {"O214", "сб", true, nullptr},
                            {"O221", "3", true, nullptr},  {"O222", "2", true, nullptr},
                            {"O223", "1", false, "нужно: 4"}, {"O224", "1", true, nullptr}};
    for (const Shown& s : level2) {
        auto* cell = named<zhurnal::AnswerCell>(detail, s.cell);
        QCOMPARE(cell->value(), QString::fromUtf8(s.value));
        QCOMPARE(cell->isRight(), s.right);
        auto* hint = detail->findChild<QLabel*>(QStringLiteral("%1_hint").arg(QLatin1String(s.cell)));
        QCOMPARE(hint != nullptr, s.hint != nullptr);
    }
    QCOMPARE(named<QLabel>(detail, "question1_hint")->text(), QStringLiteral("нужно в каждой клетке: ди, дтс, сб или ст"));
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 2 · верно 5 из 8 · оценка 3"));
    // What a record holds is shown as text, never read as markup.
    auto* computer = named<QLabel>(detail, "detailComputer");
    QCOMPARE(computer->textFormat(), Qt::PlainText);
    QCOMPARE(computer->text(), QStringLiteral("Компьютер: <b>kab-3</b>, учётная запись: =2+3"));
    for (QLabel* label : window->findChildren<QLabel*>())
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + u' ' + label->text()));
    saveShot(window.get(), QStringLiteral("zhurnal-detail-level2"));

    // The filter hides the record: nothing is selected, nothing shown.
    name->clear();
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("никого нет"));
    QVERIFY(detail->file().isEmpty());
}

// ---- CSV, print, PDF --------------------------------------------------------------------------------

void JournalWindowTest::csvReadsBackCellByCell() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Pupil);
    dialogs_.csv = root_.filePath(QStringLiteral("journal.csv"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogs_.problems.isEmpty());
    QVERIFY(dialogs_.suggestedCsv.endsWith(QStringLiteral(".csv")));

    QFile file(dialogs_.csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), qsizetype(records.size() + 1));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));  // no line ends in LF alone

    // Python's own CSV reader, as a spreadsheet reads it: ";" between fields, quoting by doubling.
    int status = -1;
    const QString json = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                             "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                              dialogs_.csv},
                             &status);
    QCOMPARE(status, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
    QCOMPARE(rows.size(), qsizetype(records.size() + 1));
    QCOMPARE(rows.at(0).toVariant().toStringList(),
             QStringList({"Дата", "Время", "Класс", "Фамилия", "Имя", "Уровень", "Верных ответов", "Оценка", "Затрачено",
                          "Компьютер", "Учётная запись"}));
    // In the table's order, each line the record of its row, field by field.
    std::map<QString, const journal::Record*> byRow;
    for (const auto& [name, r] : records) byRow[rowOf(r).join(u'|')] = &r;
    const auto guarded = [](const QString& text) {
        return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) ? u'\'' + text : text;
    };
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const journal::Record* r = byRow.at(rowTexts(table, row).join(u'|'));
        const QStringList expected = {localText(r->finished, "dd.MM.yyyy"),
                                      localText(r->finished, "HH:mm"),
                                      r->schoolClass,
                                      r->surname,
                                      r->name,
                                      QString::number(r->level),
                                      QString::number(r->right),
                                      QString::number(r->mark),
                                      QString::fromStdString(zhurnal::durationText(r->started.secsTo(r->finished))),
                                      guarded(r->computer),
                                      guarded(r->account)};
        QCOMPARE(rows.at(row + 1).toVariant().toStringList(), expected);
    }
    if (folder == classFolder_) QVERIFY(json.contains(QStringLiteral("\"'=2+3\"")));  // the account, kept as text
}

void JournalWindowTest::printAndPdfHoldTheRowsShownAndTheSummary() {
    auto window = openOn(classFolder_);
    chooseClass(named<QComboBox>(window.get(), "classFilter"), QStringLiteral("7Б"));
    QCOMPARE(named<QTableView>(window.get(), "records")->model()->rowCount(), 50);

    // Saved as PDF from the tool bar, and printed (the preview's printer, here Qt's PDF printer).
    dialogs_.pdf = root_.filePath(QStringLiteral("journal.pdf"));
    dialogs_.printed = root_.filePath(QStringLiteral("printed.pdf"));
    auto* toolbar = named<QToolBar>(window.get(), "toolbar");
    QTest::mouseClick(toolbar->widgetForAction(named<QAction>(window.get(), "exportPdf")), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(dialogs_.problems.isEmpty());

    // The pages as pictures: poppler draws them (and they are kept to be looked at).
    const QString pictures = shotsFolder().isEmpty() ? root_.filePath(QStringLiteral("pages")) : shotsFolder();
    QDir().mkpath(pictures);
    for (const auto& [pdf, name] : {std::pair{dialogs_.pdf, "zhurnal-pdf"}, {dialogs_.printed, "zhurnal-printed"}}) {
        int status = -1;
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), pdf,
                                         QDir(pictures).filePath(QLatin1String(name))},
            &status);
        QCOMPARE(status, 0);
        QImage first(QDir(pictures).filePath(QStringLiteral("%1-1.png").arg(QLatin1String(name))));
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(579, 819));  // A4 at 70 dpi
    }

    for (const QString& pdf : {dialogs_.pdf, dialogs_.printed}) {
        int status = -1;
        const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &status);
        QCOMPARE(status, 0);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pages >= 2, qPrintable(info));  // fifty rows and the summary do not fit one page
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &status);
        QCOMPARE(status, 0);
        for (const QString& expected :
             {QStringLiteral("Журнал теста по конструированию юбок"), QStringLiteral("Отбор: класс 7Б; все даты"),
              QStringLiteral("50 записей, 25 учеников"), QStringLiteral("Дата и время"), QStringLiteral("Иванова Мария"),
              QStringLiteral("Ёлкина Алёна"), QStringLiteral("Итоги"),
              QStringLiteral("Уровень 1 (25 записей): сколько ошиблись в каждой клетке"),
              QStringLiteral("Уровень 2 (25 записей): сколько ошиблись в каждой клетке"), QStringLiteral("клетка 4:")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // Only the rows shown: a pupil of 6А is not in it.
        QVERIFY(!text.contains(QStringLiteral("Ёжикова")));
    }
}

// ---- A lesson under way -------------------------------------------------------------------------------

void JournalWindowTest::recordArrivingWhileOpenAppearsKeepingSelectionAndSort() {
    const QString folder = root_.filePath(QStringLiteral("lesson"));
    QDir().mkpath(folder);
    std::vector<journal::Record> lesson = class_records::recordsOf({{QStringLiteral("8Г"), QDate(2027, 2, 3), QTime(10, 0), 1, 26}});
    const journal::Record late = lesson.back();
    lesson.pop_back();
    class_records::write(folder, lesson);
    // Fifty seconds between looks: what arrives is seen through the system's notification.
    auto window = openOn(folder, {true, 50000});
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), 25);
    clickHeader(table, zhurnal::Pupil);
    clickRow(table, 3);
    const QString selected = named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file();
    QVERIFY(!selected.isEmpty());
    const QString selectedPupil = rowTexts(table, 3).at(zhurnal::Pupil);

    // A temporary file, as kontrol writes each record through one, is never read.
    QFile temporary(QDir(folder).filePath(QStringLiteral("20270203-101500-class-pc-26-0000000000000001.json.Xa91Qz")));
    QVERIFY(temporary.open(QIODevice::WriteOnly));
    temporary.write("{\"format\": \"sewing-cla");
    temporary.close();
    class_records::writeOne(folder, late, 77);
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 26, 10000);
    QVERIFY(named<QWidget>(window.get(), "unreadBox")->isHidden());

    const QStringList pupils = column(table, zhurnal::Pupil);
    QVERIFY(pupils.contains(pupilOf(late)));
    for (int i = 1; i < pupils.size(); ++i) QVERIFY(plainFolded(pupils[i - 1]) <= plainFolded(pupils[i]));
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), int(zhurnal::Pupil));
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().sibling(rows.front().row(), zhurnal::Pupil).data().toString(), selectedPupil);
    QCOMPARE(named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file(), selected);
    QVERIFY(window->windowTitle().contains(QStringLiteral("26 записей")));

    // A file gone from the folder goes from the table, and from the detail: the table selects the
    // next row, as a table does, and the detail follows it.
    QVERIFY(QFile::remove(QDir(folder).filePath(selected)));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 25, 10000);
    QVERIFY(!column(table, zhurnal::Pupil).contains(selectedPupil));
    const QModelIndexList now = table->selectionModel()->selectedRows();
    QCOMPARE(now.size(), 1);
    const QString shown = named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file();
    QVERIFY(shown != selected);
    QCOMPARE(named<QLabel>(window.get(), "detailPupil")->text().section(u',', 0, 0),
             now.front().sibling(now.front().row(), zhurnal::Pupil).data().toString());
}

void JournalWindowTest::recordArrivesWithoutChangeNotifications() {
    // A network share reports nothing: the folder is looked at again every so often all the same.
    const QString folder = root_.filePath(QStringLiteral("share"));
    QDir().mkpath(folder);
    auto window = openOn(folder, {false, 300});
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), 0);
    class_records::write(folder, class_records::recordsOf({{QStringLiteral("9А"), QDate(2027, 3, 1), QTime(9, 0), 2, 3}}));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 3, 10000);
}

// ---- Files it cannot read ------------------------------------------------------------------------------

void JournalWindowTest::unreadableFilesAreListedAndSkipped() {
    const QString folder = root_.filePath(QStringLiteral("mixed"));
    QDir().mkpath(folder);
    const QDir dir(folder);
    class_records::write(folder, class_records::recordsOf({{QStringLiteral("11В"), QDate(2027, 4, 5), QTime(12, 0), 1, 4}}));
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const journal::Record sample = classRecords_.begin()->second;
    QByteArray newer = journal::toJson(sample);
    newer.replace("\"version\": 1", "\"version\": 7");
    QByteArray broken = journal::toJson(sample);
    broken.replace("\"mark\": ", "\"mark\": 1");  // a mark the count does not give
    put("cut-short.json", journal::toJson(sample).left(200));
    put("foreign.json", "{\"format\": \"someone-else\", \"version\": 1}");
    put("newer.json", newer);
    put("mark.json", broken);
    put("huge.json", QByteArray(journal::kMaxRecordBytes + 10, ' '));
    put("notes.txt", "not a record and not named as one");
    QVERIFY(dir.mkdir(QStringLiteral("folder.json")));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.json"))).constData(), 0600) == 0);

    auto window = openOn(folder);
    QCOMPARE(named<QTableView>(window.get(), "records")->model()->rowCount(), 4);
    auto* unread = named<QTreeWidget>(window.get(), "unreadFiles");
    QVERIFY(named<QWidget>(window.get(), "unreadBox")->isVisible());
    std::map<QString, QString> reasons;
    for (int i = 0; i < unread->topLevelItemCount(); ++i)
        reasons[unread->topLevelItem(i)->text(0)] = unread->topLevelItem(i)->text(1);
    QCOMPARE(int(reasons.size()), 5);
    QVERIFY2(reasons["cut-short.json"].contains(QStringLiteral("не в формате JSON")), qPrintable(reasons["cut-short.json"]));
    QCOMPARE(reasons["foreign.json"], QStringLiteral("не запись журнала теста"));
    QCOMPARE(reasons["newer.json"], QStringLiteral("запись версии 7 сделана более новой программой"));
    QCOMPARE(reasons["mark.json"], QStringLiteral("оценка не сходится с числом верных ответов"));
    QCOMPARE(reasons["huge.json"], QStringLiteral("файл больше 64 КБ"));
    QCOMPARE(named<QLabel>(window.get(), "unreadTitle")->text(),
             QStringLiteral("Не удалось прочитать (5 файлов) — эти файлы пропущены:"));

    // A pipe in a record's place is refused at once rather than waited on.
    QCOMPARE(zhurnal::readRecordFile(dir.filePath(QStringLiteral("pipe.json"))).problem, QStringLiteral("не обычный файл"));

    // The file cut short was a copy under way: complete, it is read again and joins the table.
    QSaveFile whole(dir.filePath(QStringLiteral("cut-short.json")));
    QVERIFY(whole.open(QIODevice::WriteOnly));
    whole.write(journal::toJson(sample));
    QVERIFY(whole.commit());
    QTRY_COMPARE_WITH_TIMEOUT(named<QTableView>(window.get(), "records")->model()->rowCount(), 5, 10000);
    QCOMPARE(unread->topLevelItemCount(), 4);

    // Nothing was changed or removed.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("huge.json"))).size() == journal::kMaxRecordBytes + 10);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 4 + 8);
}

// ---- The machine's journal folder ---------------------------------------------------------------------

void JournalWindowTest::machineFolderOffOrOutOfReach() {
    const QString ini = journal::settings::filePath();
    const auto setting = [&](const QString& folder) {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("journal/folder"), folder);
        settings.sync();
    };
    setting({});
    QSettings(QStringLiteral("SewingClassroom"), QStringLiteral("zhurnal")).clear();  // no folder picked before
    {
        JournalWindow window(dialogs_, {true, 200});
        window.openAtStart({});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* state = named<QLabel>(&window, "folderState");
        QVERIFY(state->isVisible());
        QVERIFY2(state->text().startsWith(QStringLiteral("Журнал на этом компьютере выключен")), qPrintable(state->text()));
        saveShot(&window, QStringLiteral("zhurnal-journal-off"));
    }

    // The journal on, its folder a share that is not mounted yet: said plainly, looked at again,
    // and read once it is there.
    const QString share = root_.filePath(QStringLiteral("not-yet-mounted"));
    setting(share);
    JournalWindow window(dialogs_, {false, 200});
    window.openAtStart({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* state = named<QLabel>(&window, "folderState");
    QTRY_VERIFY(state->isVisible());
    QVERIFY2(state->text().contains(QStringLiteral("недоступна")), qPrintable(state->text()));
    QVERIFY(state->text().contains(QDir::toNativeSeparators(share)));
    QDir().mkpath(share);
    class_records::write(share, class_records::recordsOf({{QStringLiteral("6Б"), QDate(2027, 5, 5), QTime(9, 0), 1, 2}}));
    QTRY_COMPARE_WITH_TIMEOUT(named<QTableView>(&window, "records")->model()->rowCount(), 2, 10000);
    QVERIFY(state->isHidden());

    // A folder the teacher opens is remembered for a machine where the journal is off.
    setting({});
    const QString picked = root_.filePath(QStringLiteral("picked"));
    QDir().mkpath(picked);
    dialogs_.folder = picked;
    QTest::mouseClick(named<QToolBar>(&window, "toolbar")->widgetForAction(named<QAction>(&window, "openFolder")),
                      Qt::LeftButton);
    QCOMPARE(window.folder(), picked);
    JournalWindow next(dialogs_);
    next.openAtStart({});
    QCOMPARE(next.folder(), picked);
}

QTEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
