/*
 * Sets one class list against journal records for the room view. Records are narrowed to the
 * list's class and to the chosen day or lesson hours, ordered by start, and given to the list's
 * pupils by folded surname and name; records under any other name gather into one extra row per
 * name. outcomeText, lastMark and countRoom then read each row's attempts, and roomCsv writes the
 * same rows out. Rows hold pointers to records, so they stay usable only while those records live.
 */
#include "zhurnal/room_rules.h"

#include "journal/pupil.h"
#include "zhurnal/journal_rules.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace zhurnal {
namespace {

// Times are read at their own UTC offset, the same way the report formats them.
QDateTime ownTime(const QDateTime& time) { return time.toOffsetFromUtc(time.offsetFromUtc()); }

// The record's class text is normalised through journal::NormalClass before it is compared with
// list.schoolClass().
QString storedClass(const QString& text) { return QString::fromStdString(journal::NormalClass(text.toStdString())); }

} // namespace

bool isBegun(const journal::Record& record) { return !record.finished.isValid(); }

bool inPeriod(const journal::Record& record, const RoomPeriod& period) {
    // A record without a valid start never falls in any period.
    if (!record.started.isValid()) return false;
    const QDateTime began = ownTime(record.started);
    if (began.date() != period.day) return false;
    const QTime time = began.time();
    // from is inclusive and to is exclusive: with 08:30 to 09:15, a start at 08:30 counts and one
    // at 09:15 does not. When from is not before to, no time passes both checks.
    if (period.from && time < *period.from) return false;
    if (period.to && time >= *period.to) return false;
    return true;
}

std::vector<RoomRow> roomRows(const journal::ClassList& list, const std::vector<const journal::Record*>& records,
                              const RoomPeriod& period) {
    std::vector<const journal::Record*> ofPeriod;
    for (const journal::Record* record : records)
        if (storedClass(record->schoolClass) == list.schoolClass() && inPeriod(*record, period))
            ofPeriod.push_back(record);
    // A stable sort keeps the input order for equal start times. The attempts therefore end up in
    // the order they began, which outcomeText, lastMark and roomCsv all rely on.
    std::stable_sort(ofPeriod.begin(), ofPeriod.end(),
                     [](const journal::Record* a, const journal::Record* b) { return a->started < b->started; });

    std::vector<RoomRow> rows;
    std::map<QString, std::size_t> rowOf;  // folded surname and name -> row
    // The tab keeps the two parts apart, so the surname AB with the name C never matches the
    // surname A with the name BC.
    const auto key = [](const QString& surname, const QString& name) {
        return journal::foldName(surname) + u'\t' + journal::foldName(name);
    };
    for (const journal::ListedPupil& pupil : list.pupils()) {
        // emplace keeps the first row for a repeated folded name, so a later duplicate on the list
        // gets a row but no records.
        rowOf.emplace(key(pupil.surname, pupil.name), rows.size());
        rows.push_back({pupil.surname, pupil.name, true, {}});
    }
    std::map<QString, RoomRow> others;
    for (const journal::Record* record : ofPeriod) {
        const QString k = key(record->surname, record->name);
        if (const auto row = rowOf.find(k); row != rowOf.end()) {
            rows[row->second].attempts.push_back(record);
            continue;
        }
        RoomRow& other = others[k];
        // A name off the list is spelled as in its earliest record, the first one to reach this
        // row.
        if (other.attempts.empty()) other = {record->surname, record->name, false, {}};
        other.attempts.push_back(record);
    }
    for (auto& [k, row] : others) rows.push_back(std::move(row));  // the map keeps the alphabet's order
    return rows;
}

QString outcomeText(const RoomRow& row) {
    if (row.attempts.empty()) return QStringLiteral("нет записи");
    QStringList parts;
    for (const journal::Record* record : row.attempts)
        parts << (isBegun(*record) ? QStringLiteral("не закончен") : QString::number(record->mark));
    return parts.join(QStringLiteral(", "));
}

int lastMark(const RoomRow& row) {
    // Scans from the latest attempt back, so for attempts 5 then begun the result is 5, and for
    // begun then 4 it is 4.
    for (auto it = row.attempts.rbegin(); it != row.attempts.rend(); ++it)
        if (!isBegun(**it)) return (*it)->mark;
    return 0;
}

RoomCounts countRoom(const std::vector<RoomRow>& rows) {
    RoomCounts counts;
    for (const RoomRow& row : rows) {
        if (!row.listed) {
            ++counts.unlisted;
            continue;
        }
        ++counts.listed;
        // A listed pupil whose attempts all lack a finished mark counts as unfinished.
        if (row.attempts.empty()) ++counts.missing;
        else if (lastMark(row) > 0) ++counts.marked;
        else ++counts.unfinished;
    }
    return counts;
}

QByteArray roomCsv(const QString& schoolClass, const std::vector<RoomRow>& rows) {
    std::string out(kCsvBom);
    const std::vector<std::string> heading = {"№",     "Фамилия", "Имя",     "Класс",
                                              "В списке", "Итог",   "Оценка", "Уровень", "Начало"};
    out += csvLine(heading);
    int number = 0;
    for (const RoomRow& row : rows) {
        // The row's mark and level come from its last finished attempt, the same one lastMark
        // picks.
        const journal::Record* counted = nullptr;
        for (const journal::Record* record : row.attempts)
            if (!isBegun(*record)) counted = record;
        QStringList began;
        for (const journal::Record* record : row.attempts)
            began << ownTime(record->started).toString(QStringLiteral("HH:mm"));
        const std::vector<std::string> fields = {
            row.listed ? std::to_string(++number) : std::string(),
            row.surname.toStdString(),
            row.name.toStdString(),
            schoolClass.toStdString(),
            row.listed ? "да" : "нет",
            outcomeText(row).toStdString(),
            counted ? std::to_string(counted->mark) : std::string(),
            counted ? std::to_string(counted->level) : std::string(),
            began.join(QStringLiteral(", ")).toStdString()};
        out += csvLine(fields);
    }
    return QByteArray::fromStdString(out);
}

} // namespace zhurnal
