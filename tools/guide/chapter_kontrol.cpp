// The chapter «Тест по конструированию юбок» (kontrol): both levels answered right on the screens,
// the mark and the password window; the questions' texts and the answers as the screens show them,
// the grade table and what a blank test scores.
#define QTEST_QPA_MOUSE_HANDLING
#include "journal/questions.h"
#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"
#include "tools/guide/answers.h"
#include "tools/guide/page.h"
#include "typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <array>
#include <vector>

namespace guide {
namespace {

// The measurement a field of question 2 stands for: the label right beside it.
QString measurementBeside(QWidget* form, const QString& field) {
    // Only a label whose top edge lies at exactly the field's y and which starts to its right
    // counts; of those, the nearest one by x is taken.
    const QWidget* f = control(form, field);
    const QLabel* beside = nullptr;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->y() != f->y() || label->x() <= f->x()) continue;
        if (!beside || label->x() < beside->x()) beside = label;
    }
    if (!beside) fail(QStringLiteral("no measurement beside %1").arg(field));
    return beside->text();
}

// The numbered purposes of question 2 ("1 - расчета ширины изделия"), by their digit.
QMap<QString, QString> purposes(QWidget* form) {
    // One digit, " - ", then the text. Example: "1 - расчета ширины изделия" gives key "1" and the
    // text after the dash. A later label with the same digit replaces an earlier one.
    static const QRegularExpression numbered(QStringLiteral("^(\\d) - (.+)$"));
    QMap<QString, QString> byDigit;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const auto match = numbered.match(label->text());
        if (match.hasMatch()) byDigit[match.captured(1)] = match.captured(2);
    }
    return byDigit;
}

// The table of question 2 of a level: each measurement's digit and what it stands for.
QString purposeTable(QWidget* form, const QString& prefix, const std::array<std::string, 4>& key) {
    const QMap<QString, QString> purpose = purposes(form);
    QString rows;
    for (std::size_t i = 0; i < 4; ++i) {
        // An empty key prints a dash and "leave empty". A digit that no label on the form explains
        // fails, so the table never shows a purpose the screen does not show.
        const QString digit = QString::fromStdString(key[i]);
        QString answer;
        if (digit.isEmpty()) answer = QStringLiteral("<td class=\"digit\">—</td><td>оставить поле пустым</td>");
        else if (purpose.contains(digit))
            answer = QStringLiteral("<td class=\"digit\">%1</td><td>%2</td>").arg(html(digit), html(purpose[digit]));
        else fail(QStringLiteral("%1: the answer %2 has no purpose on the screen").arg(form->objectName(), digit));
        // Field names are the prefix plus 1 to 4, e.g. "O121", matching the key's order of
        // measurements.
        rows += QStringLiteral("<tr><td class=\"measure\">%1</td>%2</tr>\n")
                    .arg(html(measurementBeside(form, prefix + QString::number(i + 1))), answer);
    }
    return QStringLiteral("<table class=\"answers\">\n<thead><tr><th>Мерка</th><th>Цифра</th><th>Назначение</th></tr></thead>\n"
                          "<tbody>\n%1</tbody>\n</table>")
        .arg(rows);
}

QString question(QWidget* form, const char* number, const char* label) {
    return QStringLiteral("<p class=\"question\"><b>Вопрос %1.</b> «%2»</p>\n").arg(number, html(textOf(form, label)));
}

} // namespace

void skirtTest(Folder& out, QMap<QString, QString>& values) {
    // Every key and the grade table are found before any window opens, so an UnclearRule stops the
    // chapter before any picture is saved.
    const guide::Level1Key key1 = guide::level1Key();
    const guide::Level2Key key2 = guide::level2Key();
    const std::vector<guide::MarkBand> bands = guide::markBands();
    // bands.front() is the band of the highest counts, so its mark is the mark for full marks.
    const QString fullMark = QString::number(bands.front().mark);

    {
        KontrolRun run;
        out.save(scene(), "kontrol-menu.png");

        // Level 1 answered right, then the mark, then the password window with a few characters typed.
        click(run.glavn.get(), "Test1");
        kontrol::Uroven1* level = run.glavn->program().uroven1();
        if (!level || !QTest::qWaitForWindowActive(level)) fail("Uroven1 did not come up");
        // Only the boxes the key says to tick are clicked; the others are not touched.
        for (std::size_t i = 0; i < 4; ++i)
            if (key1.ticked[i]) click(level, QStringLiteral("O11%1").arg(i + 1));
        for (std::size_t i = 0; i < 4; ++i)
            typeInto(level, QStringLiteral("O12%1").arg(i + 1), QString::fromStdString(key1.fields[i]));
        out.save(scene(), "kontrol-level1.png");

        QString table = question(level, "1", "Label1");
        QString rows;
        for (std::size_t i = 0; i < 4; ++i)
            rows += QStringLiteral("<tr><td class=\"measure\">%1</td><td>%2</td></tr>\n")
                        .arg(html(control<QCheckBox>(level, QStringLiteral("O11%1").arg(i + 1))->text()),
                             key1.ticked[i] ? QStringLiteral("<b>отметить</b>") : QStringLiteral("не отмечать"));
        table += QStringLiteral("<table class=\"answers\">\n<thead><tr><th>Мерка</th><th>Ответ</th></tr></thead>\n"
                                "<tbody>\n%1</tbody>\n</table>\n")
                     .arg(rows);
        // The digits' meanings are read from the labels of the same form that was just filled in.
        table += question(level, "2", "Label5") + purposeTable(level, QStringLiteral("O12"), key1.fields);
        values["KONTROL_LEVEL1"] = table;

        click(level, "Rez1");
        kontrol::Rezalt* rezalt = run.glavn->program().rezalt();
        if (!rezalt || !QTest::qWaitForWindowActive(rezalt)) fail("Rezalt did not come up");
        // The fake message boxes record prompts instead of showing them; any prompt after a full
        // answer means a question was taken as unanswered.
        if (!run.fakes.messages.prompts.isEmpty()) fail("level 1 answered in full still warns: " + run.fakes.messages.prompts.join(' '));
        // The shown mark must equal the full-marks mark from the grade table, which ties the
        // picture to the scoring rules.
        expectText(rezalt, "Rez", fullMark);
        out.save(scene(), "kontrol-mark.png");

        click(rezalt, "Vixod");
        kontrol::Pass* pass = run.glavn->program().pass();
        if (!pass || !QTest::qWaitForWindowActive(pass)) fail("Pass did not come up");
        // The characters go to whichever widget has focus in the password window, so no control
        // name is needed.
        typing::typeText(QApplication::focusWidget(), QStringLiteral("1234"));
        out.save(scene(), "kontrol-password.png");
    }
    {
        // Level 2 answered right, in a run of its own: the menu never comes back.
        KontrolRun run;
        click(run.glavn.get(), "Test2");
        kontrol::Uroven2* level = run.glavn->program().uroven2();
        if (!level || !QTest::qWaitForWindowActive(level)) fail("Uroven2 did not come up");
        // The four cells get the first four sorted names, the same ones level2Key checked for full
        // marks.
        for (std::size_t i = 0; i < 4; ++i)
            typeInto(level, QStringLiteral("O21%1").arg(i + 1), QString::fromStdString(key2.names[i]));
        for (std::size_t i = 0; i < 4; ++i)
            typeInto(level, QStringLiteral("O22%1").arg(i + 1), QString::fromStdString(key2.fields[i]));
        out.save(scene(), "kontrol-level2.png");

        QStringList names;
        for (const std::string& name : key2.names) names << QStringLiteral("<b>%1</b>").arg(html(name));
        QString table = question(level, "1", "Label1");
        table += QStringLiteral("<p class=\"answer\">Ответ: %1 — по одной мерке в клеточке, в любом порядке, строчными "
                                "буквами. Каждая верно записанная мерка дает один верный ответ. Если мерка уже записана в "
                                "другой клеточке, программа очищает клеточку и сообщает об этом.</p>\n")
                     .arg(names.join(QStringLiteral(", ")));
        table += question(level, "2", "Label5") + purposeTable(level, QStringLiteral("O22"), key2.fields);
        values["KONTROL_LEVEL2"] = table;

        click(level, "Rez2");
        kontrol::Rezalt* rezalt = run.glavn->program().rezalt();
        if (!rezalt || !QTest::qWaitForWindowActive(rezalt)) fail("Rezalt did not come up after level 2");
        // Level 2 answered from its key must also show the full mark.
        expectText(rezalt, "Rez", fullMark);
    }

    QString rows;
    for (const guide::MarkBand& band : bands) {
        // A band of one count shows one number; a wider band shows a range, e.g. fewest 6 and most
        // 7 give "6–7".
        const QString counts = band.fewest == band.most ? QString::number(band.most)
                                                        : QStringLiteral("%1–%2").arg(band.fewest).arg(band.most);
        rows += QStringLiteral("<tr><td class=\"number\">%1</td><td class=\"number\">%2</td></tr>\n").arg(counts).arg(band.mark);
    }
    values["KONTROL_MARKS"] = QStringLiteral("<table class=\"answers marks\">\n<thead><tr><th>Верных ответов (из %1)</th>"
                                             "<th>Оценка</th></tr></thead>\n<tbody>\n%2</tbody>\n</table>")
                                  .arg(guide::rightAnswersPossible())
                                  .arg(rows);
    values["KONTROL_ANSWERS"] = QString::number(guide::rightAnswersPossible());

    // What a pupil gets who visits both questions and answers nothing.
    const int blank1 = journal::ScoreLevel1({}, {});
    const int blank2 = journal::ScoreLevel2({}, {});
    values["LEVEL1_BLANK_COUNT"] = QString::number(blank1);
    // The blank count goes through the same MarkFor call as markBands, so the guide's blank mark
    // agrees with its grade table.
    values["LEVEL1_BLANK_MARK"] = QString::number(journal::MarkFor(std::int16_t(blank1), 0));
    values["LEVEL2_BLANK_COUNT"] = QString::number(blank2);
    values["LEVEL2_BLANK_MARK"] = QString::number(journal::MarkFor(std::int16_t(blank2), 0));
}

} // namespace guide
