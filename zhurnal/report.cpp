/*
 * Turns the rows a RecordFilter currently shows into two CSV byte arrays and into a printable
 * QTextDocument, and writes either kind out through QSaveFile. Both CSV builders walk the filter's
 * rows in display order, read each Entry's record together with its ready-made attempt number,
 * mark text and duration text, and pass each line's fields to csvLine after a leading kCsvBom. The
 * report adds heading paragraphs and then three kinds of table: one copying the filter's columns,
 * one of mark counts, and one of wrong-answer counts for level 1 and for level 2 when that level
 * has records, all taken from the Summary. setUpPage and savePdf use the same A4 layout, so one
 * document paginates alike on a printer and in a PDF.
 */
#include "zhurnal/report.h"

#include "journal/record.h"
#include "zhurnal/record_model.h"
#include "zhurnal/summary_view.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <array>
#include <vector>
#include <string>

namespace zhurnal {
namespace {

// QString::toStdString yields UTF-8, so every field these builders produce is UTF-8 text.
std::string utf8(const QString& text) { return text.toStdString(); }

QString localTime(const QDateTime& time, const QString& format) {
    // Converts to a fixed offset equal to the time's own offset from UTC before formatting, so the
    // date and clock printed are those at that offset.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(format);
}

} // namespace

// ---- CSV ------------------------------------------------------------------------------------------

QByteArray csvOf(const RecordFilter& rows) {
    // The heading and each row array have 13 entries in the same order; a column added to one must
    // be added to the other at the same position.
    std::string out(kCsvBom);
    const std::array<std::string, 13> heading = {"Дата",    "Начало",  "Конец",          "Класс",  "Фамилия",
                                                 "Имя",     "Попытка", "Уровень",        "Верных ответов",
                                                 "Оценка",  "Затрачено", "Компьютер",    "Учётная запись"};
    out += csvLine(heading);
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Entry& e = rows.entryAt(row);
        const journal::Record& r = e.record;
        // A begun record has no end yet, so its date comes from the start and its end and
        // right-answer count stay empty. A finished record takes its date from the end, so a run
        // from 23:50 to 00:10 is dated on the day it ended.
        const bool begun = r.isBegun();
        const std::array<std::string, 13> fields = {
            utf8(localTime(begun ? r.started : r.finished, QStringLiteral("dd.MM.yyyy"))),
            utf8(localTime(r.started, QStringLiteral("HH:mm"))),
            begun ? std::string() : utf8(localTime(r.finished, QStringLiteral("HH:mm"))),
            utf8(r.schoolClass),
            utf8(r.surname),
            utf8(r.name),
            std::to_string(e.attemptNumber),
            std::to_string(r.level),
            begun ? std::string() : std::to_string(r.right),
            utf8(e.markText),
            utf8(e.durationText),
            utf8(r.computer),
            utf8(r.account)};
        out += csvLine(fields);
    }
    return QByteArray::fromStdString(out);
}

QByteArray cellsCsvOf(const RecordFilter& rows) {
    std::string out(kCsvBom);
    // The eight fixed columns come first, and `first` records where the per-cell pairs begin. With
    // cells A and B the heading goes on as A, A верно, B, B верно, so each name column sits at an
    // even offset from `first`.
    std::vector<std::string> heading = {"Дата", "Начало", "Класс", "Фамилия", "Имя", "Попытка", "Уровень", "Оценка"};
    const std::size_t first = heading.size();
    // Every cell of every level gets a pair of columns, so one heading serves records of either
    // level.
    for (int level = 1; level <= journal::kLevels; ++level)
        for (const journal::Cell& cell : journal::cellsOfLevel(level)) {
            heading.push_back(cell.name);
            heading.push_back(std::string(cell.name) + " верно");
        }
    out += csvLine(heading);
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Entry& e = rows.entryAt(row);
        const journal::Record& r = e.record;
        std::vector<std::string> fields = {utf8(localTime(r.isBegun() ? r.started : r.finished, QStringLiteral("dd.MM.yyyy"))),
                                           utf8(localTime(r.started, QStringLiteral("HH:mm"))),
                                           utf8(r.schoolClass),
                                           utf8(r.surname),
                                           utf8(r.name),
                                           std::to_string(e.attemptNumber),
                                           std::to_string(r.level),
                                           utf8(e.markText)};
        // Padding to the heading's width fills with empty strings, so cells this record has no
        // answer for stay blank and every line has as many fields as the heading.
        fields.resize(heading.size());
        // The record's cells under their own names, wherever the heading has them.
        for (const journal::Answer& answer : r.answers) {
            const std::string name = utf8(answer.cell);
            // Stepping by 2 visits only the name columns, never the "верно" columns. A match fills
            // the value and, beside it, the right flag. A name that appears under both levels
            // fills both pairs, and an answer whose cell is not in the heading is dropped.
            for (std::size_t column = first; column < heading.size(); column += 2) {
                if (heading[column] != name) continue;
                fields[column] = utf8(answer.value);
                fields[column + 1] = answer.right ? "да" : "нет";
            }
        }
        out += csvLine(fields);
    }
    return QByteArray::fromStdString(out);
}

bool saveCsv(const QString& path, const QByteArray& csv, QString* error) {
    QSaveFile file(path);
    // The calls short-circuit, so commit runs only after a successful open and write. On any
    // failure the temporary file is not committed, the file at `path` is left as it was, and the
    // device's error text is handed back.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

// ---- The printed report ------------------------------------------------------------------------------

namespace {

// Builds a character format of the given point size and weight, applied to each piece of text as
// it is inserted.
QTextCharFormat textFormat(double points, bool bold = false) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// A table `percent` of the page's width wide, its columns sharing it by `widths` (in per cent).
QTextTable* insertTable(QTextCursor& cursor, int rows, int columns, double percent, const std::vector<double>& widths,
                        int headerRows) {
    QTextTableFormat format;
    // One header row makes Qt repeat the column titles at the top of every page the table runs
    // onto.
    format.setHeaderRowCount(headerRows);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(90, 90, 90));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    QList<QTextLength> lengths;
    // Widths are matched to columns by position, so the list's length must equal `columns`.
    for (const double width : widths) lengths.append(QTextLength(QTextLength::PercentageLength, width));
    format.setWidth(QTextLength(QTextLength::PercentageLength, percent));
    format.setColumnWidthConstraints(lengths);
    format.setAlignment(Qt::AlignLeft);
    return cursor.insertTable(rows, columns, format);
}

// A cell's text; one that must not break (a date, a count) keeps to one line and widens its column.
void put(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format,
         bool oneLine = true) {
    // Writes into a cell that insertTable has just created, starting at its first position.
    // Non-breakable lines keep the text on one line, so a long value widens its column rather than
    // wrapping.
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    QTextBlockFormat block = cursor.blockFormat();
    block.setNonBreakableLines(oneLine);
    cursor.setBlockFormat(block);
    cursor.insertText(text, format);
}

// insertBlock starts a new paragraph after the cursor, so each call adds a line below the previous
// one. Called with empty text, it works as a spacer whose height comes from `spaceBefore`.
void paragraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format, double spaceBefore = 0) {
    QTextBlockFormat block;
    block.setTopMargin(spaceBefore);
    cursor.insertBlock(block);
    cursor.insertText(text, format);
}

} // namespace

std::unique_ptr<QTextDocument> reportDocument(const RecordFilter& rows, const Summary& summary,
                                              const ReportHeading& heading) {
    auto document = std::make_unique<QTextDocument>();
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    document->setDefaultFont(font);
    // With a document margin of 0, the only margins are those Qt adds when printing.
    document->setDocumentMargin(0);
    const QTextCharFormat normal = textFormat(8.5);
    const QTextCharFormat bold = textFormat(8.5, true);

    QTextCursor cursor(document.get());
    // The title goes into the document's first block, so the paragraph calls that follow each
    // start a new line beneath it.
    cursor.insertText(QStringLiteral("Журнал теста по конструированию юбок"), textFormat(14, true));
    paragraph(cursor, QStringLiteral("Папка: %1").arg(heading.folder), normal, 4);
    paragraph(cursor, QStringLiteral("Отбор: %1").arg(heading.filter), normal);
    // countOf is given three noun forms to go with its number. The unfinished count is appended
    // only when it is above zero, giving a line such as 12 записей (не закончено: 2), 5 учеников.
    paragraph(cursor,
              QStringLiteral("%1, %2. Составлено %3.")
                  .arg(countOf(summary.records, "запись", "записи", "записей") +
                           (summary.unfinished > 0 ? QStringLiteral(" (не закончено: %1)").arg(summary.unfinished) : QString()),
                       countOf(summary.pupils, "ученик", "ученика", "учеников"),
                       heading.made.toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
              normal);
    paragraph(cursor, {}, normal, 6);

    // The extra row holds the titles. The nine widths sum to 100 and must stay in step with
    // ColumnCount and the model's column order.
    QTextTable* table =
        insertTable(cursor, rows.rowCount() + 1, ColumnCount, 100, {16, 6, 21, 7, 7, 8, 10, 11, 14}, 1);
    for (int column = 0; column < ColumnCount; ++column)
        put(table, 0, column, rows.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), bold);
    // The Pupil, Computer and Mark columns are allowed to wrap. Every other column keeps to one
    // line.
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < ColumnCount; ++column)
            put(table, row + 1, column, rows.index(row, column).data().toString(), normal,
                column != Pupil && column != Computer && column != Mark);

    // insertTable leaves the cursor inside the table's first cell. Moving it to the end places the
    // summary after the table rather than inside it.
    cursor.movePosition(QTextCursor::End);
    paragraph(cursor, QStringLiteral("Итоги"), textFormat(12, true), 12);
    paragraph(cursor, {}, normal, 2);
    // Two rows and six columns: a label column, then marks 5 down to 1. 6 - mark maps mark 5 to
    // column 1 and mark 1 to column 5, and summary.marks is indexed by the mark itself, so its
    // index 0 is not read here.
    QTextTable* marks = insertTable(cursor, 2, 6, 50, {25, 15, 15, 15, 15, 15}, 0);
    put(marks, 0, 0, QStringLiteral("Оценка"), bold);
    put(marks, 1, 0, QStringLiteral("Записей"), normal);
    for (int mark = 5; mark >= 1; --mark) {
        put(marks, 0, 6 - mark, QStringLiteral("«%1»").arg(mark), bold);
        put(marks, 1, 6 - mark, QString::number(summary.marks[std::size_t(mark)]), normal);
    }

    // Only levels 1 and 2 are reported. summary.levels is indexed from 0, and a level with no
    // records gets no table.
    for (int level = 1; level <= 2; ++level) {
        const LevelSummary& counts = summary.levels[std::size_t(level - 1)];
        if (counts.records == 0) continue;
        cursor.movePosition(QTextCursor::End);
        paragraph(cursor,
                  QStringLiteral("Уровень %1 (%2): сколько ошиблись в каждой клетке")
                      .arg(level)
                      .arg(countOf(counts.records, "запись", "записи", "записей")),
                  bold, 10);
        paragraph(cursor, {}, normal, 2);
        // The grid takes its row from the cell's question number and its column from the cell's
        // position modulo 4. The cells of a level must therefore come four per question, for
        // questions 1 and 2. For example, cell i = 5 of question 2 lands at row 1, column 2. The
        // question label is written at each group's first cell, where column is 1.
        QTextTable* wrong = insertTable(cursor, 2, 5, 75, {20, 20, 20, 20, 20}, 0);
        const std::span<const journal::Cell> cells = journal::cellsOfLevel(level);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int row = cells[i].question - 1;
            const int column = int(i % 4) + 1;
            if (column == 1) put(wrong, row, 0, QStringLiteral("Вопрос №%1").arg(cells[i].question), bold);
            // A cell with a non-empty measurement name is captioned by it; otherwise it is
            // captioned by its column number within the question.
            const QString caption = *cells[i].measurement ? QString::fromUtf8(cells[i].measurement)
                                                          : QStringLiteral("клетка %1").arg(column);
            // counts.wrong is indexed in the same order as cellsOfLevel returns the cells.
            put(wrong, row, column, QStringLiteral("%1: %2").arg(caption).arg(counts.wrong[i]), normal);
        }
    }
    return document;
}

namespace {

// Qt lays a document out on the page with margins of 2 cm of its own, and numbers the pages in
// them: the page itself is given none beyond what a printer cannot print on.
QPageLayout a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

const QString kDocumentName = QStringLiteral("Журнал теста");

} // namespace

void setUpPage(QPrinter& printer) {
    // This is the same layout savePdf gives its writer, so a preview and a saved PDF break pages
    // at the same places.
    printer.setPageLayout(a4());
    printer.setDocName(kDocumentName);
    printer.setCreator(kDocumentName);
}

void printReport(QTextDocument& document, QPrinter& printer) { document.print(&printer); }

bool savePdf(const QString& path, QTextDocument& document, QString* error) {
    // Qt's PDF engine, the one QPrinter's PDF output uses, writing into a temporary file that
    // replaces the chosen one only when the whole report is in it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    {
        // The writer lives in its own block, so it is finished with the file before the file is
        // checked and committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(a4());
        // At 600 dots per inch the page layout is measured finely enough for 8.5-point table text.
        writer.setResolution(600);
        writer.setTitle(kDocumentName);
        writer.setCreator(kDocumentName);
        document.print(&writer);
    }
    // QPdfWriter reports no write failure of its own, so the device's error state is checked
    // before the new file replaces the old one.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace zhurnal
