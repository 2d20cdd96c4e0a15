/*
 * A dialog that shows one class list set against the journal's records for a chosen day or lesson,
 * and takes that view out as CSV, print or PDF. reload reads the class lists from the journal
 * folder and refills the class choice. refresh runs on every change of class, day, lesson box or
 * hours: it asks the records callback for the chosen class, builds rows_ through roomRows, and
 * repaints the table and the counts. rows_ points into records_, so the two are refilled together,
 * and the print and PDF output is built from the table as last refreshed.
 */
#include "zhurnal/room_view.h"

#include "zhurnal/journal_rules.h"
#include "zhurnal/look.h"
#include "zhurnal/report.h"
#include "zhurnal/summary_view.h"
#include "zhurnal/teacher_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zhurnal {
namespace {

// The enum order is the column order of the headers, of the cells array in refresh and of the
// printed widths.
enum RoomColumn { Number, Surname, Name, Outcome, Mark, RoomColumnCount };

const QColor kMissingPaper(252, 228, 228);
const QColor kUnfinishedPaper(255, 240, 200);
const QColor kUnlistedPaper(230, 230, 230);

// The checks run in a fixed order: unlisted, then no record, then no finished mark. An invalid
// QColor means the row keeps the default background.
QColor paperOf(const RoomRow& row) {
    if (!row.listed) return kUnlistedPaper;
    if (row.attempts.empty()) return kMissingPaper;
    if (lastMark(row) == 0) return kUnfinishedPaper;
    return {};
}

QString countsText(const RoomCounts& c) {
    QString text = QStringLiteral("В списке %1: с оценкой %2, не закончили %3, нет записи %4")
                       .arg(c.listed)
                       .arg(c.marked)
                       .arg(c.unfinished)
                       .arg(c.missing);
    if (c.unlisted > 0) text += QStringLiteral("; не из списка: %1").arg(c.unlisted);
    return text;
}

} // namespace

RoomView::RoomView(TeacherDialogs& dialogs, const QString& journalFolder, RecordsOfClass records, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), folder_(journalFolder), recordsOf_(std::move(records)) {
    setObjectName(QStringLiteral("roomView"));
    setWindowTitle(QStringLiteral("Класс на уроке"));
    auto* column = new QVBoxLayout(this);

    auto* choice = new QHBoxLayout;
    choice->addWidget(plainLabel(this, QStringLiteral("Класс:")));
    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("roomClass"));
    choice->addWidget(class_);
    choice->addWidget(plainLabel(this, QStringLiteral("День:")));
    day_ = new QDateEdit(QDate::currentDate(), this);
    day_->setObjectName(QStringLiteral("roomDay"));
    day_->setCalendarPopup(true);
    day_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    choice->addWidget(day_);
    lesson_ = new QCheckBox(QStringLiteral("только урок: с"), this);
    lesson_->setObjectName(QStringLiteral("roomLesson"));
    choice->addWidget(lesson_);
    // The lesson hours start disabled and count only while the lesson box is checked.
    from_ = new QTimeEdit(QTime(8, 30), this);
    from_->setObjectName(QStringLiteral("roomFrom"));
    from_->setDisplayFormat(QStringLiteral("HH:mm"));
    choice->addWidget(from_);
    choice->addWidget(plainLabel(this, QStringLiteral("до")));
    to_ = new QTimeEdit(QTime(9, 15), this);
    to_->setObjectName(QStringLiteral("roomTo"));
    to_->setDisplayFormat(QStringLiteral("HH:mm"));
    choice->addWidget(to_);
    choice->addStretch(1);
    column->addLayout(choice);

    note_ = plainLabel(this, {}, QStringLiteral("roomNote"));
    note_->setWordWrap(true);
    column->addWidget(note_);

    table_ = new QTableWidget(0, RoomColumnCount, this);
    table_->setObjectName(QStringLiteral("roomTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Итог"),
         QStringLiteral("Оценка")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table_, 1);
    counts_ = plainLabel(this, {}, QStringLiteral("roomCounts"));
    column->addWidget(counts_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // autoDefault is off, so none of these buttons becomes the default on focus and a press of
    // Enter does not trigger it.
    const auto button = [&](const char* name, const QString& text, void (RoomView::*slot)()) {
        QPushButton* b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("roomRefresh", QStringLiteral("Обновить"), &RoomView::reload);
    button("roomCsv", QStringLiteral("Сохранить для Excel (CSV)…"), &RoomView::saveCsv);
    button("roomPrint", QStringLiteral("Печать…"), &RoomView::print);
    button("roomPdf", QStringLiteral("Сохранить в PDF…"), &RoomView::savePdf);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    from_->setEnabled(false);
    to_->setEnabled(false);
    // period() reads the check box itself, so one refresh after enabling or disabling the hours is
    // enough.
    connect(lesson_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
        refresh();
    });
    connect(class_, &QComboBox::currentIndexChanged, this, &RoomView::refresh);
    connect(day_, &QDateEdit::dateChanged, this, &RoomView::refresh);
    connect(from_, &QTimeEdit::timeChanged, this, &RoomView::refresh);
    connect(to_, &QTimeEdit::timeChanged, this, &RoomView::refresh);

    resize(760, 620);
    // reload runs last, once every widget that refresh reads exists.
    reload();
}

RoomView::~RoomView() = default;

void RoomView::reload() {
    lists_ = journal::readClassLists(folder_);
    QStringList classes;
    for (const auto& [schoolClass, list] : lists_) classes << schoolClass;
    // Classes are ordered by classKey on their UTF-16 text rather than by plain string comparison.
    std::sort(classes.begin(), classes.end(), [](const QString& a, const QString& b) {
        return classKey(std::u16string_view(reinterpret_cast<const char16_t*>(a.utf16()), std::size_t(a.size()))) <
               classKey(std::u16string_view(reinterpret_cast<const char16_t*>(b.utf16()), std::size_t(b.size())));
    });
    const QString chosen = class_->currentText();
    {
        // Blocking signals stops clear and addItems from each firing refresh. A single refresh
        // follows the refill instead.
        const QSignalBlocker quiet(class_);
        class_->clear();
        class_->addItems(classes);
        // The earlier choice is kept when that class is still listed. Otherwise indexOf gives -1
        // and the first class is chosen.
        class_->setCurrentIndex(std::max(0, int(classes.indexOf(chosen))));
    }
    refresh();
}

RoomPeriod RoomView::period() const {
    RoomPeriod period{day_->date(), {}, {}};
    if (lesson_->isChecked()) {
        period.from = from_->time();
        period.to = to_->time();
    }
    return period;
}

QString RoomView::periodText() const {
    QString text = day_->date().toString(QStringLiteral("dd.MM.yyyy"));
    if (lesson_->isChecked())
        text += QStringLiteral(", с %1 до %2").arg(from_->time().toString(QStringLiteral("HH:mm")),
                                                   to_->time().toString(QStringLiteral("HH:mm")));
    return text;
}

void RoomView::refresh() {
    // rows_ is cleared together with the records its pointers refer to, so it never outlives them.
    rows_.clear();
    records_.clear();
    const auto list = lists_.find(class_->currentText());
    if (lists_.empty())
        note_->setText(QStringLiteral("В папке журнала нет списков классов. Их добавляют в «Классы» → «Списки классов…»."));
    else if (lesson_->isChecked() && from_->time() >= to_->time())
        note_->setText(QStringLiteral("Начало урока должно быть раньше конца."));
    else
        note_->clear();
    note_->setVisible(!note_->text().isEmpty());
    if (list != lists_.end()) {
        records_ = recordsOf_(list->first);
        std::vector<const journal::Record*> pointers;
        // The pointers refer to elements of records_, so records_ must not change until rows_ is
        // rebuilt.
        for (const journal::Record& record : records_) pointers.push_back(&record);
        rows_ = roomRows(list->second, pointers, period());
    }

    table_->setRowCount(int(rows_.size()));
    int number = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RoomRow& row = rows_[i];
        const int mark = lastMark(row);
        // Unlisted rows get a dash instead of a number and a note after their outcome.
        const QString cells[RoomColumnCount] = {row.listed ? QString::number(++number) : QStringLiteral("—"),
                                                row.surname, row.name,
                                                outcomeText(row) + (row.listed ? QString() : QStringLiteral(" (нет в списке)")),
                                                mark > 0 ? QString::number(mark) : QString()};
        const QColor paper = paperOf(row);
        for (int c = 0; c < RoomColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Every cell gets an item, including empty ones, so document() can read each item's
            // text.
            if (paper.isValid()) item->setBackground(paper);
            table_->setItem(int(i), c, item);
        }
    }
    table_->resizeColumnsToContents();
    // With no list chosen, the counts line is left blank.
    counts_->setText(list == lists_.end() ? QString() : countsText(countRoom(rows_)));
}

// ---- Taken out ----------------------------------------------------------------------------------

std::unique_ptr<QTextDocument> RoomView::document() const {
    // The printed page is built from the table widget's texts, not from rows_, so it shows exactly
    // what is on screen.
    auto document = std::make_unique<QTextDocument>();
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    QTextCharFormat normal, bold, title;
    normal.setFontPointSize(10);
    bold.setFontPointSize(10);
    bold.setFontWeight(QFont::Bold);
    title.setFontPointSize(14);
    title.setFontWeight(QFont::Bold);

    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("Класс %1: тест по конструированию юбок").arg(class_->currentText()), title);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("%1. Папка: %2").arg(periodText(), QDir::toNativeSeparators(folder_)), normal);
    cursor.insertBlock();
    cursor.insertText(countsText(countRoom(rows_)), normal);
    cursor.insertBlock();

    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(90, 90, 90));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 6),
                                      QTextLength(QTextLength::PercentageLength, 30),
                                      QTextLength(QTextLength::PercentageLength, 24),
                                      QTextLength(QTextLength::PercentageLength, 30),
                                      QTextLength(QTextLength::PercentageLength, 10)});
    // One header row repeats the titles on each printed page, and the five widths sum to 100.
    QTextTable* table = cursor.insertTable(table_->rowCount() + 1, RoomColumnCount, format);
    for (int c = 0; c < RoomColumnCount; ++c) {
        table->cellAt(0, c).firstCursorPosition().insertText(table_->horizontalHeaderItem(c)->text(), bold);
        for (int r = 0; r < table_->rowCount(); ++r)
            table->cellAt(r + 1, c).firstCursorPosition().insertText(table_->item(r, c)->text(), normal);
    }
    return document;
}

namespace {

QString suggested(const QString& schoolClass, const QDate& day, const QString& suffix) {
    // The suggested path is in the Documents folder, or the home folder when none is known, named
    // after the class and the ISO date of the day.
    QString place = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (place.isEmpty()) place = QDir::homePath();
    return QDir(place).filePath(QStringLiteral("Класс %1 %2.%3")
                                    .arg(schoolClass, day.toString(QStringLiteral("yyyy-MM-dd")), suffix));
}

} // namespace

void RoomView::saveCsv() {
    // With no class chosen there is nothing to save.
    if (class_->currentText().isEmpty()) return;
    const QString path =
        dialogs_.chooseCsvFile(this, suggested(class_->currentText(), day_->date(), QStringLiteral("csv")));
    if (path.isEmpty()) return;
    QSaveFile file(path);
    // The file is written through QSaveFile, as saveCsv in the report code does, so a failure
    // leaves the old file whole. The rows come from rows_ as last refreshed.
    if (!file.open(QIODevice::WriteOnly) || file.write(roomCsv(class_->currentText(), rows_)) < 0 || !file.commit())
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void RoomView::print() {
    if (class_->currentText().isEmpty()) return;
    // The document is built before the preview opens and stays alive through the printPreview call
    // whose callback refers to it.
    const auto report = document();
    dialogs_.printPreview(this, [&report](QPrinter& printer) { printReport(*report, printer); });
}

void RoomView::savePdf() {
    if (class_->currentText().isEmpty()) return;
    const QString path =
        dialogs_.choosePdfFile(this, suggested(class_->currentText(), day_->date(), QStringLiteral("pdf")));
    if (path.isEmpty()) return;
    const auto report = document();
    QString error;
    // zhurnal::savePdf writes through a temporary file, and its error text is shown together with
    // the path.
    if (!zhurnal::savePdf(path, *report, &error))
        dialogs_.problem(this,
                         QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), error));
}

} // namespace zhurnal
