#pragma once
// The room view's rules: a class list set against the journal's records of one day (or one
// lesson's hours), so that the teacher sees every pupil of the list with his mark, "не закончен"
// or "нет записи", and those who took the test under a name the list does not have.
//
// A record belongs to a pupil of the list when its class is the list's and its surname and name
// match by the lists' rules (case, "ё" and "е", spaces: journal::foldName). A begun record, one
// whose test never ended, has no end time and no mark.
#include "journal/class_list.h"
#include "journal/record.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <string>
#include <vector>

namespace zhurnal {

// A day, and within it the hours of a lesson when they are given (from inclusive, to exclusive).
struct RoomPeriod {
    QDate day;
    std::optional<QTime> from;
    std::optional<QTime> to;
};

// Whether the test of the record began within the period, in the time of the computer that wrote
// it (as the table shows its times).
bool inPeriod(const journal::Record& record, const RoomPeriod& period);
bool isBegun(const journal::Record& record);

struct RoomRow {
    QString surname;
    QString name;
    bool listed = true;  // a pupil of the list; false: records under a name the list lacks
    std::vector<const journal::Record*> attempts;  // in the order they began
};

// The pupils of the list in its order, each with the records of the period that are his; then one
// row for each other name that records of the list's class carry in the period, in the alphabet's
// order. `records` may hold records of any class and time.
std::vector<RoomRow> roomRows(const journal::ClassList& list, const std::vector<const journal::Record*>& records,
                              const RoomPeriod& period);

// What the row's attempts came to, in the order they began: "4", "не закончен", "не закончен, 5",
// or "нет записи".
QString outcomeText(const RoomRow& row);
// The mark that counts, that of the last finished attempt; 0 when none finished.
int lastMark(const RoomRow& row);

struct RoomCounts {
    int listed = 0;
    int marked = 0;      // pupils of the list with a finished test
    int unfinished = 0;  // pupils of the list whose every test is begun and not finished
    int missing = 0;     // pupils of the list without a record
    int unlisted = 0;    // other names
};
RoomCounts countRoom(const std::vector<RoomRow>& rows);

// The room as CSV for a spreadsheet, as the journal's own CSV is written (UTF-8 with a mark, ";",
// CR LF, formulas kept as text): №, surname, name, class, on the list, outcome, mark, level, began.
QByteArray roomCsv(const QString& schoolClass, const std::vector<RoomRow>& rows);

} // namespace zhurnal
