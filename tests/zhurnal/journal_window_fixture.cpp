// What both halves of the journal window's test use: the helpers and the fixture.
#include "journal_window_test.h"

using namespace journal_window_test;
using zhurnal::JournalWindow;

namespace journal_window_test {

// The runs of a folder: its records as the journal's own reader of files reads them, one by one,
// each run (the records sharing an attempt id) by the record that stands for it.
std::map<QString, journal::Record> recordsIn(const QString& folder) {
    std::map<QString, std::pair<QString, journal::Record>> runs;  // attempt -> file, record
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        journal::ReadResult result = journal::readFile(dir.filePath(name));
        if (result.status != journal::ReadStatus::Fine) continue;
        const QString attempt = result.record.attempt.isEmpty() ? name : result.record.attempt;
        auto found = runs.find(attempt);
        if (found == runs.end()) runs.emplace(attempt, std::pair{name, std::move(result.record)});
        else if (journal::supersedes(result.record, found->second.second)) found->second = {name, std::move(result.record)};
    }
    std::map<QString, journal::Record> records;
    for (auto& [attempt, run] : runs) records.emplace(run.first, std::move(run.second));
    return records;
}

// Which of the pupil's runs of its level a run is, by the time they began.
int attemptOf(const std::map<QString, journal::Record>& runs, const journal::Record& r) {
    const QString pupil = plainFolded(pupilOf(r)) + u'|' + plainFolded(r.schoolClass);
    int number = 1;
    for (const auto& [file, other] : runs)
        if (plainFolded(pupilOf(other)) + u'|' + plainFolded(other.schoolClass) == pupil && other.level == r.level &&
            (other.started < r.started || (other.started == r.started && other.attempt < r.attempt)))
            ++number;
    return number;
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

QStringList rowOf(const journal::Record& r, int attempt) {
    if (r.isBegun())
        return {localText(r.started, "dd.MM.yyyy HH:mm"), r.schoolClass, pupilOf(r), QString::number(attempt),
                QString::number(r.level), QString(), QStringLiteral("не закончен"), QString(), r.computer};
    return {localText(r.finished, "dd.MM.yyyy HH:mm"),
            r.schoolClass,
            pupilOf(r),
            QString::number(attempt),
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

QString run(const QString& program, const QStringList& arguments, int* status) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) qFatal("%s did not finish", qPrintable(program));
    if (status) *status = process.exitCode();
    if (process.exitCode() != 0) qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace journal_window_test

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
    // A run as kontrol leaves it: its begun record beside the final one.
    shchukin.attempt = QString(32, u'c');
    shchukin_ = class_records::writeOne(classFolder_, shchukin, 2);
    class_records::writeOne(classFolder_, class_records::begunOf(shchukin, 0, false), 3);

    // A run cut short after its answers were saved twice, then the pupil's retake on another
    // computer; and a run cut short before any answer was saved.
    journal::Record cutShort = class_records::scored(QStringLiteral("Шестакова"), QStringLiteral("Ия"), QStringLiteral("6А"), 1,
                                                     {"1", "1", "0", "0", "3", "", "", ""},
                                                     QDateTime(QDate(2026, 12, 2), QTime(10, 1), moscow), 300,
                                                     QStringLiteral("class-pc-05"));
    cutShort.attempt = QString(32, u'a');
    class_records::writeOne(classFolder_, class_records::begunOf(cutShort, 0, false), 4);
    class_records::writeOne(classFolder_, class_records::begunOf(cutShort, 1, true), 5);
    journal::Record lastSaved = cutShort;
    lastSaved.answers[5].value = QStringLiteral("2");
    lastSaved.answers[5].right = true;
    cutShort_ = class_records::writeOne(classFolder_, class_records::begunOf(lastSaved, 2, true), 6);
    journal::Record retake = class_records::scored(QStringLiteral("Шестакова"), QStringLiteral("Ия"), QStringLiteral("6А"), 1,
                                                   {"0", "1", "1", "0", "3", "2", "", "1"},
                                                   QDateTime(QDate(2026, 12, 2), QTime(10, 9), moscow), 420,
                                                   QStringLiteral("class-pc-06"));
    retake.attempt = QString(32, u'b');
    class_records::writeOne(classFolder_, class_records::begunOf(retake, 0, false), 7);
    class_records::writeOne(classFolder_, retake, 8);
    journal::Record never = class_records::scored(QStringLiteral("Ступина"), QStringLiteral("Вера"), QStringLiteral("6А"), 2,
                                                  {"", "", "", "", "", "", "", ""},
                                                  QDateTime(QDate(2026, 12, 2), QTime(10, 2), moscow), 1,
                                                  QStringLiteral("class-pc-07"));
    never.attempt = QString(32, u'd');
    class_records::writeOne(classFolder_, class_records::begunOf(never, 0, false), 9);

    classRecords_ = recordsIn(classFolder_);
    QCOMPARE(int(classRecords_.size()), 25 + 25 + 12 + 8 + 6 + 2 + 3);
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

