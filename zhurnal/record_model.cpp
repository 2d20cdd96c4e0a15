#include "zhurnal/record_model.h"

#include <QSet>

#include <algorithm>

namespace zhurnal {

// ---- All records -----------------------------------------------------------------------------

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

int RecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(entries_.size())) return {};
    const Entry& e = entries_[std::size_t(index.row())];
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case Class:
        case Level:
        case Right:
        case Mark:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case When: return e.finishedText;
    case Class: return e.record.schoolClass;
    case Pupil: return e.pupilText;
    case Level: return QString::number(e.record.level);
    case Right: return e.rightText;
    case Mark: return QString::number(e.record.mark);
    case Duration: return e.durationText;
    case Computer: return e.record.computer;
    default: return {};
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case When: return QStringLiteral("Дата и время");
    case Class: return QStringLiteral("Класс");
    case Pupil: return QStringLiteral("Ученик");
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
    QSet<QString> classes(classes_.cbegin(), classes_.cend());
    for (const Entry& entry : entries) classes.insert(entry.record.schoolClass);
    const int first = int(entries_.size());
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    entries_.reserve(entries_.size() + entries.size());
    for (Entry& entry : entries) {
        rows_.insert(entry.file, int(entries_.size()));
        entries_.push_back(std::move(entry));
    }
    endInsertRows();
    setClasses(classes);
}

void RecordModel::remove(const QStringList& files) {
    std::vector<int> rows;
    for (const QString& file : files)
        if (const int row = rowOf(file); row >= 0) rows.push_back(row);
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        beginRemoveRows({}, row, row);
        entries_.erase(entries_.begin() + row);
        endRemoveRows();
    }
    rows_.clear();
    QSet<QString> classes;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        rows_.insert(entries_[i].file, int(i));
        classes.insert(entries_[i].record.schoolClass);
    }
    setClasses(classes);
}

void RecordModel::clear() {
    beginResetModel();
    entries_.clear();
    rows_.clear();
    endResetModel();
    setClasses({});
}

void RecordModel::setClasses(const QSet<QString>& classes) {
    QStringList sorted(classes.cbegin(), classes.cend());
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const ClassKey ka = classKey(view(a)), kb = classKey(view(b));
        return ka != kb ? ka < kb : a < b;
    });
    if (sorted == classes_) return;
    classes_ = sorted;
    emit classesChanged();
}

// ---- The rows shown --------------------------------------------------------------------------

RecordFilter::RecordFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

void RecordFilter::setRecords(RecordModel* records) {
    records_ = records;
    setSourceModel(records);
}

void RecordFilter::setFilter(Filter filter) {
    filter_ = std::move(filter);
    invalidate();
}

const Entry& RecordFilter::entryAt(int row) const { return records_->entry(mapToSource(index(row, 0)).row()); }

bool RecordFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const Entry& e = records_->entry(sourceRow);
    return passes(filter_, {view(e.record.schoolClass), e.day, e.foldedName});
}

namespace {

template <typename T> int compare(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

int compareBy(int column, const Entry& a, const Entry& b) {
    switch (column) {
    case Class: return compare(a.classKey, b.classKey);
    case Pupil: return compare(a.foldedName, b.foldedName);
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
    for (const int column : {left.column(), int(When), int(Pupil)})
        if (const int order = compareBy(column, a, b); order != 0) return order < 0;
    return a.file < b.file;
}

} // namespace zhurnal
