#pragma once
// The records of the folder as a table of runs (RecordModel): the records of one run, which share
// its attempt id, make one row, shown by the record that stands for the run (journal::supersedes),
// and each row knows which of the pupil's runs of its level it is. Then the rows the teacher is
// shown: filtered by class, dates and name, sorted by any column by what the column means
// (RecordFilter); sorted by pupil, a pupil's runs stand together in the order they began.
#include "zhurnal/journal_entry.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

namespace zhurnal {

enum Column { When, Class, Pupil, Attempt, Level, Right, Mark, Duration, Computer, ColumnCount };

class RecordModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Entry& entry(int row) const { return entries_[std::size_t(row)]; }
    // The row of the run whose record was read from this file, or -1.
    int rowOf(const QString& file) const { return runRows_.value(fileRuns_.value(file), -1); }

    void add(std::vector<Entry>&& entries);
    void remove(const QStringList& files);
    void clear();

    // The classes of all records, in class order ("5А", "7Б", "7В", "10А").
    QStringList classes() const { return classes_; }

signals:
    void classesChanged();

private:
    void setClasses(const QSet<QString>& classes);
    // Numbers each pupil's runs of a level by their start; tells the view of the numbers changed.
    void renumber();

    std::vector<Entry> entries_;                     // one per run: the record that stands for it
    QHash<QString, int> runRows_;                    // attempt key -> row
    QHash<QString, QString> fileRuns_;               // every file read -> its attempt key
    QHash<QString, std::vector<Entry>> others_;      // attempt key -> the run's other records
    QStringList classes_;
};

class RecordFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordFilter(QObject* parent = nullptr);

    void setRecords(RecordModel* records);
    void setFilter(Filter filter);
    const Filter& filter() const { return filter_; }
    // The record shown in this row.
    const Entry& entryAt(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordModel* records_ = nullptr;
    Filter filter_;
};

} // namespace zhurnal
