/*
 * Builds the summary band and refills it. The constructor lays out a column with the count line
 * and a grid of marks, and beside it one grid holding every level's wrong-answer labels, keeping
 * pointers to those labels in counts_, marks_ and levels_. setSummary only rewrites the text,
 * visibility and emphasis of those stored labels, so it needs the constructor's layout; the
 * constructor calls it once with a default Summary so the labels start filled. countOf turns
 * countText's result into a QString.
 */
#include "zhurnal/summary_view.h"

#include "journal/record.h"
#include "zhurnal/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zhurnal {

// The noun form is chosen by countText; this only converts its std::string, read as UTF-8 by
// fromStdString.
QString countOf(long long count, const char* one, const char* few, const char* many) {
    return QString::fromStdString(countText(count, one, few, many));
}

SummaryView::SummaryView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("summary"));
    // A band under the table: the counts and marks, then what each level's cells were got wrong.
    auto* band = new QHBoxLayout(this);
    band->setContentsMargins(4, 4, 4, 4);
    band->setSpacing(28);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    band->addLayout(column);

    auto* heading = plainLabel(this, QStringLiteral("Итоги по показанным записям"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    counts_ = plainLabel(this, {}, QStringLiteral("summaryCounts"));
    column->addWidget(counts_);

    auto* marks = new QGridLayout;
    marks->addWidget(plainLabel(this, QStringLiteral("Оценка")), 0, 0);
    marks->addWidget(plainLabel(this, QStringLiteral("Записей")), 1, 0);
    for (int mark = 5; mark >= 1; --mark) {
        // Mark 5 goes to column 1 and mark 1 to column 5, so marks read from best to worst, with
        // column 0 taken by the row captions; marks_ is indexed by the mark itself, and setSummary
        // reads only indices 1 to 5.
        const int at = 6 - mark;
        auto* heading = plainLabel(this, QStringLiteral("«%1»").arg(mark));
        heading->setAlignment(Qt::AlignCenter);
        marks->addWidget(heading, 0, at);
        marks_[std::size_t(mark)] = plainLabel(this, {}, QStringLiteral("mark%1").arg(mark));
        marks_[std::size_t(mark)]->setAlignment(Qt::AlignCenter);
        marks->addWidget(marks_[std::size_t(mark)], 1, at);
    }
    // The stretch sits on column 6, past the last mark, so spare width goes there and the mark
    // columns keep their size.
    marks->setColumnStretch(6, 1);
    column->addLayout(marks);
    column->addStretch();

    // Both levels in one grid, so that their cells stand in the same columns.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    int row = 0;
    for (int level = 1; level <= 2; ++level) {
        LevelBox& box = levels_[std::size_t(level - 1)];
        box.title = plainLabel(this, {}, QStringLiteral("level%1Title").arg(level));
        box.title->setFont(bold);
        grid->addWidget(box.title, row++, 0, 1, 5);
        // The title is one of the parts, so setSummary hides a level's title together with its
        // cells.
        box.parts.push_back(box.title);
        const std::span<const journal::Cell> cells = journal::cellsOfLevel(level);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cells are set four to a row in columns 1 to 4, e.g. i = 5 gives column 2 of the
            // level's second row; column 0 of each row gets a question label taken from the row's
            // first cell.
            const int at = int(i % 4) + 1;
            if (at == 1) {
                auto* question = plainLabel(this, QStringLiteral("Вопрос №%1").arg(cells[i].question));
                grid->addWidget(question, row, 0);
                box.parts.push_back(question);
            }
            auto* wrong = plainLabel(this, {}, QStringLiteral("wrong_%1").arg(QLatin1String(cells[i].name)));
            // The caption is kept on the label for setSummary to prefix to the count: the cell's
            // measurement when its text is not empty, else "клетка" with the column number 1 to 4.
            wrong->setProperty("caption", *cells[i].measurement ? QString::fromUtf8(cells[i].measurement)
                                                                 : QStringLiteral("клетка %1").arg(at));
            box.wrong[i] = wrong;
            box.parts.push_back(wrong);
            grid->addWidget(wrong, row, at);
            // The row advances only after the fourth column, so the next cell starts a new row.
            if (at == 4) ++row;
        }
    }
    auto* levels = new QVBoxLayout;
    levels->addLayout(grid);
    levels->addStretch();
    band->addLayout(levels);
    band->addStretch();
    setSummary({});
}

void SummaryView::setSummary(const Summary& summary) {
    QString counts = QStringLiteral("%1, %2").arg(countOf(summary.records, "запись", "записи", "записей"),
                                                  countOf(summary.pupils, "ученик", "ученика", "учеников"));
    // The unfinished clause is added only when there are unfinished records.
    if (summary.unfinished > 0) counts += QStringLiteral("; не закончено: %1").arg(summary.unfinished);
    counts_->setText(counts);
    for (int mark = 1; mark <= 5; ++mark) marks_[std::size_t(mark)]->setText(QString::number(summary.marks[std::size_t(mark)]));
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        const LevelSummary& counts = summary.levels[level];
        LevelBox& box = levels_[level];
        // A level whose records count is zero has its title, question labels and cells all hidden.
        for (QWidget* part : box.parts) part->setVisible(counts.records > 0);
        box.title->setText(QStringLiteral("Уровень %1 (%2): ошиблись")
                               .arg(level + 1)
                               .arg(countOf(counts.records, "запись", "записи", "записей")));
        for (std::size_t i = 0; i < box.wrong.size(); ++i) {
            QLabel* label = box.wrong[i];
            const int wrong = counts.wrong[i];
            label->setText(QStringLiteral("%1: %2").arg(label->property("caption").toString()).arg(wrong));
            // A cell is emphasised when at least half the level's records got it wrong: with 7
            // records, 4 wrong gives 8 >= 7 and is bold, 3 wrong gives 6 < 7 and is not.
            const bool most = counts.records > 0 && 2 * wrong >= counts.records && wrong > 0;
            QFont font = label->font();
            font.setBold(most);
            label->setFont(font);
            QPalette palette = label->palette();
            // Unemphasised labels take the view's own text colour, so a label set red by an
            // earlier summary goes back to normal.
            palette.setColor(QPalette::WindowText, most ? kWrongInk : this->palette().color(QPalette::WindowText));
            label->setPalette(palette);
        }
    }
}

} // namespace zhurnal
