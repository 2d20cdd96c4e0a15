// The answers the teacher's guide prints, given on the programs' own screens by real clicks and
// keys: every right answer is judged right there, every other colour wrong, and the mark window
// shows the mark the guide's grade table gives for the count of right answers.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/application.h"
#include "fakes.h"
#include "journal/questions.h"
#include "kontrol/glavn.h"
#include "kontrol/rezalt.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"
#include "otdelka/otdelka_form.h"
#include "tools/guide/answers.h"
#include "typing.h"
#include "zadanie/zadanie_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <algorithm>

namespace {

// Indexed by number(kind) - 1, so the kinds number 1 to 6 in this order; each name completes the
// Mod, Kn and Otv control names.
const char* const kKindNames[] = {"Kvadr", "Pryamoug", "Treug1", "Treug2", "Oval", "Krug"};
QString kindName(zadanie::SilhouetteKind kind) { return QString::fromLatin1(kKindNames[zadanie::number(kind) - 1]); }

template <typename T = QWidget>
T* control(QWidget* form, const QString& name) {
    // qFatal stops the whole run when a control is missing, naming it, instead of a later crash on
    // null.
    T* c = form->findChild<T*>(name);
    if (!c) qFatal("no control %s on %s", qPrintable(name), qPrintable(form->objectName()));
    return c;
}

// QTest clicks at the centre of the control by default.
void click(QWidget* form, const QString& name) { QTest::mouseClick(control(form, name), Qt::LeftButton); }

void typeInto(QWidget* form, const QString& field, const QString& text) {
    // The click gives the field focus, so the typed keys reach it.
    click(form, field);
    typing::typeText(control(form, field), text);
}

// The guide's mark for that many right answers.
int markFor(int count) {
    // The first band whose range holds the count; -1 when none does, which no mark label shows, so
    // the mark comparison fails.
    for (const guide::MarkBand& band : guide::markBands())
        if (count >= band.fewest && count <= band.most) return band.mark;
    return -1;
}

} // namespace

class GuideAnswersTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test slot.
    void initTestCase() { forms::setUpApplication(*qApp); }

    void silhouettes();
    void gradeTableCoversEveryCount();
    void skirtTest_data();
    void skirtTest();
    void trimColours();
};

void GuideAnswersTest::silhouettes() {
    const auto answers = guide::silhouetteAnswers();
    QCOMPARE(answers.size(), std::size_t(6));
    fakes::Services fakes;
    zadanie::ZadanieForm form(fakes.services());
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const guide::SilhouetteAnswer& answer : answers) {
        // The model is chosen first, then the figure; the model's Otv label gives the verdict.
        click(&form, "Mod" + kindName(answer.model));
        click(&form, "Kn" + kindName(answer.figure));
        QCOMPARE(control<QLabel>(&form, "Otv" + kindName(answer.model))->text(), QStringLiteral("Правильно"));
    }
}

void GuideAnswersTest::gradeTableCoversEveryCount() {
    // From full marks down to none, each count in one band, the marks falling with the counts.
    const auto bands = guide::markBands();
    QVERIFY(!bands.empty());
    QCOMPARE(bands.front().most, guide::rightAnswersPossible());
    QCOMPARE(bands.back().fewest, 0);
    // Bands run from the most right answers down: each band's most is one below the previous
    // band's fewest, with a lower mark.
    for (std::size_t i = 1; i < bands.size(); ++i) {
        QCOMPARE(bands[i].most, bands[i - 1].fewest - 1);
        QVERIFY(bands[i].mark < bands[i - 1].mark);
    }
}

void GuideAnswersTest::skirtTest_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("wrong");  // answers given wrong, from the first control on; -1: none given at all
    // One level 1 row for every count of wrong answers from none to all; level 2 gets only three
    // rows.
    for (int wrong = 0; wrong <= guide::rightAnswersPossible(); ++wrong)
        QTest::addRow("level 1, %d wrong", wrong) << 1 << wrong;
    QTest::newRow("level 1, nothing answered") << 1 << -1;
    QTest::newRow("level 2, all right") << 2 << 0;
    QTest::newRow("level 2, 3 wrong") << 2 << 3;
    QTest::newRow("level 2, nothing answered") << 2 << -1;
}

void GuideAnswersTest::skirtTest() {
    QFETCH(int, level);
    QFETCH(int, wrong);
    fakes::Services fakes;
    kontrol::Glavn glavn(fakes.services());
    glavn.load();
    glavn.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&glavn));
    click(&glavn, level == 1 ? "Test1" : "Test2");
    // uroven1 and uroven2 are different types, so both are cast to QWidget for the shared steps.
    QWidget* form = level == 1 ? static_cast<QWidget*>(glavn.program().uroven1())
                               : static_cast<QWidget*>(glavn.program().uroven2());
    QVERIFY(form && QTest::qWaitForWindowActive(form));

    // Another answer a pupil can type where the key has `right`.
    auto other = [](const std::string& right, const QString& choices) {
        // The first choice that differs from the right answer, or an empty string when every
        // choice equals it.
        for (const QChar c : choices)
            if (QString(c) != QString::fromStdString(right)) return QString(c);
        return QString();
    };
    int expected = 0;
    if (wrong < 0) {
        // Both questions visited, nothing ticked or typed.
        click(form, level == 1 ? "O111" : "O211");
        click(form, level == 1 ? "O111" : "O211");  // the box ticked and cleared again
        click(form, level == 1 ? "O121" : "O221");
        expected = level == 1 ? journal::ScoreLevel1({}, {}) : journal::ScoreLevel2({}, {});
    } else if (level == 1) {
        const guide::Level1Key key = guide::level1Key();
        // Box i is clicked only when the key's tick differs from what is wanted, so the first
        // wrong boxes end opposite the key: with wrong 2, boxes 1 and 2 are wrong and 3 and 4
        // right.
        for (int i = 0; i < 4; ++i)
            if (key.ticked[std::size_t(i)] != (i < wrong)) click(form, QStringLiteral("O11%1").arg(i + 1));
        for (int i = 0; i < 4; ++i) {
            const std::string& right = key.fields[std::size_t(i)];
            // The fields are answers 5 to 8, so field i is wrong when 4 + i < wrong: with wrong 6,
            // fields 1 and 2 get another choice.
            typeInto(form, QStringLiteral("O12%1").arg(i + 1),
                     4 + i < wrong ? other(right, QStringLiteral("123")) : QString::fromStdString(right));
        }
        expected = guide::rightAnswersPossible() - wrong;
    } else {
        const guide::Level2Key key = guide::level2Key();
        for (int i = 0; i < 4; ++i)
            typeInto(form, QStringLiteral("O21%1").arg(i + 1),
                     i < wrong ? QString(QStringLiteral("абвг")[i]) : QString::fromStdString(key.names[std::size_t(i)]));
        for (int i = 0; i < 4; ++i) {
            const std::string& right = key.fields[std::size_t(i)];
            typeInto(form, QStringLiteral("O22%1").arg(i + 1),
                     4 + i < wrong ? other(right, QStringLiteral("1234")) : QString::fromStdString(right));
        }
        expected = guide::rightAnswersPossible() - wrong;
    }
    // No message must have been shown while answering; the prompts are joined into the failure
    // text.
    QVERIFY2(fakes.messages.prompts.isEmpty(), qPrintable(fakes.messages.prompts.join(' ')));

    click(form, level == 1 ? "Rez1" : "Rez2");
    kontrol::Rezalt* rezalt = glavn.program().rezalt();
    QVERIFY(rezalt && QTest::qWaitForWindowActive(rezalt));
    QVERIFY2(fakes.messages.prompts.isEmpty(), qPrintable(fakes.messages.prompts.join(' ')));
    // The model's count of right answers and the mark label must both follow the expected count.
    QCOMPARE(int(glavn.program().mod().RightAnswerCount), expected);
    QCOMPARE(control<QLabel>(rezalt, "Rez")->text(), QString::number(markFor(expected)));
}

void GuideAnswersTest::trimColours() {
    fakes::Services fakes;
    otdelka::OtdelkaForm form(fakes.services());
    form.load();
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int apron = 1; apron <= 3; ++apron) {
        const auto right = guide::rightTrims(apron);
        // The F button chooses the apron, then every colour's K button is pressed for it.
        click(&form, QStringLiteral("F%1").arg(apron));
        for (const otdelka::TrimColour colour : otdelka::kColourOrder) {
            // Button names join K, the colour's letter and the apron number.
            click(&form, QStringLiteral("K%1%2").arg(QChar::fromLatin1(otdelka::letter(colour))).arg(apron));
            const bool isRight = std::find(right.begin(), right.end(), colour) != right.end();
            // Each press must set that apron's Soob label to the verdict the guide's trims give
            // for the colour.
            QCOMPARE(control<QLabel>(&form, QStringLiteral("Soob%1").arg(apron))->text(),
                     isRight ? QStringLiteral("Правильно") : QStringLiteral("Не верно"));
        }
    }
}

QTEST_MAIN(GuideAnswersTest)
#include "guide_answers_test.moc"
