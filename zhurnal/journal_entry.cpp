#include "zhurnal/journal_entry.h"

namespace zhurnal {

Entry makeEntry(const QString& file, journal::Record record) {
    Entry entry;
    entry.file = file;
    entry.record = std::move(record);
    const journal::Record& r = entry.record;
    const QDateTime finished = r.finished.toOffsetFromUtc(r.finished.offsetFromUtc());
    entry.finishedText = finished.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    entry.pupilText = r.surname + u' ' + r.name;
    entry.rightText = QStringLiteral("%1 из %2").arg(r.right).arg(kCellsPerLevel);
    entry.durationSeconds = r.started.secsTo(r.finished);
    entry.durationText = qstring(zhurnal::durationText(entry.durationSeconds));
    entry.finishedMs = r.finished.toMSecsSinceEpoch();
    entry.day = int(finished.date().toJulianDay());
    entry.classKey = classKey(view(r.schoolClass));
    entry.foldedName = foldForSearch(view(entry.pupilText));
    entry.pupilKey = entry.foldedName + u'\n' + foldForSearch(view(r.schoolClass));
    entry.foldedComputer = foldForSearch(view(r.computer));
    return entry;
}

QDate entryDate(const Entry& entry) { return QDate::fromJulianDay(entry.day); }

} // namespace zhurnal
