// The chapter «Отделка фартука» (otdelka): the colours right and wrong for each apron, asked of the
// rules and named with a swatch of the screen's own colour, and the exercise part-way through.
#define QTEST_QPA_MOUSE_HANDLING
#include "otdelka/otdelka_form.h"
#include "tools/guide/answers.h"
#include "tools/guide/page.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace guide {
namespace {

// Gives the Russian name shown in the table; a value outside the six cases falls through to an
// empty string.
QString colourName(otdelka::TrimColour colour) {
    switch (colour) {
    case otdelka::TrimColour::Red: return QStringLiteral("красный");
    case otdelka::TrimColour::Orange: return QStringLiteral("оранжевый");
    case otdelka::TrimColour::Yellow: return QStringLiteral("желтый");
    case otdelka::TrimColour::Green: return QStringLiteral("зеленый");
    case otdelka::TrimColour::Blue: return QStringLiteral("синий");
    case otdelka::TrimColour::Violet: return QStringLiteral("фиолетовый");
    }
    return {};
}

// The packed colour keeps red in the low byte, green in the next and blue in the third; for
// example 0x00804020 gives red 0x20, green 0x40, blue 0x80, so QColor::name() writes "#204080".
QString swatch(otdelka::TrimColour colour) {
    const std::uint32_t bgr = otdelka::displayColour(colour);
    const QColor rgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    return QStringLiteral("<span class=\"colour\"><span class=\"swatch\" style=\"background-color: %1\"></span>%2</span>")
        .arg(rgb.name(), colourName(colour));
}

} // namespace

// Builds one table row per apron from the rules, then drives the form to a half-done state and
// saves that scene; only the verdict texts go into the template values, the table is returned.
QString apronTrim(Folder& out, QMap<QString, QString>& values) {
    fakes::Services fakes;
    otdelka::OtdelkaForm form(fakes.services());
    form.load();
    showAndWait(form);

    // The Latin letter of a colour is part of the control names, as in K<letter><apron> and
    // F<letter><apron>.
    auto letter = [](otdelka::TrimColour c) { return QChar::fromLatin1(otdelka::letter(c)); };
    const QString right = QString::fromStdString(otdelka::verdictText(otdelka::TrimVerdict::Right));
    const QString wrong = QString::fromStdString(otdelka::verdictText(otdelka::TrimVerdict::Wrong));
    QString rows;
    // Every colour of kColourOrder lands in exactly one of the two lists, so both columns keep the
    // screen's colour order.
    for (int apron = 1; apron <= 3; ++apron) {
        const std::vector<otdelka::TrimColour> trims = guide::rightTrims(apron);
        QStringList rightColours, otherColours;
        for (const otdelka::TrimColour c : otdelka::kColourOrder) {
            const bool isRight = std::find(trims.begin(), trims.end(), c) != trims.end();
            (isRight ? rightColours : otherColours) << swatch(c);
        }
        // %1 is filled by the first arg, then %2 to %4 together; the task text is read from the
        // label LabelN on the form itself, so the table quotes what the pupil sees.
        rows += QStringLiteral("<tr><td class=\"number\">%1</td><td>«%2»</td><td>%3</td><td>%4</td></tr>\n")
                    .arg(apron)
                    .arg(html(textOf(&form, QStringLiteral("Label%1").arg(apron))), rightColours.join(QStringLiteral("<br>")),
                         otherColours.join(QStringLiteral("<br>")));
    }

    // Apron 1 trimmed right, apron 2 wrong, and apron 1 picked again, its buttons on the wheel.
    const otdelka::TrimColour right1 = guide::rightTrims(1).front();
    // The wrong colour for apron 2 is the first colour in kColourOrder that the rules do not list
    // as right; with none left there is nothing wrong to show, so the build stops.
    const std::vector<otdelka::TrimColour> right2 = guide::rightTrims(2);
    const auto wrong2 = std::find_if(otdelka::kColourOrder.begin(), otdelka::kColourOrder.end(), [&](auto c) {
        return std::find(right2.begin(), right2.end(), c) == right2.end();
    });
    if (wrong2 == otdelka::kColourOrder.end()) fail("otdelka: every colour is right for apron 2");
    // Each apron is selected with F<n> before its K button is clicked, and its Soob<n> label is
    // checked right after, so the picture shows verdicts the form really gave.
    click(&form, "F1");
    click(&form, QStringLiteral("K%1%2").arg(letter(right1)).arg(1));
    expectText(&form, "Soob1", right);
    click(&form, "F2");
    click(&form, QStringLiteral("K%1%2").arg(letter(*wrong2)).arg(2));
    expectText(&form, "Soob2", wrong);
    // The scene is grabbed only after this last click, so the saved picture shows the state it
    // leaves.
    click(&form, QStringLiteral("F%1%2").arg(letter(right1)).arg(1));
    out.save(scene(), "otdelka.png");

    // The verdict texts are HTML-escaped here, as fill inserts values unchanged.
    values["OTDELKA_RIGHT"] = html(right);
    values["OTDELKA_WRONG"] = html(wrong);
    return QStringLiteral("<table class=\"answers otdelka\">\n<thead><tr><th>№</th><th>Задание над фартуком</th>"
                          "<th>Верные цвета («%1»)</th><th>Остальные цвета («%2»)</th></tr></thead>\n<tbody>\n%3</tbody>\n</table>")
        .arg(html(right), html(wrong), rows);
}

} // namespace guide
