/*
 * Keeps the journal as one row per run. RecordModel::add groups incoming entries by attempt key,
 * lets standsBefore pick the record each row shows and keeps the rest in others_, while fileRuns_
 * maps every file to its run so remove and rowOf can find it. After each add or remove it
 * renumbers attempts per pupil and level and rebuilds the class list, signalling classesChanged
 * only when that list changes. RecordFilter is a proxy over the model: it filters rows by class,
 * day and folded name, and sorts by a column's meaning with fixed tie-breaks, reading entries
 * straight from the model.
 */
#include "zhurnal/record_model.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace zhurnal {

namespace {

// Which of two records of one run the row shows: the one that stands for the run, and of two alike
// (which kontrol never writes) the first by file name, whatever order they were read in.
bool standsBefore(const Entry& a, const Entry& b) {
    // Supersession is checked in both directions first; the file name only breaks a tie, so the
    // result does not depend on read order and min_element in remove gets a consistent ordering.
    if (journal::supersedes(a.record, b.record)) return true;
    if (journal::supersedes(b.record, a.record)) return false;
    return a.file < b.file;
}

} // namespace

// ---- All records -----------------------------------------------------------------------------

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

// A flat table: no index has children.
int RecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    // A row past entries_ gets an empty value instead of an out-of-range read.
    if (!index.isValid() || index.row() >= int(entries_.size())) return {};
    const Entry& e = entries_[std::size_t(index.row())];
    // The short numeric columns are centred, the texts left-aligned.
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case Class:
        case Attempt:
        case Level:
        case Right:
        case Mark:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Only display text and alignment are supplied; every other role gets nothing.
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case When: return e.finishedText;
    case Class: return e.record.schoolClass;
    case Pupil: return e.pupilText;
    case Attempt: return QString::number(e.attemptNumber);
    case Level: return QString::number(e.record.level);
    case Right: return e.rightText;
    case Mark: return e.markText;
    case Duration: return e.durationText;
    case Computer: return e.record.computer;
    default: return {};
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers get text, so rows carry no titles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case When: return QStringLiteral("Дата и время");
    case Class: return QStringLiteral("Класс");
    case Pupil: return QStringLiteral("Ученик");
    case Attempt: return QStringLiteral("Попытка");
    case Level: return QStringLiteral("Уровень");
    case Right: return QStringLiteral("Верно");
    case Mark: return QStringLiteral("Оценка");
    case Duration: return QStringLiteral("Затрачено");
    case Computer: return QStringLiteral("Компьютер");
    default: return {};
    }
}

void RecordModel::add(std::vector<Entry>&& entries) {
    if (entries.empty()) return;
    // Starts from the classes already known, so add only grows the list; remove rebuilds it from
    // scratch.
    QSet<QString> classes(classes_.cbegin(), classes_.cend());
    std::vector<Entry> fresh;
    QHash<QString, std::size_t> freshRuns;
    std::vector<int> changed;
    for (Entry& entry : entries) {
        classes.insert(entry.record.schoolClass);
        const QString key = entry.attemptKey;
        // Every file is remembered, even one whose record goes to others_, so remove and rowOf can
        // still find its run.
        fileRuns_.insert(entry.file, key);
        const int row = runRows_.value(key, -1);
        // The run is looked up among existing rows first, then among runs first met earlier in
        // this same batch, so two records of one new run still make one row. The pointer into
        // fresh is used before the next push_back can move its elements.
        Entry* shown = row >= 0 ? &entries_[std::size_t(row)]
                                : (freshRuns.contains(key) ? &fresh[freshRuns.value(key)] : nullptr);
        if (!shown) {
            freshRuns.insert(key, fresh.size());
            fresh.push_back(std::move(entry));
        } else if (standsBefore(entry, *shown)) {
            // The run's row now shows this record: a mark where it said "не закончен".
            entry.attemptNumber = shown->attemptNumber;
            others_[key].push_back(std::move(*shown));
            *shown = std::move(entry);
            // Only rows already in the view need dataChanged; fresh rows are announced by the
            // insertion below.
            if (row >= 0) changed.push_back(row);
        } else {
            others_[key].push_back(std::move(entry));
        }
    }
    for (const int row : changed) emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    if (!fresh.empty()) {
        // New runs are appended after every existing row, so the row numbers already in runRows_
        // stay valid.
        const int first = int(entries_.size());
        beginInsertRows({}, first, first + int(fresh.size()) - 1);
        entries_.reserve(entries_.size() + fresh.size());
        for (Entry& entry : fresh) {
            runRows_.insert(entry.attemptKey, int(entries_.size()));
            entries_.push_back(std::move(entry));
        }
        endInsertRows();
    }
    // Numbering runs after the insertion, so new runs take their place among a pupil's earlier
    // ones.
    renumber();
    setClasses(classes);
}

void RecordModel::remove(const QStringList& files) {
    std::vector<int> rows;
    for (const QString& file : files) {
        const auto run = fileRuns_.constFind(file);
        // A file never read, or already removed, is skipped.
        if (run == fileRuns_.cend()) continue;
        const QString key = *run;
        fileRuns_.erase(run);
        const int row = runRows_.value(key, -1);
        if (row < 0) continue;
        // operator[] creates an empty list for a run that had none; the check at the end of the
        // iteration removes it again.
        std::vector<Entry>& others = others_[key];
        Entry& shown = entries_[std::size_t(row)];
        // A record the row does not show only leaves others; the row itself is unchanged.
        if (shown.file != file) {
            others.erase(std::remove_if(others.begin(), others.end(), [&](const Entry& e) { return e.file == file; }),
                         others.end());
        } else if (others.empty()) {
            // The run's last record is gone: its row is queued and deleted after the loop.
            rows.push_back(row);
        } else {
            // The run is shown by the best of its records left.
            const auto best = std::min_element(others.begin(), others.end(), standsBefore);
            const int number = shown.attemptNumber;
            shown = std::move(*best);
            shown.attemptNumber = number;
            others.erase(best);
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        }
        if (others.empty()) others_.remove(key);
    }
    if (!rows.empty()) {
        // Deleting from the highest row down keeps the lower row numbers valid while erasing;
        // unique drops repeats.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (const int row : rows) {
            beginRemoveRows({}, row, row);
            entries_.erase(entries_.begin() + row);
            endRemoveRows();
        }
        // Rows after a removed one have moved up, so runRows_ is rebuilt from the new positions.
        runRows_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) runRows_.insert(entries_[i].attemptKey, int(i));
    }
    // Rebuilt from the remaining rows, so a class with no records left drops out.
    QSet<QString> classes;
    for (const Entry& entry : entries_) classes.insert(entry.record.schoolClass);
    renumber();
    setClasses(classes);
}

void RecordModel::clear() {
    // One reset instead of per-row removals; all four stores are emptied together, so no file or
    // run lookup points to a row that is gone.
    beginResetModel();
    entries_.clear();
    runRows_.clear();
    fileRuns_.clear();
    others_.clear();
    endResetModel();
    setClasses({});
}

void RecordModel::renumber() {
    // Sorts row indices rather than rows, so entries_ and the row numbers the view knows stay
    // unchanged.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto runOrder = [this](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        // Runs are ordered by pupil, level and start time, with the attempt key settling equal
        // starts.
        if (x.pupilKey != y.pupilKey) return x.pupilKey < y.pupilKey;
        if (x.record.level != y.record.level) return x.record.level < y.record.level;
        if (x.startedMs != y.startedMs) return x.startedMs < y.startedMs;
        return x.attemptKey < y.attemptKey;
    };
    std::sort(order.begin(), order.end(), runOrder);
    bool changed = false;
    int number = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Entry& entry = entries_[order[i]];
        const bool sameRun = i > 0 && entries_[order[i - 1]].pupilKey == entry.pupilKey &&
                             entries_[order[i - 1]].record.level == entry.record.level;
        // Counting restarts at 1 for each new pupil or level. Example: a pupil's level 2 runs
        // started at 9:00 and 9:40 get 1 and 2; the same pupil's level 3 run gets 1.
        number = sameRun ? number + 1 : 1;
        if (entry.attemptNumber != number) {
            entry.attemptNumber = number;
            changed = true;
        }
    }
    // One dataChanged over the whole Attempt column covers every renumbered row, and it is sent
    // only if a number changed.
    if (changed && !entries_.empty()) emit dataChanged(index(0, Attempt), index(int(entries_.size()) - 1, Attempt));
}

void RecordModel::setClasses(const QSet<QString>& classes) {
    QStringList sorted(classes.cbegin(), classes.cend());
    // Sorted by classKey, and by the text where two keys are equal, so any two distinct classes
    // have a fixed order.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const ClassKey ka = classKey(view(a)), kb = classKey(view(b));
        return ka != kb ? ka < kb : a < b;
    });
    // classesChanged fires only when the sorted list differs from the one held.
    if (sorted == classes_) return;
    classes_ = sorted;
    emit classesChanged();
}

// ---- The rows shown --------------------------------------------------------------------------

RecordFilter::RecordFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // With dynamic sorting and filtering, the proxy re-sorts and re-filters rows as the model
    // inserts or changes them.
    setDynamicSortFilter(true);
}

void RecordFilter::setRecords(RecordModel* records) {
    // records_ serves the entry lookups by source row in filterAcceptsRow, lessThan and entryAt,
    // so it must be set before the proxy is used.
    records_ = records;
    setSourceModel(records);
}

void RecordFilter::setFilter(Filter filter) {
    filter_ = std::move(filter);
    // invalidate re-runs both the filter and the sort with the new filter.
    invalidate();
}

// Maps the proxy row to the model's row before reading the entry.
const Entry& RecordFilter::entryAt(int row) const { return records_->entry(mapToSource(index(row, 0)).row()); }

bool RecordFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const Entry& e = records_->entry(sourceRow);
    // The filter sees only the class, the day and the folded name.
    return passes(filter_, {view(e.record.schoolClass), e.day, e.foldedName});
}

namespace {

// A three-way result from operator< alone: -1, 1, or 0 when neither is less.
template <typename T> int compare(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// A pupil's runs together: by name, class and level, in the order they began.
int comparePupils(const Entry& a, const Entry& b) {
    // The folded name decides first; class key and pupil key separate pupils whose names fold
    // alike, and level keeps each level's runs apart.
    if (const int order = compare(a.foldedName, b.foldedName); order != 0) return order;
    if (const int order = compare(a.classKey, b.classKey); order != 0) return order;
    if (const int order = compare(a.pupilKey, b.pupilKey); order != 0) return order;
    return compare(a.record.level, b.record.level);
}

// Each column compares by what it means: class by class key, duration by seconds, computer by
// folded name, and When or any other column by finish time. Pupil and Attempt first group a
// pupil's runs, then compare start time or attempt number.
int compareBy(int column, const Entry& a, const Entry& b) {
    switch (column) {
    case Class: return compare(a.classKey, b.classKey);
    case Pupil:
        if (const int order = comparePupils(a, b); order != 0) return order;
        return compare(a.startedMs, b.startedMs);
    case Attempt:
        if (const int order = comparePupils(a, b); order != 0) return order;
        return compare(a.attemptNumber, b.attemptNumber);
    case Level: return compare(a.record.level, b.record.level);
    case Right: return compare(a.record.right, b.record.right);
    case Mark: return compare(a.record.mark, b.record.mark);
    case Duration: return compare(a.durationSeconds, b.durationSeconds);
    case Computer: return compare(a.foldedComputer, b.foldedComputer);
    default: return compare(a.finishedMs, b.finishedMs);
    }
}

} // namespace

// Rows alike in the sorted column follow the time of the record, then the pupil's name, then the
// file: the same records always come in the same order.
bool RecordFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const Entry& a = records_->entry(left.row());
    const Entry& b = records_->entry(right.row());
    // Tie-break example: sorted by Mark, two rows with mark 5 fall back to finish time, then to
    // the pupil, then to the file name, so equal rows keep the same order between sorts.
    for (const int column : {left.column(), int(When), int(Pupil)})
        if (const int order = compareBy(column, a, b); order != 0) return order < 0;
    return a.file < b.file;
}

} // namespace zhurnal
