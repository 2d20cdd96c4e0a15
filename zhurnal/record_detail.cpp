/*
 * Shows one journal record in full. RecordDetail keeps a placeholder label; each showEntry drops
 * any earlier content and builds a fresh content widget holding the pupil, result, time, computer
 * and file lines, a note when the test was only begun, and one block per question. Each block lays
 * out AnswerCell widgets in a grid beside measurement names and hints; each cell paints its own
 * frame, value and tick or cross from the cell's kind and the answer's verdict. Everything built
 * for a record lives under content_, so clear() deleting it empties the view, and file() reports
 * which record is shown.
 */
#include "zhurnal/record_detail.h"

#include "zhurnal/look.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zhurnal {
namespace {

// Pixel sizes shared by the cell's size hint and its painting, so both agree on where the text,
// box and sign go.
constexpr int kPadding = 6;
constexpr int kSign = 11;    // the tick or cross at the cell's right
constexpr int kBox = 13;     // a check box drawn in the cell
constexpr int kHeight = 30;

// Scales a copy of the font and always sets its weight from the argument, so a call without bold
// also clears bold. Example: 12pt at 1.25 gives 15pt; a 14px font at 0.9 gives 12.6, rounded to
// 13px, and qMax keeps a tiny font from rounding to 0.
QFont scaled(QFont font, double factor, bool bold = false) {
    // A font given in pixels (as the classroom programs' own is) has no point size to scale.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0) font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    font.setBold(bold);
    return font;
}

// Slightly smaller text in the palette's placeholder colour, used for the file path and the hints,
// so they read as secondary to the answers.
void setSmallGrey(QLabel* label) {
    label->setFont(scaled(label->font(), 0.9));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
}

} // namespace

// ---- One answer cell ------------------------------------------------------------------------------

AnswerCell::AnswerCell(QWidget* parent, const journal::Cell& cell, const journal::Answer& answer)
    : QWidget(parent),
      value_(answer.value),
      caption_(QString::fromUtf8(cell.measurement)),
      right_(answer.right),
      checkBox_(cell.kind == journal::CellKind::CheckBox),
      wide_(cell.kind == journal::CellKind::Word) {
    // Named after the answer's cell, which also names its "_hint" label, so a cell and its hint
    // can be found by name.
    setObjectName(answer.cell);
    // A check box counts as ticked only when its value is exactly "1"; any other value reads as
    // not ticked. An empty text cell is read out as "пусто" rather than as nothing.
    const QString shown = checkBox_ ? (value_ == u"1" ? QStringLiteral("%1: отмечено").arg(caption_)
                                                       : QStringLiteral("%1: не отмечено").arg(caption_))
                                    : (value_.isEmpty() ? QStringLiteral("пусто") : value_);
    // Example: a wrong digit cell holding 3 is named "3 — неверно".
    setAccessibleName(QStringLiteral("%1 — %2").arg(shown, verdict()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString AnswerCell::verdict() const { return right_ ? QStringLiteral("верно") : QStringLiteral("неверно"); }

// Width is padding, content, padding, sign, padding: a check box with a 40-pixel caption gives
// 6+(13+6+40)+6+11+6 = 88. A text cell is at least two letters "м" wide (five for a word cell), so
// an empty or one-digit cell keeps a usable size. Height is 30 or the font height plus 12,
// whichever is larger.
QSize AnswerCell::sizeHint() const {
    const QFontMetrics metrics(font());
    int content = 0;
    if (checkBox_) content = kBox + kPadding + metrics.horizontalAdvance(caption_);
    else content = std::max(metrics.horizontalAdvance(value_), metrics.horizontalAdvance(wide_ ? QStringLiteral("ммммм") : QStringLiteral("мм")));
    return {kPadding + content + kPadding + kSign + kPadding, std::max(kHeight, metrics.height() + 2 * kPadding)};
}

// Drawn by hand: the frame and fill in the verdict's colours, then the value, then the sign. The
// frame is inset by 1 so the 2-pixel pen is not clipped at the widget's edge.
void AnswerCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = right_ ? kRightInk : kWrongInk;
    p.setPen(QPen(ink, 2));
    p.setBrush(right_ ? kRightPaper : kWrongPaper);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);

    // The sign sits one padding from the right edge. The text rect starts one padding in and is
    // signLeft minus two paddings wide, so it ends one padding before the sign.
    const int signLeft = width() - kPadding - kSign;
    QRect text(kPadding, 0, signLeft - 2 * kPadding, height());
    p.setPen(QPen(Qt::black, 1.4));
    if (checkBox_) {
        // Centred vertically; the half-pixel offsets put the outline on pixel centres so it draws
        // sharp.
        const QRectF box(kPadding + 0.5, (height() - kBox) / 2 + 0.5, kBox, kBox);
        p.setBrush(Qt::white);
        p.drawRect(box);
        if (value_ == u"1") {
            p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({box.topLeft() + QPointF(3, 6.5), box.topLeft() + QPointF(5.5, 9.5),
                                      box.topLeft() + QPointF(10, 3.5)}));
        }
        // For a check box the caption starts after the box and one padding; the text rect's right
        // edge stays where it was.
        text.setLeft(kPadding + kBox + kPadding);
        p.setPen(Qt::black);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
    } else {
        p.setPen(Qt::black);
        p.drawText(text, Qt::AlignCenter, value_);
    }

    // The sign says what the colour says, for every eye and on a grey printout.
    const QRectF sign(signLeft, (height() - kSign) / 2.0, kSign, kSign);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A tick for a right answer, a cross for a wrong one, both inside the 11-pixel square; the
    // cross is inset by one pixel.
    if (right_) {
        p.drawPolyline(QPolygonF({sign.topLeft() + QPointF(0, 6), sign.topLeft() + QPointF(4, 10),
                                  sign.topLeft() + QPointF(11, 1)}));
    } else {
        p.drawLine(sign.topLeft() + QPointF(1, 1), sign.bottomRight() - QPointF(1, 1));
        p.drawLine(sign.topRight() + QPointF(-1, 1), sign.bottomLeft() + QPointF(1, -1));
    }
}

// ---- The record ---------------------------------------------------------------------------------

RecordDetail::RecordDetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recordDetail"));
    layout_ = new QVBoxLayout(this);
    // The placeholder stays at index 0 of the layout for the widget's whole life; only its
    // visibility changes.
    placeholder_ = plainLabel(this, QStringLiteral("Выберите запись в таблице, чтобы увидеть ответы ученика."),
                              QStringLiteral("detailPlaceholder"));
    placeholder_->setWordWrap(true);
    layout_->addWidget(placeholder_);
    // The stretch keeps the content at the top when the widget is taller than it.
    layout_->addStretch();
}

QSize RecordDetail::sizeHint() const {
    // 48 letters "м" in the widget's font set the width; the height is left to the layout.
    return {fontMetrics().horizontalAdvance(QString(48, u'м')), QWidget::sizeHint().height()};
}

void RecordDetail::clear() {
    // The labels and cells of the last record are children of content_, so deleting it deletes
    // them all, and Qt drops a deleted widget from its layout.
    delete content_;
    content_ = nullptr;
    file_.clear();
    placeholder_->show();
}

void RecordDetail::showEntry(const Entry& entry) {
    // Clearing first makes a repeated showEntry replace the previous record instead of stacking a
    // second one.
    clear();
    placeholder_->hide();
    file_ = entry.file;
    const journal::Record& r = entry.record;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);

    auto* pupil = plainLabel(content_, QStringLiteral("%1, %2").arg(entry.pupilText, r.schoolClass),
                             QStringLiteral("detailPupil"));
    pupil->setFont(scaled(pupil->font(), 1.25, true));
    column->addWidget(pupil);
    // The attempt is named only from the second run on: attemptNumber 1 adds nothing, 3 adds " ·
    // попытка 3".
    const QString attempt = entry.attemptNumber > 1 ? QStringLiteral(" · попытка %1").arg(entry.attemptNumber) : QString();
    // Converting to the record's own offset keeps the wall-clock time stored in the record instead
    // of moving it to this computer's zone.
    const QDateTime started = r.started.toOffsetFromUtc(r.started.offsetFromUtc());
    // A begun record shows entry.markText and only its start; r.finished, r.mark and the right
    // count are read only in the other branch.
    if (r.isBegun()) {
        // Begun and never finished: when it began, and the answers as last saved, if any.
        column->addWidget(plainLabel(content_, QStringLiteral("Уровень %1 · %2%3").arg(r.level).arg(entry.markText, attempt),
                                     QStringLiteral("detailResult")));
        column->addWidget(plainLabel(content_,
                                     QStringLiteral("%1, начат в %2").arg(started.toString(QStringLiteral("dd.MM.yyyy")),
                                                                          started.toString(QStringLiteral("HH:mm:ss"))),
                                     QStringLiteral("detailTime")));
    } else {
        column->addWidget(plainLabel(content_,
                                     QStringLiteral("Уровень %1 · верно %2 · оценка %3%4")
                                         .arg(r.level)
                                         .arg(entry.rightText)
                                         .arg(r.mark)
                                         .arg(attempt),
                                     QStringLiteral("detailResult")));
        const QDateTime finished = r.finished.toOffsetFromUtc(r.finished.offsetFromUtc());
        const QString day = finished.toString(QStringLiteral("dd.MM.yyyy"));
        // The start repeats its date only when the run began on a different day than it finished,
        // for example before and after midnight.
        const QString from = started.date() == finished.date()
                                 ? started.toString(QStringLiteral("HH:mm:ss"))
                                 : started.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        column->addWidget(plainLabel(content_,
                                     QStringLiteral("%1, с %2 до %3 (%4)")
                                         .arg(day, from, finished.toString(QStringLiteral("HH:mm:ss")), entry.durationText),
                                     QStringLiteral("detailTime")));
    }
    auto* where = plainLabel(content_, QStringLiteral("Компьютер: %1, учётная запись: %2").arg(r.computer, r.account),
                             QStringLiteral("detailComputer"));
    where->setWordWrap(true);
    column->addWidget(where);
    auto* file = plainLabel(content_, QStringLiteral("Файл: %1").arg(entry.file), QStringLiteral("detailFile"));
    // Selectable, so the teacher can copy the path.
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    file->setWordWrap(true);
    setSmallGrey(file);
    column->addWidget(file);

    if (r.isBegun()) {
        auto* note = plainLabel(content_,
                                r.answers.empty()
                                    ? QStringLiteral("Тест не закончен, и его ответы не сохранились: тест прервали "
                                                     "раньше, чем через две минуты после начала или после первого ответа.")
                                    : QStringLiteral("Тест не закончен. Ниже — ответы, какими они были при последнем "
                                                     "сохранении (тест сохраняет их не чаще раза в две минуты)."),
                                QStringLiteral("detailUnfinished"));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // Both questions are built only when answers exist; a begun record saved before any answer
    // shows only the note above.
    if (!r.answers.empty()) {
        column->addWidget(question(entry, 1));
        column->addWidget(question(entry, 2));
    }
    // Index 1 puts the content after the hidden placeholder and before the stretch.
    layout_->insertWidget(1, content_);
}

// Builds one question's block: heading, prompt and options from questionTexts, a grid row of this
// question's cells, notes on wrong answers, then the question's hint. Every widget is parented
// under content_, so clear() removes the block too.
QWidget* RecordDetail::question(const Entry& entry, int number) {
    const journal::Record& r = entry.record;
    const journal::QuestionTexts texts = journal::questionTexts(r.level, number);
    auto* box = new QWidget(content_);
    box->setObjectName(QStringLiteral("question%1").arg(number));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 0);

    auto* heading = plainLabel(box, QString::fromUtf8(texts.heading));
    heading->setFont(scaled(heading->font(), 1.1, true));
    column->addWidget(heading);
    auto* prompt = plainLabel(box, QString::fromUtf8(texts.prompt));
    prompt->setWordWrap(true);
    column->addWidget(prompt);
    for (const char* option : texts.options) {
        auto* line = plainLabel(box, QString::fromUtf8(option));
        line->setWordWrap(true);
        line->setIndent(16);
        column->addWidget(line);
    }

    // As on the form: four cells in a row; a field of question 2 has its measurement to its right.
    auto* row = new QWidget(box);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(16, 4, 0, 0);
    grid->setHorizontalSpacing(6);
    // Cells and r.answers are read in parallel, answer i belonging to cell i; cells of the other
    // question are skipped, and so are cells past the answers the record holds.
    const std::span<const journal::Cell> cells = journal::cellsOfLevel(r.level);
    bool anyWordWrong = false;
    int gridColumn = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const journal::Cell& cell = cells[i];
        if (cell.question != number || i >= r.answers.size()) continue;
        const journal::Answer& answer = r.answers[i];
        auto* widget = new AnswerCell(row, cell, answer);
        // Grid row 0 holds the cells, row 1 the hints under wrong ones.
        grid->addWidget(widget, 0, gridColumn, Qt::AlignLeft);
        if (!answer.right) {
            if (cell.kind == journal::CellKind::Word) {
                anyWordWrong = true;
            } else {
                auto* hint = plainLabel(row, QStringLiteral("нужно: %1").arg(qstring(journal::rightAnswerText(r.level, int(i)))),
                                        QStringLiteral("%1_hint").arg(answer.cell));
                setSmallGrey(hint);
                // The hint spans two columns, so under a digit field it covers both the cell and
                // its measurement.
                grid->addWidget(hint, 1, gridColumn, 1, 2, Qt::AlignLeft | Qt::AlignTop);
            }
        }
        ++gridColumn;
        // Columns for two digit fields: cell at 0, measurement at 1, gap at 2, next cell at 3,
        // measurement at 4, gap at 5, stretch at 6.
        if (cell.kind == journal::CellKind::Digit) {
            grid->addWidget(plainLabel(row, QString::fromUtf8(cell.measurement)), 0, gridColumn, Qt::AlignLeft);
            ++gridColumn;
        }
        grid->setColumnMinimumWidth(gridColumn, 14);  // a gap before the next cell
        ++gridColumn;
    }
    // The stretch after the last column keeps the cells packed to the left.
    grid->setColumnStretch(gridColumn, 1);
    column->addWidget(row);
    if (anyWordWrong) {
        // The cells of words count in any order, so what they had to hold is said once for all.
        auto* note = plainLabel(box, QStringLiteral("нужно в каждой клетке: %1").arg(qstring(journal::rightAnswerText(r.level, 0))),
                                QStringLiteral("question%1_hint").arg(number));
        note->setWordWrap(true);
        setSmallGrey(note);
        column->addWidget(note);
    }
    auto* hint = plainLabel(box, QString::fromUtf8(texts.hint));
    hint->setWordWrap(true);
    setSmallGrey(hint);
    column->addWidget(hint);
    return box;
}

} // namespace zhurnal
