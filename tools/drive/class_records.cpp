/*
 * Generates sample pupil journal records and writes them as JSON files. term() gives a fixed
 * schedule of lessons and manyRecords builds a bulk one; recordsOf turns lessons into records by
 * simulating pupils of random skill, with answersOf choosing what each pupil leaves in the cells.
 * scored builds each record and aborts if its own answer key disagrees with the journal's scoring
 * functions. begunOf turns a record into an unfinished run, and write and writeOne save records
 * under names drawn from a seeded 64-bit engine.
 */
#include "class_records.h"

#include "journal/questions.h"

#include <QDir>
#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace class_records {
namespace {

// Raw UTF-8 literals; recordsOf converts them with QString::fromUtf8.
struct Pupil {
    const char* surname;
    const char* name;
};

// A class list as a Russian school has them: ё, hyphens, a double first name.
constexpr std::array<Pupil, 30> kPupils = {{
    {"Иванова", "Мария"},     {"Петров", "Алексей"},     {"Смирнова", "Анна"},       {"Кузнецов", "Дмитрий"},
    {"Ёлкина", "Алёна"},      {"Фёдоров", "Пётр"},       {"Соколова", "Дарья"},      {"Попов", "Артём"},
    {"Лебедева", "Ксения"},   {"Козлов", "Никита"},      {"Новикова", "Полина"},     {"Морозов", "Егор"},
    {"Волкова", "Виктория"},  {"Соловьёв", "Максим"},    {"Васильева", "Софья"},     {"Зайцев", "Илья"},
    {"Павлова", "Елизавета"}, {"Семёнов", "Кирилл"},     {"Голубева", "Вероника"},   {"Виноградов", "Матвей"},
    {"Богданова", "Алиса"},   {"Воробьёв", "Тимофей"},   {"Фролова", "Варвара"},     {"Петров-Водкин", "Иван"},
    {"Орлова", "Анна-Мария"}, {"Андреев", "Роман"},      {"Макарова", "Ульяна"},     {"Никитин", "Глеб"},
    {"Захарова", "Ева"},      {"Сорокин", "Лев"},
}};

// The level 1 key: the first four cells are compared against "1" as yes/no answers, and the last
// four hold digits.
const std::array<QString, 8> kLevel1Key = {"0", "1", "1", "0", "3", "2", "", "1"};
// Level 2 accepts these four names in any order in cells 0 to 3; kLevel2Digits must match cells 4
// to 7 exactly.
const std::array<QString, 4> kNames = {"ди", "дтс", "сб", "ст"};
const std::array<QString, 4> kLevel2Digits = {"3", "2", "4", "1"};

// Four consecutive values starting at from, converted to UTF-8 strings; values needs at least from
// + 4 entries.
std::array<std::string, 4> utf8(const std::vector<QString>& values, std::size_t from) {
    return {values[from].toStdString(), values[from + 1].toStdString(), values[from + 2].toStdString(),
            values[from + 3].toStdString()};
}

// What a pupil of this skill (0..1) leaves in the cells of the level.
std::vector<QString> answersOf(int level, double skill, std::mt19937& random) {
    // Each cell is answered correctly with probability skill, independently of the others.
    std::bernoulli_distribution knows(skill);
    std::vector<QString> values(8);
    if (level == 1) {
        const std::array<QString, 4> digits = {"", "1", "2", "3"};
        for (std::size_t i = 0; i < 8; ++i) {
            if (knows(random)) {
                values[i] = kLevel1Key[i];
            } else if (i < 4) {
                // A wrong yes/no answer is the opposite of the key: "0" where the key is "1", and
                // "1" otherwise.
                values[i] = kLevel1Key[i] == u"1" ? QStringLiteral("0") : QStringLiteral("1");
            } else {
                // The digit is redrawn until it differs from the key, so an unknown cell is always
                // wrong.
                do values[i] = digits[random() % 4];
                while (values[i] == kLevel1Key[i]);
            }
        }
        return values;
    }
    std::array<QString, 4> names = kNames;
    // Shuffling changes which cell holds which name, but every name still counts as right.
    std::shuffle(names.begin(), names.end(), random);
    const std::array<QString, 4> slips = {"дб", "пояс", "ош", "вб"};
    // A wrong name cell gets a word that is not in kNames, or is left empty, with equal chance.
    for (std::size_t i = 0; i < 4; ++i) values[i] = knows(random) ? names[i] : (random() % 2 ? slips[i] : QString());
    const std::array<QString, 5> digits = {"", "1", "2", "3", "4"};
    for (std::size_t i = 4; i < 8; ++i) {
        if (knows(random)) {
            values[i] = kLevel2Digits[i - 4];
        } else {
            do values[i] = digits[random() % 5];
            while (values[i] == kLevel2Digits[i - 4]);
        }
    }
    return values;
}

} // namespace

journal::Record scored(const QString& surname, const QString& name, const QString& schoolClass, int level,
                       const std::vector<QString>& values, const QDateTime& started, int seconds,
                       const QString& computer) {
    journal::Record record;
    record.surname = surname;
    record.name = name;
    record.schoolClass = schoolClass;
    record.computer = computer;
    record.account = QStringLiteral("pupil");
    record.level = level;
    record.started = started;
    // finished is started plus the working time, so a record from scored is always complete.
    record.finished = started.addSecs(seconds);
    const auto cells = journal::cellsOfLevel(level);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        bool right = false;
        // values must hold at least as many entries as the level has cells.
        if (level == 1) right = values[i] == kLevel1Key[i];
        else if (i < 4) right = std::find(kNames.begin(), kNames.end(), values[i]) != kNames.end();
        else right = values[i] == kLevel2Digits[i - 4];
        record.answers.push_back({QLatin1String(cells[i].name), values[i], right});
        record.right += right ? 1 : 0;
    }
    // The test's own scoring must agree with the cells marked right.
    const int byTheTest = level == 1 ? journal::ScoreLevel1({values[0] == u"1", values[1] == u"1", values[2] == u"1",
                                                             values[3] == u"1"},
                                                            utf8(values, 4))
                                     : journal::ScoreLevel2(utf8(values, 0), utf8(values, 4));
    // qFatal aborts the whole run, so a key that has drifted from the journal's scoring cannot
    // produce records silently.
    if (byTheTest != record.right) qFatal("class_records: the answer key disagrees with kontrol's scoring");
    record.mark = journal::MarkFor(std::int16_t(record.right), 0);
    return record;
}

std::vector<Lesson> term() {
    // Each entry is class, day, start time, level and number of pupils.
    return {
        {QStringLiteral("7Б"), QDate(2026, 11, 30), QTime(9, 5), 1, 25},
        {QStringLiteral("7Б"), QDate(2026, 12, 14), QTime(9, 5), 2, 25},
        {QStringLiteral("7В"), QDate(2026, 12, 1), QTime(11, 0), 1, 12},
        {QStringLiteral("10А"), QDate(2027, 1, 12), QTime(13, 30), 2, 8},
        {QStringLiteral("5А"), QDate(2027, 1, 12), QTime(8, 0), 1, 6},
    };
}

std::vector<journal::Record> recordsOf(const std::vector<Lesson>& lessons, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<journal::Record> records;
    for (const Lesson& lesson : lessons) {
        // The zone is a fixed offset in seconds, taken from the lesson's offsetHours.
        const QTimeZone zone(lesson.offsetHours * 3600);
        std::uniform_real_distribution<double> skill(0.35, 1.0);
        std::uniform_int_distribution<int> lateness(0, 90), seconds(240, 900);
        for (int i = 0; i < lesson.pupils; ++i) {
            // Pupils are taken from the 30-name list in order, so a lesson with more than 30
            // pupils repeats names.
            const Pupil& pupil = kPupils[std::size_t(i) % kPupils.size()];
            // Each pupil starts 0 to 90 seconds after the lesson's start and works 240 to 900
            // seconds.
            const QDateTime started(lesson.day, lesson.start.addSecs(lateness(random)), zone);
            records.push_back(scored(QString::fromUtf8(pupil.surname), QString::fromUtf8(pupil.name),
                                     lesson.schoolClass, lesson.level, answersOf(lesson.level, skill(random), random),
                                     started, seconds(random), QStringLiteral("class-pc-%1").arg(i + 1, 2, 10, QChar(u'0'))));
        }
    }
    return records;
}

std::vector<journal::Record> manyRecords(int count, unsigned seed) {
    std::vector<Lesson> lessons;
    const QStringList letters = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")};
    QDate day(2024, 9, 2);
    for (int made = 0; made < count;) {
        // Grades run from 5 to 11 with letters А, Б and В, each lesson taking up to 25 pupils, and
        // the day advances once per full pass.
        for (int grade = 5; grade <= 11 && made < count; ++grade) {
            for (const QString& letter : letters) {
                const int pupils = std::min(25, count - made);
                if (pupils <= 0) break;
                // The start hour is 8 plus (grade - 5). The level alternates with made, which is a
                // multiple of 25 until the last lesson. For count 60 this gives 5А with 25 at
                // level 1, 5Б with 25 at level 2 and 5В with 10 at level 1.
                lessons.push_back({QString::number(grade) + letter, day, QTime(8 + (grade - 5), 0), 1 + made % 2, pupils});
                made += pupils;
            }
        }
        day = day.addDays(1);
    }
    return recordsOf(lessons, seed);
}

journal::Record begunOf(journal::Record run, int progress, bool withAnswers) {
    // An unfinished run has no finish time, score or mark, only progress; answers are kept if
    // withAnswers is set.
    run.finished = QDateTime();
    run.right = 0;
    run.mark = 0;
    run.progress = progress;
    if (!withAnswers) run.answers.clear();
    return run;
}

QString writeOne(const QString& folder, const journal::Record& given, quint64 random) {
    journal::Record record = given;
    // A run's attempt id, from the random part of its name unless it has one.
    if (record.attempt.isEmpty())
        record.attempt = QStringLiteral("%1%2").arg(random, 16, 16, QLatin1Char('0')).arg(~random, 16, 16, QLatin1Char('0'));
    const QString name =
        journal::fileNameFor(record.isBegun() ? record.started : record.finished, record.computer, random);
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no partial record; any failure aborts.
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(journal::toJson(record)) < 0 || !file.commit())
        qFatal("class_records: cannot write %s", qPrintable(file.fileName()));
    return name;
}

QStringList write(const QString& folder, const std::vector<journal::Record>& records, unsigned seed) {
    // One 64-bit number per record feeds both its file name and, when it lacks one, its attempt
    // id. Names are returned in record order.
    std::mt19937_64 random(seed);
    QStringList names;
    for (const journal::Record& record : records) names.append(writeOne(folder, record, random()));
    return names;
}

} // namespace class_records
