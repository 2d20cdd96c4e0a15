// The five forms of the skirt-construction test as the pupil sees them: places and sizes from the
// twips, captions, colours and fonts, texts that fit their rectangles, the focus order, the names
// assistive tools read, and window-manager close requests that change nothing.
//
// With KONTROL_SCREENSHOTS set to a folder, each form is also saved there as a picture.
#include "common/fonts.h"
#include "common/stage.h"
#include "common/units.h"
#include "kontrol/exit_password.h"
#include "kontrol_run.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QWindow>
#include <optional>

using namespace kontrol_test;
using forms::Face;

namespace {

// Back colour every form, label and check box is expected to have; the check-box test also samples
// it from the drawn picture.
const QColor kPaleBlue(192, 192, 255);
const QColor kDarkRed(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kDarkGrey(64, 64, 64);
const QColor kRed(255, 0, 0);
// A one-character caption built from its code point; the exit buttons are expected to show exactly
// this.
const QString kKha(QChar(0x0425));

// Twips to pixels at 15 to one, by integer division: pixelsOf(7935, 3495, 3960, 1995) gives (529,
// 233, 264, 133).
QRect pixelsOf(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

// The five forms of one run, the level ones from two runs (only one level can be taken in a run).
// The second run starts once the first is locked: both show their forms on the one stage.
struct AllForms {
    // Members are built in declaration order, so level1Run already exists here; the forms of the
    // first run are read only after lock() has driven it through level 1 and the result window to
    // the password window.
    AllForms() {
        // Raw pointer into the run's own menu; the run keeps ownership.
        glavn = level1Run.glavn.get();
        pass = level1Run.lock();
        // Read from the program after lock(), so they are the forms the pupil actually went
        // through.
        uroven1 = level1Run.program().uroven1();
        rezalt = level1Run.program().rezalt();
        // Held in an optional so that this run is built only now, after the first is locked,
        // rather than before the constructor body runs.
        level2Run.emplace();
        uroven2 = level2Run->startLevel(2);
    }
    // Fixed order used by every loop over all forms: the menu, the two level forms, the result
    // window, then the password window.
    QList<QWidget*> all() const { return {glavn, uroven1, uroven2, rezalt, pass}; }
    // Looked up by object name, which the forms test rows use as their key.
    QWidget* named(const QString& name) const {
        for (QWidget* form : all())
            if (form->objectName() == name) return form;
        // qFatal does not return, so no value is needed after the loop.
        qFatal("no form %s", qPrintable(name));
    }

    Run level1Run;
    std::optional<Run> level2Run;
    // Non-owning pointers to forms that level1Run and level2Run own; they stay valid only while
    // forms_ lives.
    QWidget* glavn = nullptr;
    QWidget* uroven1 = nullptr;
    QWidget* uroven2 = nullptr;
    QWidget* rezalt = nullptr;
    QWidget* pass = nullptr;
};

} // namespace

// Checks run against one shared set of forms built once in initTestCase; slots that need a
// starting state build their own Run instead.
class KontrolScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Destroys both runs, and with them their forms, at the end of the test case rather than when
    // the test object goes away.
    void cleanupTestCase() { forms_.reset(); }

    void forms_data();
    void forms();
    void controls_data();
    void controls();
    void exitButtonsReadKha();
    void pushButtonsAreStandardAndNeverDefault();
    void fieldsStartEmptyAndCheckBoxesClear();
    void textsFitTheirRectangles();
    void focusOrder_data();
    void focusOrder();
    void accessibleNamesAreRussian();
    void closeRequestsAreIgnored();
    void screenshots();

private:
    // Folder holding the settings file the password code is pointed at; it is removed with the
    // test object.
    QTemporaryDir settings_;
    std::unique_ptr<AllForms> forms_;
};

// The application is set up and the settings file redirected before any form is built, so every
// run, including the one locked here, works against the temporary file.
void KontrolScreensTest::initTestCase() {
    forms::setUpApplication(*qApp);
    // Fails at once if the temporary folder could not be made.
    QVERIFY(settings_.isValid());
    kontrol::password::testing::useSettingsFileForTesting(settings_.filePath(QStringLiteral("kontrol.ini")));
    forms_ = std::make_unique<AllForms>();
}

// ---- Forms --------------------------------------------------------------------------------------

void KontrolScreensTest::forms_data() {
    // One row per form, keyed by its object name.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");  // on the screen; a null position: centred on it
    // The three large forms are given at a null position, so forms() centres them on the stage's
    // scene.
    QTest::newRow("Glavn") << "Glavn" << "Form1" << QRect(0, 0, 800, 600);
    QTest::newRow("Uroven1") << "Uroven1" << "Form1" << QRect(0, 0, 800, 600);
    QTest::newRow("Uroven2") << "Uroven2" << "Form2" << QRect(0, 0, 800, 600);
    // Both small windows use the same twips, which pixelsOf turns into (529, 233, 264, 133) before
    // they are moved by the scene's top-left.
    QTest::newRow("Rezalt") << "Rezalt" << "Form4" << pixelsOf(7935, 3495, 3960, 1995);
    QTest::newRow("Pass") << "Pass" << "Form1" << pixelsOf(7935, 3495, 3960, 1995);
}

void KontrolScreensTest::forms() {
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    // Relies on every form in all() being a forms::Form.
    auto* f = static_cast<forms::Form*>(forms_->named(form));
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(f->backColor(), kPaleBlue);
    const QRect scene = forms::Stage::instance().sceneRect();
    // A top-left of (0, 0) counts as null and means centred; any other rectangle is taken as
    // relative to the scene and shifted by its top-left.
    if (geometry.topLeft().isNull()) geometry.moveCenter(scene.center());
    else geometry.translate(scene.topLeft());
    QCOMPARE(f->geometry(), geometry);
    // No form carries a background picture.
    QVERIFY(f->picture().isNull());
    // Every form lies on the program's one window: borderless and full screen.
    QVERIFY(f->window()->windowFlags() & Qt::FramelessWindowHint);
    // Checked on the top-level window, which every form shares.
    QVERIFY(f->window()->isFullScreen());
}

// ---- Controls -----------------------------------------------------------------------------------

void KontrolScreensTest::controls_data() {
    // One row per control of the five forms; the same table is checked against whichever kind of
    // control the name turns out to be.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // In twips as the forms give them; controls() converts them with pixelsOf.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");  // of the text; invalid for push buttons
    QTest::addColumn<QString>("family");
    // Font size in pixels, not points.
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // Family names come from the same lookup the forms use, so the check does not depend on which
    // fonts the machine offers.
    const QString sans = forms::familyFor(Face::Arial);
    const QString narrow = forms::familyFor(Face::ArialNarrow);
    const QString serif = forms::familyFor(Face::TimesNewRoman);
    const QString developer = QStringLiteral("Разработчик: учитель технологии Примерова");
    const QString title = QStringLiteral("Тестирование по конструированию юбок");
    const QString start = QStringLiteral("начать тестирование ...");
    const QString results = QStringLiteral("Узнать результаты тестирования ...");
    // Default-constructed, hence invalid; push-button rows pass it, and controls() requires it to
    // stay invalid for them.
    const QColor button;
    // Row names read "Form.Control", matching the names used in failure messages elsewhere.
    auto row = [](const QString& form, const QString& name, QRect twips, const QString& caption, QColor colour,
                  const QString& family, int size, bool bold) {
        QTest::addRow("%s.%s", qPrintable(form), qPrintable(name))
            << form << name << twips << caption << colour << family << size << bold;
    };

    // For example {120, 120, 6375, 255} twips is expected as (8, 8, 425, 17) pixels.
    row("Glavn", "Label15", {120, 120, 6375, 255}, developer, kNavy, sans, 13, true);
    row("Glavn", "Label1", {3000, 2040, 6015, 375}, title, kDarkRed, sans, 19, true);
    row("Glavn", "Label2", {4080, 4080, 3735, 375}, "Выберите уровень", kDarkRed, sans, 16, false);
    row("Glavn", "Label3", {1200, 5280, 4095, 375}, "Уровень 1", kBlue, sans, 16, false);
    row("Glavn", "Label4", {6600, 5280, 3975, 375}, "Уровень 2", kBlue, sans, 16, false);
    row("Glavn", "Test1", {1800, 6600, 2895, 495}, start, button, sans, 13, false);
    row("Glavn", "Test2", {7080, 6600, 2895, 495}, start, button, sans, 13, false);
    // The exit button uses the narrow family at 11 pixels, so its single letter fits a 25-pixel
    // square (375 twips).
    row("Glavn", "Vixod", {11520, 120, 375, 375}, kKha, button, narrow, 11, false);

    row("Uroven1", "Label15", {120, 120, 6375, 255}, developer, kNavy, sans, 13, true);
    row("Uroven1", "Vixod", {11520, 120, 375, 375}, kKha, button, narrow, 11, false);
    row("Uroven1", "Label2", {2280, 600, 7335, 375}, title, kDarkRed, sans, 19, true);
    row("Uroven1", "Label3", {600, 1080, 1455, 255}, "Вопрос №1", kBlue, sans, 16, false);
    row("Uroven1", "Label1", {600, 1680, 8055, 255},
        "Выбери из перечисленных те мерки, которые записываются полностью", kNavy, sans, 16, false);
    // Level 1's four check boxes carry the measure names as their captions.
    row("Uroven1", "O111", {960, 2160, 975, 735}, "Ст", kNavy, sans, 16, false);
    row("Uroven1", "O112", {2400, 2160, 975, 735}, "Ди", kNavy, sans, 16, false);
    row("Uroven1", "O113", {3840, 2160, 975, 735}, "Дтс", kNavy, sans, 16, false);
    row("Uroven1", "O114", {5280, 2160, 975, 735}, "Сб", kNavy, sans, 16, false);
    row("Uroven1", "Label14", {960, 3000, 3615, 255}, "Выбери правильные варианты ответов", kNavy, sans, 13, false);
    row("Uroven1", "Label4", {600, 3720, 1455, 255}, "Вопрос №2", kBlue, sans, 16, false);
    row("Uroven1", "Label5", {600, 4320, 5775, 255}, "Выбери из перечисленных мерки, необходимые для:", kNavy, sans, 16,
        false);
    row("Uroven1", "Label6", {960, 4920, 3495, 255}, "1 - расчета ширины изделия", kNavy, sans, 16, false);
    row("Uroven1", "Label7", {960, 5520, 3975, 255}, "2 - определение длины изделия", kNavy, sans, 16, false);
    row("Uroven1", "Label8", {960, 6120, 6255, 255}, "3 - определение длины пояса и расчета ширины вытачек", kNavy,
        sans, 16, false);
    // Level 1's answer fields start empty and have dark grey text; the labels beside them name the
    // measures.
    row("Uroven1", "O121", {1200, 6840, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven1", "Label9", {1800, 6840, 615, 375}, "Ст", kNavy, sans, 16, false);
    row("Uroven1", "O122", {2760, 6840, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven1", "Label10", {3360, 6840, 615, 375}, "Ди", kNavy, sans, 16, false);
    row("Uroven1", "O123", {4320, 6840, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven1", "Label12", {4920, 6840, 615, 375}, "Дтс", kNavy, sans, 16, false);
    row("Uroven1", "O124", {5880, 6840, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven1", "Label11", {6480, 6840, 615, 375}, "Сб", kNavy, sans, 16, false);
    row("Uroven1", "Label13", {1200, 7440, 4335, 255}, "Введите нужную цифру напротив обозначения мерки", kNavy, sans,
        13, false);
    row("Uroven1", "Rez1", {4080, 8280, 3855, 495}, results, button, sans, 13, false);

    row("Uroven2", "Label16", {120, 120, 6375, 255}, developer, kNavy, sans, 13, true);
    row("Uroven2", "Vixod", {11520, 120, 375, 375}, kKha, button, narrow, 11, false);
    row("Uroven2", "Label2", {2760, 600, 6495, 495}, title, kDarkRed, sans, 19, true);
    row("Uroven2", "Label3", {600, 960, 1815, 375}, "Вопрос №1", kBlue, sans, 16, false);
    row("Uroven2", "Label1", {600, 1560, 6015, 375}, "Запишите мерки для построения основы прямой юбки", kNavy, sans,
        16, false);
    // Level 2's first question has four empty fields in place of level 1's check boxes.
    row("Uroven2", "O211", {840, 2160, 855, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "O212", {1920, 2160, 855, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "O213", {3000, 2160, 855, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "O214", {4080, 2160, 855, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "Label14", {960, 2760, 7095, 255},
        "Запишите их в клеточки в любом порядке строчными (маленькими) буквами", kNavy, sans, 13, false);
    row("Uroven2", "Label4", {600, 3360, 1815, 375}, "Вопрос №2", kBlue, sans, 16, false);
    row("Uroven2", "Label5", {600, 3960, 4815, 375}, "Определите назначение следующих мерок:", kNavy, sans, 16, false);
    row("Uroven2", "Label6", {960, 4560, 3615, 375}, "1 - для расчета ширины изделия", kNavy, sans, 16, false);
    row("Uroven2", "Label7", {960, 5160, 3975, 375}, "2 - для определение длины изделия", kNavy, sans, 16, false);
    row("Uroven2", "Label8", {960, 5760, 6255, 375}, "3 - для расчета длины пояса и расчета ширины вытачек", kNavy,
        sans, 16, false);
    row("Uroven2", "Label15", {960, 6360, 4935, 375}, "4 - для определения положения линии бедер", kNavy, sans, 16,
        false);
    row("Uroven2", "O221", {1200, 7080, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "Label9", {1800, 7080, 615, 375}, "Ст", kNavy, sans, 16, false);
    row("Uroven2", "O222", {2760, 7080, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "Label10", {3360, 7080, 615, 375}, "Ди", kNavy, sans, 16, false);
    row("Uroven2", "O223", {4320, 7080, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "Label12", {4920, 7080, 615, 375}, "Дтс", kNavy, sans, 16, false);
    row("Uroven2", "O224", {5880, 7080, 495, 345}, "", kDarkGrey, sans, 16, false);
    row("Uroven2", "Label11", {6480, 7080, 615, 375}, "Сб", kNavy, sans, 16, false);
    row("Uroven2", "Label13", {1200, 7680, 4695, 255}, "Введите нужную цифру напротив обозначения мерки", kNavy, sans,
        13, false);
    row("Uroven2", "Rez2", {4080, 8280, 3855, 495}, results, button, sans, 13, false);

    // The result window's texts are the only ones in the serif family.
    row("Rezalt", "Label1", {0, 240, 3855, 495}, "Ваша оценка", kNavy, serif, 19, true);
    row("Rezalt", "Rez", {0, 840, 3855, 495}, "3", kRed, serif, 19, true);  // 4 right answers
    row("Rezalt", "Vixod", {1800, 1440, 375, 375}, kKha, button, narrow, 11, false);

    row("Pass", "Label4", {960, 240, 2055, 255}, "Введите пароль", kBlue, sans, 16, false);
    // The password field is checked as a text box, including its password echo mode.
    row("Pass", "txtPass", {960, 720, 2055, 345}, "", kDarkGrey, sans, 16, false);
    row("Pass", "cmdOK", {1560, 1320, 855, 375}, "OK", button, narrow, 11, false);
}

void KontrolScreensTest::controls() {
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    // control() stops the whole test when the name is not found on the form.
    QWidget* c = control(forms_->named(form), name);
    // Compared with the widget's geometry, which is relative to its form, not to the screen.
    QCOMPARE(c->geometry(), pixelsOf(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(c->font().family(), family);
    QCOMPARE(c->font().pixelSize(), pixelSize);
    QCOMPARE(c->font().bold(), bold);

    if (auto* label = qobject_cast<forms::Label*>(c)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->foreColor(), colour);
        QCOMPARE(label->backColor(), kPaleBlue);
        QVERIFY(label->autoFillBackground());
        // Only these labels are horizontally centred; every other label must not be, so a label
        // added to the forms must be listed here if it is centred.
        static const QStringList centred = {"Glavn.Label1", "Glavn.Label2",   "Glavn.Label3", "Glavn.Label4",
                                            "Uroven1.Label2", "Uroven2.Label2", "Rezalt.Label1", "Rezalt.Rez",
                                            "Pass.Label4"};
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred.contains(form + u'.' + name));
    } else if (auto* box = qobject_cast<forms::CheckBox*>(c)) {
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->palette().color(QPalette::WindowText), colour);
        QCOMPARE(box->palette().color(QPalette::Window), kPaleBlue);
        // As drawn: the box's rectangle, away from its square and caption, is the form's colour.
        const QImage drawn = box->grab().toImage();
        // One pixel is sampled two in from the bottom-right corner and one at (1, 1).
        QCOMPARE(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), kPaleBlue);
        QCOMPARE(drawn.pixelColor(1, 1), kPaleBlue);
    } else if (auto* field = qobject_cast<forms::TextBox*>(c)) {
        QCOMPARE(field->text(), caption);
        QCOMPARE(field->palette().color(QPalette::Text), colour);
        QCOMPARE(field->alignment(), Qt::AlignCenter);
        QCOMPARE(field->echoMode(), name == "txtPass" ? QLineEdit::Password : QLineEdit::Normal);
    } else if (auto* button = qobject_cast<forms::CommandButton*>(c)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!colour.isValid());
    } else {
        // Each row must name a label, check box, text box or command button.
        QFAIL("an unexpected kind of control");
    }
}

// The four forms with an exit button; the password window has none in the table.
void KontrolScreensTest::exitButtonsReadKha() {
    for (QWidget* form : {forms_->glavn, forms_->uroven1, forms_->uroven2, forms_->rezalt}) {
        const QString text = control<QPushButton>(form, "Vixod")->text();
        QCOMPARE(text.size(), 1);
        // Compares the code point rather than the string, so any other character, however alike on
        // screen, fails.
        QCOMPARE(text.at(0).unicode(), char16_t(0x0425));
    }
    // Never shown on the level forms.
    QVERIFY(!control(forms_->uroven1, "Vixod")->isVisible());
    QVERIFY(!control(forms_->uroven2, "Vixod")->isVisible());
}

// Every command button on all five forms, found at any depth, including hidden ones.
void KontrolScreensTest::pushButtonsAreStandardAndNeverDefault() {
    for (QWidget* form : forms_->all()) {
        for (auto* button : form->findChildren<forms::CommandButton*>()) {
            // The object name is printed on failure to point at the button.
            QVERIFY2(!button->isGraphical(), qPrintable(button->objectName()));
            // Neither default nor auto-default is allowed on any button.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }
}

// A fresh run per level, since one run takes only one level.
void KontrolScreensTest::fieldsStartEmptyAndCheckBoxesClear() {
    for (int level = 1; level <= 2; ++level) {
        // Built before the shared forms are touched, so no earlier test's clicks or typing can
        // show here.
        Run fresh;
        QWidget* form = fresh.startLevel(level);
        // These two loops pass trivially when a form has none of a kind; the counts below keep
        // them from passing on an empty form.
        for (auto* box : form->findChildren<forms::CheckBox*>()) QCOMPARE(box->value(), 0);
        for (auto* field : form->findChildren<forms::TextBox*>()) QVERIFY(field->text().isEmpty());
        QCOMPARE(form->findChildren<forms::CheckBox*>().size(), level == 1 ? 4 : 0);
        // Level 1 has four check boxes and four fields; level 2 has no check boxes and eight
        // fields.
        QCOMPARE(form->findChildren<forms::TextBox*>().size(), level == 1 ? 4 : 8);
    }
}

// Walks every child widget of every form, hidden ones included, and measures each text in the
// control's own font.
void KontrolScreensTest::textsFitTheirRectangles() {
    for (QWidget* form : forms_->all()) {
        for (QWidget* c : form->findChildren<QWidget*>()) {
            const QString where = form->objectName() + u'.' + c->objectName();
            const QFontMetrics metrics(c->font());
            // Labels must fit on one line: the text's full advance within the contents width and
            // one line's height within the contents height.
            if (auto* label = qobject_cast<QLabel*>(c)) {
                // One line, whole: no word wraps onto a line that the rectangle would cut off.
                const QRect room = label->contentsRect();
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width(), qPrintable(where));
                QVERIFY2(metrics.ascent() + metrics.descent() <= room.height(), qPrintable(where));
            } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
                // Check boxes must be at least as large as the style's size hint in both
                // directions.
                QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(where));
                QVERIFY2(box->sizeHint().height() <= box->height(), qPrintable(where));
            } else if (auto* button = qobject_cast<QPushButton*>(c)) {
                QStyleOptionButton option;
                option.initFrom(button);
                // The style's button margin is added to the caption's width, since the caption
                // cannot use the button's full width.
                const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
                QVERIFY2(metrics.horizontalAdvance(button->text()) + frame <= button->width(), qPrintable(where));
                QVERIFY2(metrics.height() <= button->height(), qPrintable(where));
            } else if (auto* field = qobject_cast<QLineEdit*>(c)) {
                // Fields need four pixels beyond the font height.
                QVERIFY2(metrics.height() + 4 <= field->height(), qPrintable(where));
            }
        }
    }
    // The longest answers fit their cells and fields whole.
    const QFontMetrics cell(control(forms_->uroven2, "O211")->font());
    // The widest expected answer plus eight pixels must fit: a level 2 field is 855 twips, 57
    // pixels wide.
    QVERIFY(cell.horizontalAdvance(QStringLiteral("дтс")) + 8 <= control(forms_->uroven2, "O211")->width());
}

// Each list starts with the focus the form opens with and ends back on it, so n names mean n - 1
// presses of Tab; the menu's four names take three.
void KontrolScreensTest::focusOrder_data() {
    QTest::addColumn<QString>("form");
    // On the level forms the results button holds the focus first and is passed again after the
    // eighth answer control.
    QTest::addColumn<QStringList>("order");  // from the start, once round
    QTest::newRow("Glavn") << "Glavn" << QStringList{"Test1", "Test2", "Vixod", "Test1"};
    QTest::newRow("Uroven1") << "Uroven1"
                             << QStringList{"Rez1", "O111", "O112", "O113", "O114", "O121", "O122", "O123", "O124", "Rez1"};
    QTest::newRow("Uroven2") << "Uroven2"
                             << QStringList{"Rez2", "O211", "O212", "O213", "O214", "O221", "O222", "O223", "O224", "Rez2"};
    QTest::newRow("Rezalt") << "Rezalt" << QStringList{"Vixod", "Vixod"};
    QTest::newRow("Pass") << "Pass" << QStringList{"txtPass", "cmdOK", "txtPass"};
}

// A fresh run for each row, since the shared forms' focus has already been moved by other tests.
void KontrolScreensTest::focusOrder() {
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    // A fresh run, so each form is met with its starting focus.
    Run run;
    QWidget* f = nullptr;
    // Each form is reached by the same clicks the pupil makes, through the helpers of Run.
    if (form == "Glavn") f = run.glavn.get();
    else if (form == "Uroven1") f = run.startLevel(1);
    else if (form == "Uroven2") f = run.startLevel(2);
    else if (form == "Rezalt") f = run.scoreLevel1();
    else f = run.lock();
    // Waited on again so the Tab presses reach the form, not a window still being activated.
    QVERIFY(QTest::qWaitForWindowActive(f));

    // The first entry is the focus before any key is pressed.
    QStringList seen{QApplication::focusWidget()->objectName()};
    // Starts at one because the first entry needs no Tab.
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
    // Moving the focus must not raise a message or touch the fake's end counter.
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(run.fakes.end.calls, 0);
}

// Every button and line edit on all five forms must have a non-empty accessible name with at least
// one character in the Cyrillic block, U+0400 to U+04FF.
void KontrolScreensTest::accessibleNamesAreRussian() {
    for (QWidget* form : forms_->all()) {
        for (QWidget* c : form->findChildren<QWidget*>()) {
            // QAbstractButton covers both the check boxes and the push buttons.
            if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c)) continue;
            const QString name = c->accessibleName();
            const QString where = form->objectName() + u'.' + c->objectName();
            QVERIFY2(!name.isEmpty(), qPrintable(where));
            bool cyrillic = false;
            // One Cyrillic character anywhere in the name is enough; the loop does not stop early.
            for (const QChar ch : name) cyrillic = cyrillic || (ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF);
            QVERIFY2(cyrillic, qPrintable(where + ": " + name));
        }
    }
    // Exact names checked for the password field and the menu's exit button; the answer controls
    // need only contain their measure's name.
    QCOMPARE(control(forms_->pass, "txtPass")->accessibleName(), QString("Пароль"));
    QCOMPARE(control(forms_->glavn, "Vixod")->accessibleName(), QString("Выход"));
    QVERIFY(control(forms_->uroven1, "O113")->accessibleName().contains(QStringLiteral("Дтс")));
    QVERIFY(control(forms_->uroven2, "O224")->accessibleName().contains(QStringLiteral("Сб")));
}

// Every form is asked to close as it appears, and again later while it lies behind a newer one;
// none may disappear and nothing else may happen.
void KontrolScreensTest::closeRequestsAreIgnored() {
    Run run;
    // A failing QVERIFY inside the lambda returns only from the lambda, so the later steps still
    // run.
    auto requestClose = [](QWidget* form) {
        // The form's top-level window, which all forms share.
        QWindow* window = form->window()->windowHandle();
        QVERIFY(window);
        window->close();  // what Alt+F4 and the window manager's close button ask for
        // Asked twice: through the window system and on the widget itself.
        form->close();
        QVERIFY2(form->isVisible(), qPrintable(form->objectName()));
    };
    // The menu is asked before the level is started from it.
    requestClose(run.glavn.get());
    QWidget* level = run.startLevel(1);
    requestClose(level);
    // Answers differ from scoreLevel1's, but any choice in both questions lets Rez1 open the
    // result window.
    click(control(level, "O111"));
    click(control(level, "O121"));
    click(control(level, "Rez1"));
    QWidget* rezalt = run.program().rezalt();
    requestClose(rezalt);
    // The level form is asked again while the result window is showing.
    requestClose(level);
    click(control(rezalt, "Vixod"));
    requestClose(run.program().pass());
    requestClose(rezalt);
    requestClose(level);

    // The password window, last to open, is still showing after all requests.
    QVERIFY(run.program().pass()->isVisible());
    QCOMPARE(run.fakes.end.calls, 0);
    // The fake display must have recorded exactly one change over the whole run.
    QCOMPARE(run.fakes.display.changeCalls.size(), std::size_t(1));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

// Runs last in slot order, so its typing into level 2 cannot disturb the earlier checks of the
// shared forms.
void KontrolScreensTest::screenshots() {
    const QString folder = qEnvironmentVariable("KONTROL_SCREENSHOTS");
    // Skipped, not failed, when no folder is given.
    if (folder.isEmpty()) QSKIP("KONTROL_SCREENSHOTS is not set");
    // Creates the folder and any missing parents.
    QDir().mkpath(folder);
    // Level 2 with a few answers in.
    static_cast<forms::Form*>(forms_->uroven2)->showForm();
    QVERIFY(QTest::qWaitForWindowActive(forms_->uroven2));
    // Each click gives the field the focus that type() then writes into.
    click(control(forms_->uroven2, "O211"));
    type("ди");
    click(control(forms_->uroven2, "O212"));
    type("дтс");
    click(control(forms_->uroven2, "O221"));
    type("3");
    // Each form is saved as its object name with ".png"; a failed write fails the test.
    for (QWidget* form : forms_->all())
        QVERIFY(form->grab().save(folder + u'/' + form->objectName() + QStringLiteral(".png")));
}

// Creates the application and runs the slots in the order they are declared.
QTEST_MAIN(KontrolScreensTest)
#include "kontrol_screens_test.moc"
