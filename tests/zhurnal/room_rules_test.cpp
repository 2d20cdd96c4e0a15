// The room view's rules without a screen: which records are whose (case, "ё", spacing, class), which
// fall in a day or a lesson's hours in the time of the computer that wrote them, what each pupil's
// row says (a mark, a test begun and never finished, a retake, no record), the names the list lacks,
// and the CSV read back.
#include "zhurnal/room_rules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>

namespace zhurnal {
namespace {

const QDate kDay(2026, 12, 14);

journal::ListedPupil pupil(const char* surname, const char* name) {
    return {QString::fromUtf8(surname), QString::fromUtf8(name), QStringLiteral("7Б")};
}

// Records kept alive for the rows that point at them.
struct Journal {
    std::deque<journal::Record> records;
    std::vector<const journal::Record*> all;

    // A test begun at "HH:mm" of kDay (or of `day`) in Moscow time (+03:00); mark 0 leaves it begun.
    void add(const char* surname, const char* name, const char* schoolClass, const char* began, int mark,
             QDate day = kDay, int offsetHours = 3) {
        journal::Record r;
        r.surname = QString::fromUtf8(surname);
        r.name = QString::fromUtf8(name);
        r.schoolClass = QString::fromUtf8(schoolClass);
        r.level = 1;
        r.started = QDateTime(day, QTime::fromString(QString::fromLatin1(began), QStringLiteral("HH:mm")),
                              QTimeZone(offsetHours * 3600));
        if (mark > 0) r.finished = r.started.addSecs(600);
        r.mark = mark;
        records.push_back(r);
        all.push_back(&records.back());
    }
};

std::vector<std::string> texts(const std::vector<RoomRow>& rows) {
    std::vector<std::string> out;
    for (const RoomRow& row : rows)
        out.push_back((row.surname + u' ' + row.name + QStringLiteral(": ") + outcomeText(row) +
                       (row.listed ? QString() : QStringLiteral(" (нет в списке)")))
                          .toStdString());
    return out;
}

const journal::ClassList kList(QStringLiteral("7Б"), {pupil("Ёлкина", "Алёна"), pupil("Иванова", "Мария"),
                                                      pupil("Петров", "Иван"), pupil("Сидоров", "Олег")});

TEST(RoomRows, EachPupilOfTheListWithHisMarkUnfinishedTestOrNothing) {
    Journal j;
    j.add("елкина", "АЛЕНА", "7б", "09:05", 5);           // matches whatever the case and "ё"
    j.add("Иванова", "Мария", "7Б", "09:02", 0);           // begun, never finished...
    j.add("Иванова", "Мария", "7Б", "09:20", 4);           // ...then a retake
    j.add("Петров", "Иван", "7Б", "09:03", 0);             // begun only
    j.add("Иванова", "Мария", "7А", "09:10", 2);           // another class: not hers
    j.add("Иванова А", "Мария", "7Б", "09:11", 3);         // a name the list lacks
    j.add("Смирнов", "Павел", "7б", "09:12", 0);           // another, begun only
    j.add("Ёлкина", "Алёна", "7Б", "09:30", 3, kDay.addDays(-1));  // another day
    const std::vector<RoomRow> rows = roomRows(kList, j.all, {kDay, {}, {}});
    EXPECT_EQ(texts(rows), (std::vector<std::string>{
                               "Ёлкина Алёна: 5", "Иванова Мария: не закончен, 4", "Петров Иван: не закончен",
                               "Сидоров Олег: нет записи", "Иванова А Мария: 3 (нет в списке)",
                               "Смирнов Павел: не закончен (нет в списке)"}));
    EXPECT_EQ(lastMark(rows[1]), 4);
    EXPECT_EQ(lastMark(rows[2]), 0);
    const RoomCounts counts = countRoom(rows);
    EXPECT_EQ(counts.listed, 4);
    EXPECT_EQ(counts.marked, 2);
    EXPECT_EQ(counts.unfinished, 1);
    EXPECT_EQ(counts.missing, 1);
    EXPECT_EQ(counts.unlisted, 2);
}

TEST(RoomRows, ALessonsHoursInTheTimeOfTheComputerThatWroteTheRecord) {
    struct Case {
        const char* began;
        int offsetHours;
        QDate day;
        bool in;  // in the lesson 09:00..09:45 of kDay
    };
    const Case cases[] = {
        {"09:00", 3, kDay, true},           {"09:44", 3, kDay, true},  {"09:45", 3, kDay, false},
        {"08:59", 3, kDay, false},          {"09:10", 5, kDay, true} /* its own clock, not the teacher's */,
        {"09:10", 3, kDay.addDays(1), false},
    };
    for (const Case& c : cases) {
        Journal j;
        j.add("Петров", "Иван", "7Б", c.began, 4, c.day, c.offsetHours);
        const RoomPeriod lesson{kDay, QTime(9, 0), QTime(9, 45)};
        EXPECT_EQ(inPeriod(*j.all.front(), lesson), c.in) << c.began << " +" << c.offsetHours;
        EXPECT_EQ(roomRows(kList, j.all, lesson)[2].attempts.size(), c.in ? 1u : 0u) << c.began;
    }
}

TEST(RoomRows, CsvHasARowPerPupilAndReadsBack) {
    Journal j;
    j.add("Иванова", "Мария", "7Б", "09:02", 0);
    j.add("Иванова", "Мария", "7Б", "09:20", 4);
    j.add("Иванова А", "Мария", "7Б", "09:11", 3);
    const QByteArray csv = roomCsv(QStringLiteral("7Б"), roomRows(kList, j.all, {kDay, {}, {}}));
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("№;Фамилия;Имя;Класс;В списке;Итог;Оценка;Уровень;Начало"),
                         QStringLiteral("1;Ёлкина;Алёна;7Б;да;нет записи;;;"),
                         QStringLiteral("2;Иванова;Мария;7Б;да;не закончен, 4;4;1;09:02, 09:20"),
                         QStringLiteral("3;Петров;Иван;7Б;да;нет записи;;;"),
                         QStringLiteral("4;Сидоров;Олег;7Б;да;нет записи;;;"),
                         QStringLiteral(";Иванова А;Мария;7Б;нет;3;3;1;09:11"),
                         QString()}));
}

} // namespace
} // namespace zhurnal
