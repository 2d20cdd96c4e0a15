// The journal of marks in kontrol, driven as a pupil drives it: the name form that the machine's
// setting brings in before each level, the record of a run as the journal folder then holds it, and
// what becomes of records when that folder is gone, refuses them or hangs.
//
// Each test is a classroom of its own: the machine's settings in a temporary file (the journal
// folder beside it) and the account's data folder, where the spool lies, in a temporary folder.
#include "journal/record.h"
#include "kontrol/account_name.h"
#include "journal/machine_settings.h"
#include "journal_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace kontrol_test;
using forms::Label;
using forms::TextBox;
using namespace std::chrono_literals;

namespace {

// The machine's settings with the journal into a folder of its own, and a pupil's account whose
// data folder (and so its spool) is a temporary one.
class Classroom {
public:
    explicit Classroom(const QByteArray& journalSetting = {}) {
        if (!dir_.isValid()) qFatal("no temporary folder");
        QDir().mkpath(folder());
        QFile settings(dir_.filePath(QStringLiteral("kontrol.ini")));
        if (!settings.open(QIODevice::WriteOnly)) qFatal("cannot write the settings");
        settings.write(journalSetting.isNull() ? "[journal]\nfolder=" + QFile::encodeName(folder()) + '\n'
                                               : journalSetting);
        settings.close();
        journal::settings::testing::useFileForTesting(settings.fileName());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
    }
    ~Classroom() { journal::settings::testing::useFileForTesting(QString()); }

    QString folder() const { return dir_.filePath(QStringLiteral("journal")); }
    QString spool() const { return dir_.filePath(QStringLiteral("data/SewingClassroom/journal-spool")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    static QStringList records(const QString& folder) {
        return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }
    QStringList delivered() const { return records(folder()); }
    // The files of the records made at the mark; a run's begun record lies beside each.
    QStringList finals() const {
        QStringList names;
        for (const QString& name : delivered())
            if (!journal::readFile(folder() + u'/' + name).record.isBegun()) names << name;
        return names;
    }
    QStringList waiting() const { return records(spool()); }

private:
    QTemporaryDir dir_;
};

// The level 1 run above, for a pupil of that name; the mark shown.
QString runLevel1(Run& run, const QString& surname) {
    kontrol::LevelForm* level = enterPupil(run, 1, surname, QStringLiteral("Анна"), QStringLiteral("7а"));
    answerLevel1(level);
    click(control(level, "Rez1"));
    if (!run.program().rezalt()) qFatal("no mark shown");
    return control<Label>(run.program().rezalt(), "Rez")->text();
}

// The records of a folder, oldest name first.
std::vector<journal::Record> recordsIn(const QString& folder) {
    std::vector<journal::Record> records;
    for (const QString& name : Classroom::records(folder)) {
        const journal::ReadResult read = journal::readFile(folder + u'/' + name);
        if (read.status != journal::ReadStatus::Fine) qFatal("not a whole record: %s", qPrintable(name));
        records.push_back(read.record);
    }
    return records;
}

// The record that stands for each attempt, as the journal program takes it.
std::map<QString, journal::Record> attemptsIn(const QString& folder) {
    std::map<QString, journal::Record> attempts;
    for (journal::Record& r : recordsIn(folder)) {
        auto [at, added] = attempts.emplace(r.attempt, r);
        if (!added && journal::supersedes(r, at->second)) at->second = r;
    }
    return attempts;
}

// The surname of each run in the folder, a run not finished marked so; each run's records are
// its begun record and its final one, and nothing else lies there.
QStringList surnamesIn(const QString& folder) {
    QStringList surnames;
    for (const auto& [attempt, r] : attemptsIn(folder)) surnames << (r.isBegun() ? QStringLiteral("?") : QString()) + r.surname;
    surnames.sort();
    if (Classroom::records(folder).size() != 2 * surnames.size()) return {QStringLiteral("not two records per run")};
    return surnames;
}

// A journal folder as slow as a hung share: whoever touches it waits until it is opened. A watchdog
// opens it after a while, so that a program that waits for it fails the test instead of hanging it.
class HungFolder {
public:
    HungFolder() {
        kontrol::testing::setFolderGate([this] {
            std::unique_lock lock(mutex_);
            ++entered_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        });
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!changed_.wait_for(lock, 60s, [this] { return open_; })) {
                openedByWatchdog_ = true;
                open_ = true;
                changed_.notify_all();
            }
        });
    }
    ~HungFolder() {
        open();
        watchdog_.join();
        kontrol::testing::setFolderGate({});
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Whether something is waiting in it (or has waited).
    bool waitUntilEntered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [this] { return entered_ > 0; });
    }
    bool isOpen() {
        const std::lock_guard lock(mutex_);
        return open_;
    }
    bool openedByWatchdog() {
        const std::lock_guard lock(mutex_);
        return openedByWatchdog_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
    bool openedByWatchdog_ = false;
    std::thread watchdog_;
};

} // namespace

class KontrolJournalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Off and on
    void anEmptyOrMissingFolderSettingKeepsItOff_data();
    void anEmptyOrMissingFolderSettingKeepsItOff();
    void eachLevelAsksForThePupilFirst_data();
    void eachLevelAsksForThePupilFirst();

    // The name form
    void focusStartsInTheSurnameAndTabGoesOnToTheClass();
    void fieldsKeepOnlyTheirCharacters_data();
    void fieldsKeepOnlyTheirCharacters();
    void anEmptyOrWrongFieldIsNamedAndTakesTheFocus_data();
    void anEmptyOrWrongFieldIsNamedAndTakesTheFocus();
    void daleeGoesOnLikeEnter();
    void theNameFormsExitEndsTheProgramWithoutARecord();

    // The record
    void aLevel1RunIsRecordedAsAnswered();
    void aLevel2RunIsRecordedAsAnswered();
    void aRunIsRecordedAsBegunAtOnceThenWithItsAnswersSoFar();
    void theAnswersSoFarAreRecordedNoMoreOftenThanTheInterval();
    void aRunCutShortStaysBegunAndARetakeIsAnotherAttempt();

    // Nothing lost
    void recordsWaitWhileTheFolderIsGoneOrRefusesThemAndArriveOnce();
    void aSpoolFileCutInHalfIsKeptAside();
    void aSpoolThatCannotBeWrittenIsPassedBy();
    void aRelativeFolderTakesNothing();
    void aHungFolderHoldsUpNeitherTheMarkNorTheExit();

private:
    QTemporaryDir home_;
};

void KontrolJournalTest::initTestCase() {
    forms::setUpApplication(*qApp);
    QVERIFY(home_.isValid());
}

// ---- Off and on ---------------------------------------------------------------------------------

void KontrolJournalTest::anEmptyOrMissingFolderSettingKeepsItOff_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no file content") << QByteArray("");
    QTest::newRow("no journal group") << QByteArray("[exit]\npassword=x\n");
    QTest::newRow("empty folder") << QByteArray("[journal]\nfolder=\n");
    QTest::newRow("spaces only") << QByteArray("[journal]\nfolder=\"   \"\n");
}

void KontrolJournalTest::anEmptyOrMissingFolderSettingKeepsItOff() {
    QFETCH(QByteArray, settings);
    Classroom room(settings);
    Run run;
    QCOMPARE(run.program().journal(), nullptr);
    run.startLevel(1);  // straight to the level form
    QCOMPARE(run.program().uchenik(), nullptr);
}

void KontrolJournalTest::eachLevelAsksForThePupilFirst_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("Test1") << 1;
    QTest::newRow("Test2") << 2;
}

void KontrolJournalTest::eachLevelAsksForThePupilFirst() {
    QFETCH(int, level);
    Classroom room;
    Run run;
    kontrol::Uchenik* form = nameForm(run, level);
    QVERIFY(form->isVisible());
    QVERIFY(!run.glavn->isVisible());
    QCOMPARE(run.program().uroven1(), nullptr);
    QCOMPARE(run.program().uroven2(), nullptr);
    QCOMPARE(control<Label>(form, "Label2")->text(), QStringLiteral("Уровень %1").arg(level));
    QCOMPARE(control<QPushButton>(form, "Dalee")->text(), QStringLiteral("Далее ..."));
    QCOMPARE(control<QPushButton>(form, "Vixod")->text(), QStringLiteral("\u0425"));
    QCOMPARE(form->backColor(), QColor(192, 192, 255));

    enterPupil(run, level, QStringLiteral("Иванова"), QStringLiteral("Мария"), QStringLiteral("7б"));
    QVERIFY(!form->isVisible());
    QCOMPARE(focusName(), level == 1 ? QString("Uroven1.Rez1") : QString("Uroven2.Rez2"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

// ---- The name form ------------------------------------------------------------------------------

void KontrolJournalTest::focusStartsInTheSurnameAndTabGoesOnToTheClass() {
    Classroom room;
    Run run;
    nameForm(run, 1);
    QCOMPARE(focusName(), QString("Uchenik.Familiya"));
    const QStringList order = {"Uchenik.Imya", "Uchenik.Klass", "Uchenik.Dalee", "Uchenik.Vixod", "Uchenik.Familiya"};
    for (const QString& next : order) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), next);
    }
    // Enter in a name goes on to the next field.
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QString("Uchenik.Imya"));
    press(Qt::Key_Enter);
    QCOMPARE(focusName(), QString("Uchenik.Klass"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

void KontrolJournalTest::fieldsKeepOnlyTheirCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("surname: letters of both alphabets, hyphen, apostrophes, space")
        << "Familiya" << QStringLiteral("Римский-Корсаков O'Neil Д’Анна Ёж") << QStringLiteral("Римский-Корсаков O'Neil Д’Анна Ёж");
    QTest::newRow("surname: no digits, dots, underscores, quotes, dashes")
        << "Familiya" << QStringLiteral("Ив4ан.ов_а\"–№") << QStringLiteral("Иванова");
    QTest::newRow("first name: at most 40 characters")
        << "Imya" << QString(45, QChar(u'я')) << QString(40, QChar(u'я'));
    QTest::newRow("class: digits and Cyrillic letters only")
        << "Klass" << QStringLiteral("1 1-Bб") << QStringLiteral("11б");
    QTest::newRow("class: at most 3 characters") << "Klass" << QStringLiteral("10АБВ") << QStringLiteral("10А");
}

void KontrolJournalTest::fieldsKeepOnlyTheirCharacters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Classroom room;
    Run run;
    kontrol::Uchenik* form = nameForm(run, 1);
    auto* box = control<TextBox>(form, field);
    click(box);
    type(typed);
    QCOMPARE(box->text(), kept);
    // Backspace mends a slip.
    press(Qt::Key_Backspace);
    QCOMPARE(box->text(), kept.chopped(1));
}

void KontrolJournalTest::anEmptyOrWrongFieldIsNamedAndTakesTheFocus_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("schoolClass");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString nameRule = QStringLiteral(": только буквы, а между частями - дефис, апостроф или пробел");
    const QString classRule = QStringLiteral("Класс: номер от 1 до 11 и, если нужно, буква, например 7Б");
    QTest::newRow("all empty: the surname first") << "" << "" << "" << QStringLiteral("Введите фамилию") << "Familiya";
    QTest::newRow("spaces are empty") << "   " << "Анна" << "7" << QStringLiteral("Введите фамилию") << "Familiya";
    QTest::newRow("no first name") << QStringLiteral("Петров") << "" << "7" << QStringLiteral("Введите имя") << "Imya";
    QTest::newRow("no class") << QStringLiteral("Петров") << QStringLiteral("Иван") << ""
                              << QStringLiteral("Введите класс") << "Klass";
    QTest::newRow("surname starting with a hyphen")
        << QStringLiteral("-Петров") << QStringLiteral("Иван") << "7" << QStringLiteral("Фамилия") + nameRule << "Familiya";
    QTest::newRow("first name with two joiners in a row")
        << QStringLiteral("Петров") << QStringLiteral("Анна--Мария") << "7" << QStringLiteral("Имя") + nameRule << "Imya";
    QTest::newRow("class 12") << QStringLiteral("Петров") << QStringLiteral("Иван") << "12" << classRule << "Klass";
    QTest::newRow("class 0") << QStringLiteral("Петров") << QStringLiteral("Иван") << "0" << classRule << "Klass";
    QTest::newRow("class letter first") << QStringLiteral("Петров") << QStringLiteral("Иван") << QStringLiteral("Б7")
                                        << classRule << "Klass";
    QTest::newRow("class with two letters") << QStringLiteral("Петров") << QStringLiteral("Иван") << QStringLiteral("7бв")
                                            << classRule << "Klass";
}

void KontrolJournalTest::anEmptyOrWrongFieldIsNamedAndTakesTheFocus() {
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, schoolClass);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Classroom room;
    Run run;
    kontrol::Uchenik* form = nameForm(run, 2);
    fillNameForm(surname, name, schoolClass);

    QCOMPARE(run.fakes.messages.prompts, QStringList{message});
    QCOMPARE(run.fakes.messages.owners, std::vector<QWidget*>{form});
    QVERIFY(form->isVisible());
    QCOMPARE(run.program().uroven2(), nullptr);
    QCOMPARE(focusName(), "Uchenik." + focus);
    // What was typed stays for the pupil to mend.
    QCOMPARE(control<TextBox>(form, "Familiya")->text(), surname);
    QCOMPARE(control<TextBox>(form, "Klass")->text(), schoolClass);
}

void KontrolJournalTest::daleeGoesOnLikeEnter() {
    Classroom room;
    Run run;
    kontrol::Uchenik* form = nameForm(run, 1);
    click(control(form, "Dalee"));
    QCOMPARE(run.fakes.messages.prompts, QStringList{QStringLiteral("Введите фамилию")});

    click(control(form, "Familiya"));
    type(QStringLiteral("  Петров-Водкин "));
    click(control(form, "Imya"));
    type(QStringLiteral("Кузьма  Сергеевич"));
    click(control(form, "Klass"));
    type(QStringLiteral("11"));
    click(control(form, "Dalee"));
    QVERIFY(QTest::qWaitForWindowActive(run.program().uroven1()));
    QCOMPARE(run.fakes.messages.prompts.size(), 1);
    // Kept tidied, as the record will hold them.
    const journal::Record& record = journalOf(run).record();
    QCOMPARE(record.surname, QStringLiteral("Петров-Водкин"));
    QCOMPARE(record.name, QStringLiteral("Кузьма Сергеевич"));
    QCOMPARE(record.schoolClass, QStringLiteral("11"));
}

void KontrolJournalTest::theNameFormsExitEndsTheProgramWithoutARecord() {
    Classroom room;
    Run run(1280, 1024);
    kontrol::Uchenik* form = nameForm(run, 1);
    type(QStringLiteral("Петров"));
    click(control(form, "Vixod"));
    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(run.fakes.display.requestedSizes(),
             (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{800, 600}, {1280, 1024}}));
    QVERIFY(settled(run));
    QVERIFY(room.delivered().isEmpty());
    QVERIFY(room.waiting().isEmpty());
}

// ---- The record ---------------------------------------------------------------------------------

void KontrolJournalTest::aLevel1RunIsRecordedAsAnswered() {
    Classroom room;
    Run run;
    const QDateTime before = QDateTime::currentDateTime();
    kontrol::LevelForm* level = enterPupil(run, 1, QStringLiteral("  Иванова  "), QStringLiteral("Анна Мария"),
                                           QStringLiteral("7б"));
    const QDateTime shown = QDateTime::currentDateTime();
    answerLevel1(level);
    click(control(level, "Rez1"));
    const QDateTime marked = QDateTime::currentDateTime();
    QCOMPARE(control<Label>(run.program().rezalt(), "Rez")->text(), QString("3"));
    QVERIFY(settled(run));

    QCOMPARE(room.delivered().size(), 2);  // the begun record and the final one
    const QStringList files = room.finals();
    QCOMPARE(files.size(), 1);
    // Everything arrived: the account keeps nothing of the journal.
    QVERIFY(!QDir(room.spool()).exists());
    QVERIFY(!QDir(room.path(QStringLiteral("data/SewingClassroom"))).exists());
    const journal::ReadResult read = journal::readFile(room.folder() + u'/' + files.front());
    QVERIFY2(read.status == journal::ReadStatus::Fine, qPrintable(read.problem));
    const journal::Record& r = read.record;
    QCOMPARE(r.surname, QStringLiteral("Иванова"));
    QCOMPARE(r.name, QStringLiteral("Анна Мария"));
    QCOMPARE(r.schoolClass, QStringLiteral("7Б"));
    QCOMPARE(r.computer, QSysInfo::machineHostName());
    QCOMPARE(r.account, kontrol::accountName());
    QVERIFY(!r.account.isEmpty());
    QCOMPARE(r.level, 1);
    // The start is the level form shown, the end the mark shown (milliseconds are kept).
    QVERIFY(r.started >= before && r.started <= shown);
    QVERIFY(r.finished >= shown && r.finished <= marked);
    QCOMPARE(r.started.offsetFromUtc(), before.offsetFromUtc());

    const std::vector<std::tuple<QString, QString, bool>> expected = {
        {"O111", "1", false}, {"O112", "1", true}, {"O113", "0", false}, {"O114", "0", true},
        {"O121", "3", true},  {"O122", "1", false}, {"O123", "", true},  {"O124", "1", true},
    };
    QCOMPARE(r.answers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(r.answers[i].cell, std::get<0>(expected[i]));
        QCOMPARE(r.answers[i].value, std::get<1>(expected[i]));
        QCOMPARE(r.answers[i].right, std::get<2>(expected[i]));
    }
    QCOMPARE(r.right, 5);
    QCOMPARE(r.mark, 3);
    QCOMPARE(r.right, int(run.program().mod().RightAnswerCount));
    QCOMPARE(r.attempt.size(), 32);

    // The file: named by time, computer and a random part, never by the pupil; its times carry
    // their offset from UTC.
    QVERIFY(!files.front().contains(QStringLiteral("Иванова")));
    const QRegularExpression fileName(QStringLiteral(R"re(^\d{8}-\d{6}-[a-z0-9-]+-[0-9a-f]{16}\.json$)re"));
    QVERIFY(fileName.match(files.front()).hasMatch());
    QFile file(room.folder() + u'/' + files.front());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const QRegularExpression withOffset(QStringLiteral(R"re("started": "[0-9T:.-]+(Z|[+-]\d\d:\d\d)")re"));
    QVERIFY(withOffset.match(QString::fromUtf8(json)).hasMatch());
#if !defined(Q_OS_WIN)
    QCOMPARE(int(file.permissions() & 0x7777), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                   QFileDevice::ReadGroup));
#endif
}

void KontrolJournalTest::aLevel2RunIsRecordedAsAnswered() {
    Classroom room;
    Run run;
    kontrol::LevelForm* level = enterPupil(run, 2, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("5"));
    const QStringList cells = {QStringLiteral("ст"), QStringLiteral("дтс"), QStringLiteral("сб"), QStringLiteral("д")};
    for (int i = 0; i < 4; ++i) {
        click(control(level, QStringLiteral("O21%1").arg(i + 1)));
        type(cells[i]);
    }
    const QStringList digits = {"3", "2", "1", "1"};
    for (int i = 0; i < 4; ++i) {
        click(control(level, QStringLiteral("O22%1").arg(i + 1)));
        type(digits[i]);
    }
    click(control(level, "Rez2"));
    QCOMPARE(control<Label>(run.program().rezalt(), "Rez")->text(), QString("4"));
    QVERIFY(settled(run));

    QCOMPARE(room.delivered().size(), 2);
    const QStringList files = room.finals();
    QCOMPARE(files.size(), 1);
    const journal::ReadResult read = journal::readFile(room.folder() + u'/' + files.front());
    QVERIFY2(read.status == journal::ReadStatus::Fine, qPrintable(read.problem));
    const journal::Record& r = read.record;
    QCOMPARE(r.level, 2);
    QCOMPARE(r.surname, QStringLiteral("Smith"));
    QCOMPARE(r.schoolClass, QStringLiteral("5"));
    const std::vector<std::tuple<QString, QString, bool>> expected = {
        {"O211", "ст", true}, {"O212", "дтс", true}, {"O213", "сб", true},  {"O214", "д", false},
        {"O221", "3", true},  {"O222", "2", true},   {"O223", "1", false},  {"O224", "1", true},
    };
    QCOMPARE(r.answers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(r.answers[i].cell, std::get<0>(expected[i]));
        QCOMPARE(r.answers[i].value, std::get<1>(expected[i]));
        QCOMPARE(r.answers[i].right, std::get<2>(expected[i]));
    }
    QCOMPARE(r.right, 6);
    QCOMPARE(r.mark, 4);
}

// ---- Begun runs ----------------------------------------------------------------------------------

// The level form shown, a begun record is on its way before any answer; with every answer saved at
// once, each change leaves a begun record with the answers as they stood, numbered in order; the
// mark's record shares their attempt id and stands for the run.
void KontrolJournalTest::aRunIsRecordedAsBegunAtOnceThenWithItsAnswersSoFar() {
    Classroom room;
    Run run;
    journalOf(run).setProgressInterval(0ms);
    kontrol::LevelForm* level = enterPupil(run, 1, QStringLiteral("Иванова"), QStringLiteral("Анна"), QStringLiteral("7б"));
    QVERIFY(settled(run));
    std::vector<journal::Record> records = recordsIn(room.folder());
    QCOMPARE(records.size(), std::size_t(1));
    const journal::Record begun = records.front();
    QVERIFY(begun.isBegun());
    QCOMPARE(begun.attempt.size(), 32);
    QCOMPARE(begun.progress, 0);
    QVERIFY(begun.answers.empty());
    QCOMPARE(begun.surname, QStringLiteral("Иванова"));
    QCOMPARE(begun.schoolClass, QStringLiteral("7Б"));
    QCOMPARE(begun.computer, QSysInfo::machineHostName());
    QCOMPARE(begun.level, 1);
    QCOMPARE(begun.mark, 0);

    answerLevel1(level);
    QVERIFY(settled(run));
    records = recordsIn(room.folder());
    QVERIFY2(records.size() >= 3, qPrintable(QString::number(records.size())));
    std::vector<int> progress;
    for (const journal::Record& r : records) {
        QVERIFY(r.isBegun());
        QCOMPARE(r.attempt, begun.attempt);
        QCOMPARE(r.started, begun.started);
        progress.push_back(r.progress);
    }
    std::sort(progress.begin(), progress.end());
    for (std::size_t i = 0; i < progress.size(); ++i) QCOMPARE(progress[i], int(i));  // each once, none lost
    // The latest holds every answer as the form shows it, each judged by the key.
    const journal::Record latest = attemptsIn(room.folder()).at(begun.attempt);
    QCOMPARE(latest.progress, progress.back());
    const QStringList values = {"1", "1", "0", "0", "3", "1", "", "1"};
    const std::vector<bool> right = {false, true, false, true, true, false, true, true};
    QCOMPARE(latest.answers.size(), std::size_t(8));
    for (std::size_t i = 0; i < 8; ++i) {
        QCOMPARE(latest.answers[i].value, values[qsizetype(i)]);
        QCOMPARE(latest.answers[i].right, bool(right[i]));
    }

    const int before = int(records.size());
    click(control(level, "Rez1"));
    QVERIFY(settled(run));
    QCOMPARE(int(room.delivered().size()), before + 1);
    const std::map<QString, journal::Record> attempts = attemptsIn(room.folder());
    QCOMPARE(attempts.size(), std::size_t(1));
    const journal::Record& final = attempts.at(begun.attempt);
    QVERIFY(!final.isBegun());
    QCOMPARE(final.mark, 3);
    QCOMPARE(final.started, begun.started);
}

// Answers given within the interval of the run's last record wait for it: a quick run leaves only
// its begun record and its mark.
void KontrolJournalTest::theAnswersSoFarAreRecordedNoMoreOftenThanTheInterval() {
    Classroom room;
    Run run;
    QCOMPARE(kontrol::JournalKeeper::kProgressInterval, std::chrono::milliseconds(2min));
    QCOMPARE(runLevel1(run, QStringLiteral("Кузнецова")), QString("3"));
    QVERIFY(settled(run));
    const std::vector<journal::Record> records = recordsIn(room.folder());
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(int(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.isBegun(); })), 1);
    QCOMPARE(records[0].attempt, records[1].attempt);
}

// A run that ends without its mark (the program killed, the computer switched off) leaves its begun
// records as its last word: the attempt stays begun, with the answers last saved. The pupil's
// retake is an attempt of its own.
void KontrolJournalTest::aRunCutShortStaysBegunAndARetakeIsAnotherAttempt() {
    Classroom room;
    QString cutShort;
    {
        Run run;
        journalOf(run).setProgressInterval(0ms);
        kontrol::LevelForm* level = enterPupil(run, 2, QStringLiteral("Лебедева"), QStringLiteral("Ольга"), QStringLiteral("8"));
        click(control(level, "O211"));
        type(QStringLiteral("ст"));
        QVERIFY(settled(run));
        cutShort = recordsIn(room.folder()).front().attempt;
        // The run goes without its exit, as a killed program does.
    }
    {
        Run run;
        QCOMPARE(runLevel1(run, QStringLiteral("Лебедева")), QString("3"));
        QVERIFY(settled(run));
    }
    const std::map<QString, journal::Record> attempts = attemptsIn(room.folder());
    QCOMPARE(attempts.size(), std::size_t(2));
    const journal::Record& begun = attempts.at(cutShort);
    QVERIFY(begun.isBegun());
    QCOMPARE(begun.level, 2);
    QCOMPARE(begun.answers.size(), std::size_t(8));
    QCOMPARE(begun.answers[0].value, QStringLiteral("ст"));
    QVERIFY(begun.answers[0].right);
    QCOMPARE(begun.answers[1].value, QString());
    for (const auto& [attempt, r] : attempts)
        if (attempt != cutShort) QCOMPARE(r.mark, 3);
}

// ---- Nothing lost -------------------------------------------------------------------------------

// A lesson in one account: the folder there, then gone (a share unmounted: its records go with it),
// then a file where it was (so that nothing can be written into it, not even by root), then back.
// The pupil never sees any of it; each record waits in the spool and arrives, once, at the next
// start.
void KontrolJournalTest::recordsWaitWhileTheFolderIsGoneOrRefusesThemAndArriveOnce() {
    Classroom room;
    const auto pupil = [&](const QString& surname, const std::function<void(Run&)>& beforeMark = {}) {
        Run run;
        if (beforeMark) beforeMark(run);
        QCOMPARE(runLevel1(run, surname), QString("3"));
        QVERIFY(settled(run));
        QVERIFY(run.fakes.messages.prompts.isEmpty());
        // The password still ends it.
        endByPassword(run);
        QCOMPARE(run.fakes.end.calls, 1);
    };

    pupil(QStringLiteral("Алексеева"));
    QCOMPARE(room.delivered().size(), 2);

    const QString away = room.path(QStringLiteral("away"));
    QVERIFY(QDir().rename(room.folder(), away));
    pupil(QStringLiteral("Борисова"));
    QCOMPARE(room.waiting().size(), 2);

    QFile blocker(room.folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    pupil(QStringLiteral("Васильева"));
    QCOMPARE(room.waiting().size(), 4);

    QVERIFY(QFile::remove(room.folder()));
    QVERIFY(QDir().rename(away, room.folder()));
    {
        // Merely started, kontrol delivers what waits; the folder then holds those, once each.
        Run run;
        QVERIFY(settled(run));
        QCOMPARE(surnamesIn(room.folder()),
                 (QStringList{QStringLiteral("Алексеева"), QStringLiteral("Борисова"), QStringLiteral("Васильева")}));
        QVERIFY(room.waiting().isEmpty());
    }
    pupil(QStringLiteral("Григорьева"));
    QCOMPARE(surnamesIn(room.folder()), (QStringList{QStringLiteral("Алексеева"), QStringLiteral("Борисова"),
                                                     QStringLiteral("Васильева"), QStringLiteral("Григорьева")}));
    QVERIFY(room.waiting().isEmpty());
    QVERIFY(!QDir(room.spool() + QStringLiteral("/aside")).exists());
}

// A record delivered by a run cut short before it removed its spool file is not delivered twice;
// a spool file that is not a whole record is moved aside with its bytes, never deleted, and never
// reaches the folder.
void KontrolJournalTest::aSpoolFileCutInHalfIsKeptAside() {
    Classroom room;
    QByteArray whole;
    QString deliveredName;
    {
        Run run;
        runLevel1(run, QStringLiteral("Дмитриева"));
        QVERIFY(settled(run));
        deliveredName = room.finals().value(0);
        QFile file(room.folder() + u'/' + deliveredName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    QVERIFY(QDir().mkpath(room.spool()));
    const auto plant = [&](const QString& name, const QByteArray& content) {
        QFile out(room.spool() + u'/' + name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    const QByteArray half = whole.left(whole.size() / 2);
    plant(QStringLiteral("20260101-080000-pc-00000000000000aa.json"), half);
    plant(deliveredName, whole);  // there already
    // Marked, to show that the record there is left as it is, not written again.
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-30);
    {
        QFile there(room.folder() + u'/' + deliveredName);
        QVERIFY(there.open(QIODevice::ReadWrite));
        QVERIFY(there.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    {
        Run run;
        QVERIFY(settled(run));
    }
    QCOMPARE(room.finals(), QStringList{deliveredName});
    QCOMPARE(room.delivered().size(), 2);
    QCOMPARE(QFileInfo(room.folder() + u'/' + deliveredName).lastModified(), longAgo);
    QVERIFY(room.waiting().isEmpty());
    QFile aside(room.spool() + QStringLiteral("/aside/20260101-080000-pc-00000000000000aa.json"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), half);
}

// An account whose data folder cannot be written (a full or read-only home): the record goes
// straight into the journal folder.
void KontrolJournalTest::aSpoolThatCannotBeWrittenIsPassedBy() {
    Classroom room;
    QFile blocker(room.path(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the data folder would be
    blocker.close();
    {
        Run run;
        QCOMPARE(runLevel1(run, QStringLiteral("Жукова")), QString("3"));
        QVERIFY(settled(run));
        QVERIFY(run.fakes.messages.prompts.isEmpty());
    }
    QCOMPARE(surnamesIn(room.folder()), QStringList{QStringLiteral("Жукова")});
}

// A folder setting edited by hand to a relative path: the journal is on, but nothing is written
// wherever kontrol happens to run; the record waits in the spool.
void KontrolJournalTest::aRelativeFolderTakesNothing() {
    QTemporaryDir here;
    QVERIFY(here.isValid());
    const auto back = qScopeGuard([started = QDir::currentPath()] { QDir::setCurrent(started); });
    QVERIFY(QDir::setCurrent(here.path()));
    Classroom room("[journal]\nfolder=journal\n");
    QDir().mkpath(here.filePath(QStringLiteral("journal")));
    {
        Run run;
        QCOMPARE(runLevel1(run, QStringLiteral("Зайцева")), QString("3"));
        QVERIFY(settled(run));
    }
    QVERIFY(Classroom::records(here.filePath(QStringLiteral("journal"))).isEmpty());
    QCOMPARE(room.waiting().size(), 2);
}

// The folder hangs the way a share does whose server has gone: the mark is shown, the record is
// kept in the spool, and the password ends the program, all while the folder has not answered.
void KontrolJournalTest::aHungFolderHoldsUpNeitherTheMarkNorTheExit() {
    Classroom room;
    HungFolder hung;
    {
        Run run;
        QCOMPARE(runLevel1(run, QStringLiteral("Егорова")), QString("3"));
        QVERIFY(hung.waitUntilEntered());  // the delivery is inside the folder, waiting
        QVERIFY(journalOf(run).waitUntilKept(10s));
        QCOMPARE(room.waiting().size(), 2);

        endByPassword(run);
        QCOMPARE(run.fakes.end.calls, 1);
        QVERIFY(!hung.isOpen());
        QVERIFY(run.fakes.messages.prompts.isEmpty());

        // The server is back: the waiting delivery goes through.
        hung.open();
        QVERIFY(settled(run));
    }
    QVERIFY(!hung.openedByWatchdog());
    QCOMPARE(surnamesIn(room.folder()), QStringList{QStringLiteral("Егорова")});
    QVERIFY(room.waiting().isEmpty());
}

QTEST_MAIN(KontrolJournalTest)
#include "kontrol_journal_test.moc"
