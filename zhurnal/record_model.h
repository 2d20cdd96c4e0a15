#pragma once
// The records of the folder as a table (RecordModel), and the rows the teacher is shown: filtered by
// class, dates and name, sorted by any column by what the column means (RecordFilter).
#include "zhurnal/journal_entry.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

namespace zhurnal {

enum Column { When, Class, Pupil, Level, Right, Mark, Duration, Computer, ColumnCount };

class RecordModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Entry& entry(int row) const { return entries_[std::size_t(row)]; }
    // The row of the record read from this file, or -1.
    int rowOf(const QString& file) const { return rows_.value(file, -1); }

    void add(std::vector<Entry>&& entries);
    void remove(const QStringList& files);
    void clear();

    // The classes of all records, in class order ("5А", "7Б", "7В", "10А").
    QStringList classes() const { return classes_; }

signals:
    void classesChanged();

private:
    void setClasses(const QSet<QString>& classes);

    std::vector<Entry> entries_;
    QHash<QString, int> rows_;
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
