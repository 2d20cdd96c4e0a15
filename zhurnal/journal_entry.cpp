/*
 * Builds an Entry from a record read from a file: it keeps the record and works out, once, the
 * texts the table shows and the keys it sorts, groups and filters by. Times are taken at the
 * record's own UTC offset, and a run not finished uses its start for its time and its day.
 */
#include "zhurnal/journal_entry.h"

namespace zhurnal {
namespace {

// "13.12.2026 10:24", put together by hand: QDateTime's formatting by pattern costs more than
// all the rest of an entry, and a folder may hold tens of thousands.
QString dayAndMinute(const QDate& date, const QTime& time) {
    char16_t text[16];
    // Writes the last two digits of a number at the given place: 13 becomes '1','3', and the % 10
    // on the tens keeps a larger value to two characters.
    const auto two = [&text](int at, int value) {
        text[at] = char16_t(u'0' + value / 10 % 10);
        text[at + 1] = char16_t(u'0' + value % 10);
    };
    two(0, date.day());
    text[2] = u'.';
    two(3, date.month());
    text[5] = u'.';
    // The year goes in as two pairs, so 2026 is written as 20 and then 26.
    two(6, date.year() / 100);
    two(8, date.year() % 100);
    text[10] = u' ';
    two(11, time.hour());
    text[13] = u':';
    two(14, time.minute());
    // The buffer holds exactly 16 characters and no terminator; the length is passed explicitly.
    return QString(reinterpret_cast<const QChar*>(text), 16);
}

} // namespace

Entry makeEntry(const QString& file, journal::Record record) {
    Entry entry;
    entry.file = file;
    entry.record = std::move(record);
    const journal::Record& r = entry.record;
    // A record without an attempt id still gets a run of its own, keyed by its file's name.
    entry.attemptKey = r.attempt.isEmpty() ? file : r.attempt;
    const QDateTime& when = r.isBegun() ? r.started : r.finished;
    // Re-expressing the moment at its own offset keeps the date and clock time the writing
    // computer saw; the text and the day below both use it.
    const QDateTime finished = when.toOffsetFromUtc(when.offsetFromUtc());
    entry.finishedText = dayAndMinute(finished.date(), finished.time());
    entry.pupilText = r.surname + u' ' + r.name;
    if (r.isBegun()) {
        entry.markText = qstring(kNotFinished);
    } else {
        entry.rightText = QStringLiteral("%1 из %2").arg(r.right).arg(kCellsPerLevel);
        entry.markText = QString::number(r.mark);
        // Only a finished run gets a duration and a right count; otherwise durationSeconds stays
        // -1 and those texts stay empty.
        entry.durationSeconds = r.started.secsTo(r.finished);
        entry.durationText = qstring(zhurnal::durationText(entry.durationSeconds));
    }
    entry.finishedMs = when.toMSecsSinceEpoch();
    entry.startedMs = r.started.toMSecsSinceEpoch();
    entry.day = int(finished.date().toJulianDay());
    entry.classKey = classKey(view(r.schoolClass));
    entry.foldedName = foldForSearch(view(entry.pupilText));
    entry.pupilKey = entry.foldedName + u'\n' + foldForSearch(view(r.schoolClass));
    entry.foldedComputer = foldForSearch(view(r.computer));
    return entry;
}

QDate entryDate(const Entry& entry) { return QDate::fromJulianDay(entry.day); }

} // namespace zhurnal
