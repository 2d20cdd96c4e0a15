#pragma once
// One record of the journal as the teacher's program holds it: the record itself, the name of its
// file in the folder, and what the table shows, sorts and filters by, worked out once when the
// file is read. A run's records share an attempt id; the table shows one row per run, by the
// record that stands for it (the final one, else the latest begun one: "не закончен").
#include "journal/record.h"
#include "zhurnal/journal_rules.h"

#include <QString>
#include <string>

namespace zhurnal {

struct Entry {
    QString file;  // the file's name within the folder
    journal::Record record;

    QString attemptKey;     // the run's attempt id, or the file's name for a record without one
    int attemptNumber = 1;  // the pupil's 1st, 2nd... run of this level, by start (set by the table)

    // Shown in the table, in the time of the computer that wrote the record.
    QString finishedText;  // "13.12.2026 10:24": the end, or the start of a run not finished
    QString pupilText;     // "Иванова Мария"
    QString rightText;     // "6 из 8", empty when not finished
    QString markText;      // "4", or "не закончен"
    QString durationText;  // "9 мин 39 с", empty when not finished

    qint64 finishedMs = 0;  // the moment the mark was shown (the start, when not finished), for ordering
    qint64 startedMs = 0;
    qint64 durationSeconds = -1;  // -1 when not finished
    int day = 0;            // Julian day of finishedMs, in the record's own time
    ClassKey classKey;
    std::u16string foldedName;      // "иванова мария"
    std::u16string pupilKey;        // folded name and class: one pupil
    std::u16string foldedComputer;
};

Entry makeEntry(const QString& file, journal::Record record);

// The date as the table and the filter see it: the record's end in its own time.
QDate entryDate(const Entry& entry);

inline std::u16string_view view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}
inline QString qstring(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace zhurnal
