#pragma once
// Records as kontrol writes them, for the journal program's tests and benchmark and the guide's
// picture of that program: whole lessons of real-looking classes, each pupil's answers drawn at
// random (deterministically) and scored by the test's own answer keys and grade table, written one
// file per record under the names kontrol gives them.
#include "journal/record.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <random>
#include <vector>

namespace class_records {

struct Lesson {
    QString schoolClass;  // "7Б"
    QDate day;
    QTime start;          // when the first pupil's level form is shown
    int level = 1;
    int pupils = 25;      // the first this many of the class list
    int offsetHours = 3;  // the computers' time zone, as hours from UTC
};

// The lessons of a term in one school: a class of 25 pupils on both levels, three other classes,
// across the turn of a month and of a year (so dates sorted as text would come out wrong).
std::vector<Lesson> term();

// The records of the lessons, each pupil on a computer of their own.
std::vector<journal::Record> recordsOf(const std::vector<Lesson>& lessons, unsigned seed = 17);

// About `count` records of many classes and days, for the benchmark.
std::vector<journal::Record> manyRecords(int count, unsigned seed = 5);

// One record of a pupil with the given answers (values in the level's cell order), scored.
journal::Record scored(const QString& surname, const QString& name, const QString& schoolClass, int level,
                       const std::vector<QString>& values, const QDateTime& started, int seconds,
                       const QString& computer = QStringLiteral("class-pc-01"));

// The begun record of a run as kontrol writes it before the mark: no end, count or mark, the given
// progress number, and the run's answers or none.
journal::Record begunOf(journal::Record run, int progress, bool withAnswers);

// Writes each record into its own file in `folder`, named as kontrol names them; returns the names.
// A record without an attempt id is given one made from its random part.
QStringList write(const QString& folder, const std::vector<journal::Record>& records, unsigned seed = 3);
QString writeOne(const QString& folder, const journal::Record& record, quint64 random);

} // namespace class_records
