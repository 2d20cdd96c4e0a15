// guide <template> <folder> [NAME=value ...]: the teacher's guide. Each program's screen is
// created here as the program creates it, with stand-in services, under Qt's offscreen platform;
// real clicks and keys bring it to a state worth showing, and the 800 x 600 scene is saved as a
// picture. The answer tables are asked of the rules (answers.h) and checked on the screens as a
// pupil would give them. Every @NAME@ of the template is replaced: by the generated tables, or
// by the values given on the command line; one left over is an error.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/application.h"
#include "common/controls.h"
#include "common/stage.h"
#include "journal/questions.h"
#include "fakes.h"
#include "komplekt/komplekt_form.h"
#include "kontrol/exit_password.h"
#include "kontrol/glavn.h"
#include "kontrol/journal_folder_default.h"
#include "journal/machine_settings.h"
#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/uchenik.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"
#include "otdelka/otdelka_form.h"
#include "tests/zhurnal/class_records.h"
#include "tools/guide/answers.h"
#include "typing.h"
#include "zadanie/zadanie_form.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/teacher_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The password that holds until the teacher sets another; checked against the program's own.
constexpr char kBuiltInPassword[] = "5830";

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "guide: %s\n", qPrintable(why));
    std::exit(1);
}

template <typename T = QWidget>
T* control(QWidget* form, const QString& name) {
    T* c = form->findChild<T*>(name);
    if (!c) fail(QStringLiteral("no control %1 on %2").arg(name, form->objectName()));
    return c;
}

// A click through the window system: it reaches whatever lies in front at the control's centre.
void click(QWidget* form, const QString& name) { QTest::mouseClick(control(form, name), Qt::LeftButton); }

void typeInto(QWidget* form, const QString& field, const QString& text) {
    click(form, field);
    typing::typeText(control(form, field), text);
}

QString textOf(QWidget* form, const QString& label) { return control<QLabel>(form, label)->text(); }

void expectText(QWidget* form, const QString& label, const QString& text) {
    if (textOf(form, label) != text)
        fail(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(label, textOf(form, label), text));
}

void showAndWait(forms::Form& form) {
    form.showForm();
    if (!QTest::qWaitForWindowActive(&form)) fail(QStringLiteral("%1 did not come up").arg(form.objectName()));
}

QString html(const QString& text) { return text.toHtmlEscaped(); }
QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

class Folder {
public:
    explicit Folder(const QString& path) : path_(path) {
        if (!QDir().mkpath(path)) fail(QStringLiteral("cannot make %1").arg(path));
    }
    void save(const QImage& image, const QString& file) {
        if (!image.save(path_ + u'/' + file, "PNG")) fail(QStringLiteral("cannot write %1/%2").arg(path_, file));
    }
    void write(const QString& file, const QString& text) {
        QFile f(path_ + u'/' + file);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            fail(QStringLiteral("cannot write %1/%2").arg(path_, file));
    }

private:
    QString path_;
};

// The scene as the pupil sees it on an 800 x 600 display: every form shown, front to back.
QImage scene() {
    forms::Stage& stage = forms::Stage::instance();
    QCoreApplication::processEvents();
    const QImage image = stage.grab(stage.sceneRect()).toImage();
    if (image.size() != forms::kSceneSize) fail(QStringLiteral("the scene is not 800 x 600"));
    return image;
}

// A figure of the guide: a picture with its width and height, so the page keeps its layout while
// it loads and the print scales it.
QString img(const QString& file, const QSize& size, const QString& alt) {
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
        .arg(file)
        .arg(size.width())
        .arg(size.height())
        .arg(html(alt));
}

// ---- zadanie, «Силуэты одежды» ------------------------------------------------------------------

struct Kind {
    zadanie::SilhouetteKind kind;
    const char* suffix;  // of the control names: KnKvadr, ModKvadr
    QString figure;      // the figure, as the teacher names it
    QString model;       // what the photograph of that slot shows
};

const std::vector<Kind>& kinds() {
    using K = zadanie::SilhouetteKind;
    static const std::vector<Kind> all = {
        {K::Kvadr, "Kvadr", "квадрат", "свободное короткое пальто, почти такое же широкое, как длинное"},
        {K::Pryamoug, "Pryamoug", "прямоугольник", "прямое платье-рубашка в клетку"},
        {K::Treug1, "Treug1", "треугольник вершиной вверх", "пальто, расширенное от плеч к низу"},
        {K::Treug2, "Treug2", "треугольник вершиной вниз",
         "длинное платье с широким воротником на плечах, сужается книзу"},
        {K::Oval, "Oval", "овал", "объемная куртка, собранная внизу в поясе"},
        {K::Krug, "Krug", "круг", "детский карнавальный костюм в форме шара"},
    };
    return all;
}

const Kind& kind(zadanie::SilhouetteKind k) {
    return *std::find_if(kinds().begin(), kinds().end(), [k](const Kind& x) { return x.kind == k; });
}

QString silhouettes(Folder& out, QMap<QString, QString>& values) {
    const std::vector<guide::SilhouetteAnswer> answers = guide::silhouetteAnswers();
    auto rightFor = [&](zadanie::SilhouetteKind model) {
        return std::find_if(answers.begin(), answers.end(), [model](const auto& a) { return a.model == model; })->figure;
    };

    fakes::Services fakes;
    zadanie::ZadanieForm form(fakes.services());
    showAndWait(form);

    // The pictures of the answer table, before anything is chosen.
    for (const Kind& k : kinds()) {
        const QString name = QString::fromLatin1(k.suffix).toLower();
        out.save(control(&form, QStringLiteral("Mod%1").arg(k.suffix))->grab().toImage(), "zadanie-model-" + name + ".png");
        out.save(control(&form, QStringLiteral("Kn%1").arg(k.suffix))->grab().toImage(), "zadanie-figure-" + name + ".png");
    }

    // Part-way through: two models matched right, one wrong, a fourth picked.
    using K = zadanie::SilhouetteKind;
    auto place = [&](K model, K figure, zadanie::SilhouetteVerdict verdict) {
        if ((figure == rightFor(model)) != (verdict == zadanie::SilhouetteVerdict::Right))
            fail(QStringLiteral("zadanie: the picture needs another figure for model %1").arg(kind(model).suffix));
        click(&form, QStringLiteral("Mod%1").arg(kind(model).suffix));
        click(&form, QStringLiteral("Kn%1").arg(kind(figure).suffix));
        expectText(&form, QStringLiteral("Otv%1").arg(kind(model).suffix), QString::fromStdString(zadanie::verdictText(verdict)));
    };
    place(K::Krug, rightFor(K::Krug), zadanie::SilhouetteVerdict::Right);
    place(K::Treug1, rightFor(K::Treug1), zadanie::SilhouetteVerdict::Right);
    place(K::Kvadr, rightFor(K::Oval), zadanie::SilhouetteVerdict::Wrong);
    click(&form, QStringLiteral("Mod%1").arg(kind(K::Oval).suffix));
    out.save(scene(), "zadanie.png");

    // Rows in the order the photographs stand on the screen.
    std::vector<Kind> models = kinds();
    std::sort(models.begin(), models.end(), [&](const Kind& a, const Kind& b) {
        return control(&form, QStringLiteral("Mod%1").arg(a.suffix))->x() <
               control(&form, QStringLiteral("Mod%1").arg(b.suffix))->x();
    });
    const QSize photo = control(&form, QStringLiteral("Mod%1").arg(models.front().suffix))->size();
    const QSize button = control(&form, QStringLiteral("Kn%1").arg(models.front().suffix))->size();
    QString rows;
    int number = 0;
    for (const Kind& m : models) {
        const Kind& figure = kind(rightFor(m.kind));
        const QString file = QString::fromLatin1(m.suffix).toLower();
        const QString figureFile = QString::fromLatin1(figure.suffix).toLower();
        ++number;
        rows += QStringLiteral("<tr><td class=\"number\">%1</td><td>%2</td><td>%3</td><td class=\"figure\">%4 %5</td></tr>\n")
                    .arg(number)
                    .arg(img("zadanie-model-" + file + ".png", photo, QStringLiteral("Модель %1").arg(number)),
                         html(m.model), img("zadanie-figure-" + figureFile + ".png", button, QString()),
                         html(figure.figure));
    }
    values["ZADANIE_RIGHT"] = html(zadanie::verdictText(zadanie::SilhouetteVerdict::Right));
    values["ZADANIE_WRONG"] = html(zadanie::verdictText(zadanie::SilhouetteVerdict::Wrong));
    return QStringLiteral("<table class=\"answers zadanie\">\n<thead><tr><th>№</th><th>Модель</th><th>Что на фотографии</th>"
                          "<th>Верная фигура</th></tr></thead>\n<tbody>\n%1</tbody>\n</table>")
        .arg(rows);
}

// ---- kontrol, «Тест по конструированию юбок» ----------------------------------------------------

// One run of the test as it starts: the menu loaded and shown.
struct KontrolRun {
    KontrolRun() {
        glavn = std::make_unique<kontrol::Glavn>(fakes.services());
        glavn->load();
        showAndWait(*glavn);
    }
    fakes::Services fakes;
    std::unique_ptr<kontrol::Glavn> glavn;
};

// The measurement a field of question 2 stands for: the label right beside it.
QString measurementBeside(QWidget* form, const QString& field) {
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
        const QString digit = QString::fromStdString(key[i]);
        QString answer;
        if (digit.isEmpty()) answer = QStringLiteral("<td class=\"digit\">—</td><td>оставить поле пустым</td>");
        else if (purpose.contains(digit))
            answer = QStringLiteral("<td class=\"digit\">%1</td><td>%2</td>").arg(html(digit), html(purpose[digit]));
        else fail(QStringLiteral("%1: the answer %2 has no purpose on the screen").arg(form->objectName(), digit));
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

void skirtTest(Folder& out, QMap<QString, QString>& values) {
    const guide::Level1Key key1 = guide::level1Key();
    const guide::Level2Key key2 = guide::level2Key();
    const std::vector<guide::MarkBand> bands = guide::markBands();
    const QString fullMark = QString::number(bands.front().mark);

    {
        KontrolRun run;
        out.save(scene(), "kontrol-menu.png");

        // Level 1 answered right, then the mark, then the password window with a few characters typed.
        click(run.glavn.get(), "Test1");
        kontrol::Uroven1* level = run.glavn->program().uroven1();
        if (!level || !QTest::qWaitForWindowActive(level)) fail("Uroven1 did not come up");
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
        table += question(level, "2", "Label5") + purposeTable(level, QStringLiteral("O12"), key1.fields);
        values["KONTROL_LEVEL1"] = table;

        click(level, "Rez1");
        kontrol::Rezalt* rezalt = run.glavn->program().rezalt();
        if (!rezalt || !QTest::qWaitForWindowActive(rezalt)) fail("Rezalt did not come up");
        if (!run.fakes.messages.prompts.isEmpty()) fail("level 1 answered in full still warns: " + run.fakes.messages.prompts.join(' '));
        expectText(rezalt, "Rez", fullMark);
        out.save(scene(), "kontrol-mark.png");

        click(rezalt, "Vixod");
        kontrol::Pass* pass = run.glavn->program().pass();
        if (!pass || !QTest::qWaitForWindowActive(pass)) fail("Pass did not come up");
        typing::typeText(QApplication::focusWidget(), QStringLiteral("1234"));
        out.save(scene(), "kontrol-password.png");
    }
    {
        // Level 2 answered right, in a run of its own: the menu never comes back.
        KontrolRun run;
        click(run.glavn.get(), "Test2");
        kontrol::Uroven2* level = run.glavn->program().uroven2();
        if (!level || !QTest::qWaitForWindowActive(level)) fail("Uroven2 did not come up");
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
        expectText(rezalt, "Rez", fullMark);
    }

    QString rows;
    for (const guide::MarkBand& band : bands) {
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
    values["LEVEL1_BLANK_MARK"] = QString::number(journal::MarkFor(std::int16_t(blank1), 0));
    values["LEVEL2_BLANK_COUNT"] = QString::number(blank2);
    values["LEVEL2_BLANK_MARK"] = QString::number(journal::MarkFor(std::int16_t(blank2), 0));
}

// ---- komplekt, «Комплект фартука» ---------------------------------------------------------------

void apronSet(Folder& out) {
    fakes::Services fakes;
    komplekt::KomplektForm form(fakes.services());
    form.load();
    showAndWait(form);
    // Each apron part with a bib and pockets of its own pattern or trim.
    const int fitted[3][2] = {{5, 3}, {4, 1}, {6, 4}};
    for (int apron = 1; apron <= 3; ++apron) {
        click(&form, QStringLiteral("Fartuk%1").arg(apron));
        click(&form, QStringLiteral("Grudka%1").arg(fitted[apron - 1][0]));
        click(&form, QStringLiteral("Karman%1").arg(fitted[apron - 1][1]));
    }
    for (int apron = 1; apron <= 3; ++apron)
        if (!control(&form, QStringLiteral("VG%1").arg(apron))->isVisible())
            fail(QStringLiteral("komplekt: apron %1 has no bib").arg(apron));
    out.save(scene(), "komplekt.png");
}

// ---- otdelka, «Отделка фартука» -----------------------------------------------------------------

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

QString swatch(otdelka::TrimColour colour) {
    const std::uint32_t bgr = otdelka::displayColour(colour);
    const QColor rgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    return QStringLiteral("<span class=\"colour\"><span class=\"swatch\" style=\"background-color: %1\"></span>%2</span>")
        .arg(rgb.name(), colourName(colour));
}

QString apronTrim(Folder& out, QMap<QString, QString>& values) {
    fakes::Services fakes;
    otdelka::OtdelkaForm form(fakes.services());
    form.load();
    showAndWait(form);

    auto letter = [](otdelka::TrimColour c) { return QChar::fromLatin1(otdelka::letter(c)); };
    const QString right = QString::fromStdString(otdelka::verdictText(otdelka::TrimVerdict::Right));
    const QString wrong = QString::fromStdString(otdelka::verdictText(otdelka::TrimVerdict::Wrong));
    QString rows;
    for (int apron = 1; apron <= 3; ++apron) {
        const std::vector<otdelka::TrimColour> trims = guide::rightTrims(apron);
        QStringList rightColours, otherColours;
        for (const otdelka::TrimColour c : otdelka::kColourOrder) {
            const bool isRight = std::find(trims.begin(), trims.end(), c) != trims.end();
            (isRight ? rightColours : otherColours) << swatch(c);
        }
        rows += QStringLiteral("<tr><td class=\"number\">%1</td><td>«%2»</td><td>%3</td><td>%4</td></tr>\n")
                    .arg(apron)
                    .arg(html(textOf(&form, QStringLiteral("Label%1").arg(apron))), rightColours.join(QStringLiteral("<br>")),
                         otherColours.join(QStringLiteral("<br>")));
    }

    // Apron 1 trimmed right, apron 2 wrong, and apron 1 picked again, its buttons on the wheel.
    const otdelka::TrimColour right1 = guide::rightTrims(1).front();
    const std::vector<otdelka::TrimColour> right2 = guide::rightTrims(2);
    const auto wrong2 = std::find_if(otdelka::kColourOrder.begin(), otdelka::kColourOrder.end(), [&](auto c) {
        return std::find(right2.begin(), right2.end(), c) == right2.end();
    });
    if (wrong2 == otdelka::kColourOrder.end()) fail("otdelka: every colour is right for apron 2");
    click(&form, "F1");
    click(&form, QStringLiteral("K%1%2").arg(letter(right1)).arg(1));
    expectText(&form, "Soob1", right);
    click(&form, "F2");
    click(&form, QStringLiteral("K%1%2").arg(letter(*wrong2)).arg(2));
    expectText(&form, "Soob2", wrong);
    click(&form, QStringLiteral("F%1%2").arg(letter(right1)).arg(1));
    out.save(scene(), "otdelka.png");

    values["OTDELKA_RIGHT"] = html(right);
    values["OTDELKA_WRONG"] = html(wrong);
    return QStringLiteral("<table class=\"answers otdelka\">\n<thead><tr><th>№</th><th>Задание над фартуком</th>"
                          "<th>Верные цвета («%1»)</th><th>Остальные цвета («%2»)</th></tr></thead>\n<tbody>\n%3</tbody>\n</table>")
        .arg(html(right), html(wrong), rows);
}

// ---- The page ---------------------------------------------------------------------------------------

// ---- the journal of marks: kontrol's name form and zhurnal -------------------------------------

// zhurnal's dialogs, answered as the teacher would: the folder to open is given; nothing else is
// asked here.
class GuideDialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return folder; }
    QString chooseCsvFile(QWidget*, const QString&) override { return {}; }
    QString choosePdfFile(QWidget*, const QString&) override { return {}; }
    void printPreview(QWidget*, const std::function<void(QPrinter&)>&) override {}
    void problem(QWidget*, const QString& text) override { fail("zhurnal says: " + text); }
    QString folder;
};

void journalPictures(Folder& out, QMap<QString, QString>& values) {
    QTemporaryDir dir;
    if (!dir.isValid()) fail("no temporary folder");
    const QString folder = dir.filePath(QStringLiteral("journal"));
    if (!QDir().mkpath(folder)) fail("cannot make " + folder);
    {
        // kontrol with the journal on, as the administrator's setting turns it on; the pupil's own
        // spool in the temporary folder too.
        QFile settings(dir.filePath(QStringLiteral("kontrol.ini")));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write("[journal]\nfolder=" + QFile::encodeName(folder) + '\n') < 0)
            fail("cannot write the journal's setting");
        settings.close();
        journal::settings::testing::useFileForTesting(settings.fileName());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        {
            KontrolRun run;
            if (!run.glavn->program().journal()) fail("the journal's setting did not turn it on");
            click(run.glavn.get(), "Test1");
            kontrol::Uchenik* form = run.glavn->program().uchenik();
            if (!form || !QTest::qWaitForWindowActive(form)) fail("Uchenik did not come up");
            typing::typeText(control(form, "Familiya"), QStringLiteral("Смирнова"));
            typeInto(form, "Imya", QStringLiteral("Дарья"));
            typeInto(form, "Klass", QStringLiteral("7Б"));
            out.save(scene(), "kontrol-uchenik.png");
        }
        journal::settings::testing::useFileForTesting(QString());
        if (dataHome.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", dataHome);
    }

    // A lesson's records, scored by the test's own rules, in the teacher's journal program.
    class_records::Lesson lesson;
    lesson.schoolClass = QStringLiteral("7Б");
    lesson.day = QDate(2026, 10, 14);
    lesson.start = QTime(10, 5);
    lesson.level = 1;
    lesson.pupils = 18;
    class_records::write(folder, class_records::recordsOf({lesson}));
    GuideDialogs dialogs;
    dialogs.folder = folder;
    zhurnal::JournalWindow window(dialogs);
    window.resize(1200, 760);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) fail("zhurnal's window is not shown");
    // As the teacher opens a folder: Ctrl+O, then the folder chosen in the dialog.
    QSignalSpy scanned(&window.source(), &zhurnal::JournalSource::scanFinished);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    if (window.folder() != QDir::cleanPath(folder)) fail("Ctrl+O opened no folder in zhurnal");
    if (window.source().scanning() && !scanned.wait(20000)) fail("zhurnal did not read the folder");
    auto* table = window.findChild<QTableView*>();
    if (!table || table->model()->rowCount() != lesson.pupils)
        fail(QStringLiteral("zhurnal shows %1 rows of %2 records").arg(table ? table->model()->rowCount() : -1).arg(lesson.pupils));
    // The lesson's day in both date fields, as a teacher looks at one lesson (a date set turns its
    // filter on); all its records stay shown.
    for (const char* name : {"fromDate", "toDate"}) {
        auto* date = window.findChild<QDateEdit*>(QLatin1String(name));
        if (!date) fail(QStringLiteral("zhurnal has no %1").arg(QLatin1String(name)));
        date->setDate(lesson.day);
    }
    auto* fromOn = window.findChild<QCheckBox*>(QStringLiteral("fromEnabled"));
    if (!fromOn || !fromOn->isChecked() || table->model()->rowCount() != lesson.pupils)
        fail("the lesson's day is not a filter that keeps its records");
    // A pupil with a mistake or two, picked by a click as the teacher would.
    const int row = 3;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
    QCoreApplication::processEvents();
    // The records lie in this run's temporary folder; the picture names the folder they lie in on a
    // classroom computer, which the teacher opens with the first button.
    auto* path = window.findChild<QLabel*>(QStringLiteral("folderPath"));
    const QString opened = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!path || !path->text().contains(opened)) fail("zhurnal does not name the folder it opened");
    path->setText(path->text().replace(opened, kontrol::defaultJournalFolder()));
    const QImage picture = window.grab().toImage();
    out.save(picture, "zhurnal.png");
    values["ZHURNAL_PICTURE"] = img(QStringLiteral("zhurnal.png"), picture.size(), QStringLiteral("Окно программы «Журнал теста» с записями класса"));
    values["ZHURNAL_CLASS"] = html(lesson.schoolClass);
}

QString fill(QString page, const QMap<QString, QString>& values) {
    for (auto it = values.begin(); it != values.end(); ++it) page.replace(u'@' + it.key() + u'@', it.value());
    static const QRegularExpression left(QStringLiteral("@[A-Z0-9_]+@"));
    QStringList unknown;
    for (auto it = left.globalMatch(page); it.hasNext();) unknown << it.next().captured();
    if (!unknown.isEmpty()) fail("the template names values nobody gives: " + unknown.join(' '));
    return page;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so at every form shown; the order of the forms is the stage's.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message != QLatin1String("This plugin does not support raise()")) qtHandler(type, context, message);
    });
    forms::prepareProcess();
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    // A caret that does not blink is drawn the same in every picture, so the build draws the same
    // pictures every time.
    QApplication::setCursorFlashTime(0);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: guide <template> <folder> [NAME=value ...]\n");
        return 2;
    }
    QFile templateFile(args[1]);
    if (!templateFile.open(QIODevice::ReadOnly)) fail("cannot read " + args[1]);
    const QString page = QString::fromUtf8(templateFile.readAll());
    Folder out(args[2]);

    QMap<QString, QString> values;
    for (const QString& arg : args.mid(3)) {
        const qsizetype eq = arg.indexOf(u'=');
        if (eq <= 0) fail("not NAME=value: " + arg);
        values[arg.left(eq)] = html(arg.mid(eq + 1));
    }
    // The password the guide states is the one the program holds until another is set.
    if (!kontrol::password::matches(QString::fromLatin1(kBuiltInPassword), kontrol::password::builtInHash()))
        fail("the built-in exit password is not " + QString::fromLatin1(kBuiltInPassword));
    values["BUILT_IN_PASSWORD"] = QString::fromLatin1(kBuiltInPassword);
    values["PASSWORD_FILE"] = html(kontrol::password::settingsFile());
    // The Windows registry key, in full and as reg.exe takes it.
    const QString key = QStringLiteral("Software\\%1\\%2")
                            .arg(QLatin1String(kontrol::password::kOrganisation),
                                 QLatin1String(kontrol::password::kApplication));
    values["PASSWORD_KEY"] = html(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key);
    values["PASSWORD_KEY_SHORT"] = html(QStringLiteral("HKLM\\") + key);

    try {
        values["ANSWERS_ZADANIE"] = silhouettes(out, values);
        skirtTest(out, values);
        apronSet(out);
        values["ANSWERS_OTDELKA"] = apronTrim(out, values);
        journalPictures(out, values);
    } catch (const guide::UnclearRule& e) {
        fail(QString::fromStdString(e.what()));
    }
    // Written last: a guide folder with its page is a whole one.
    out.write(QStringLiteral("index.html"), fill(page, values));
    return 0;
}
