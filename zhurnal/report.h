#pragma once
// The rows shown, taken out of the program: as a CSV file for a spreadsheet, and as a printed page
// (or a PDF) with the rows and their summary. Both take the rows in the order the table shows them.
#include "zhurnal/journal_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace zhurnal {

class RecordFilter;

// The CSV: UTF-8 with a byte-order mark, ";" between fields, CR LF after each line, a heading line,
// then one line per row shown: date, start, end, class, surname, name, attempt, level, right
// answers, mark, time taken, computer, account. A run not finished has "не закончен" for its mark
// and no end, count or time taken; its date is the day it began.
QByteArray csvOf(const RecordFilter& rows);
// The CSV of answers, for analysis: the same form, one line per row shown (date, start, class,
// surname, name, attempt, level, mark), then two columns for each answer cell of both levels, in
// the levels' order: the cell's name ("O111") over what the pupil left in it, and the name and
// "верно" over "да" or "нет". The cells of the other level, and of a run not finished that saved no
// answers, are empty.
QByteArray cellsCsvOf(const RecordFilter& rows);
// Written through a temporary file, so an old file of that name is replaced whole or not at all.
bool saveCsv(const QString& path, const QByteArray& csv, QString* error);

// What a printed report says besides its rows.
struct ReportHeading {
    QString folder;  // where the records come from
    QString filter;  // which rows are shown, in words ("класс 7Б; с 01.12.2026")
    QDateTime made;
};

// The report as a document of plain text in tables: nothing from a record is read as markup.
std::unique_ptr<QTextDocument> reportDocument(const RecordFilter& rows, const Summary& summary,
                                              const ReportHeading& heading);
// An A4 page in portrait, as the report is laid out for (with margins of 2 cm).
void setUpPage(QPrinter& printer);
void printReport(QTextDocument& document, QPrinter& printer);
bool savePdf(const QString& path, QTextDocument& document, QString* error);

} // namespace zhurnal
