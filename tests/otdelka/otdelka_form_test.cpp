// The trim colour screen driven as a pupil drives it: real clicks on the real controls, compared
// with what the pupil would see.
#include "common/application.h"
#include "common/fonts.h"
#include "common/units.h"
#include "fakes.h"
#include "common/stage.h"
#include "otdelka/otdelka_form.h"
#include "touching.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <random>

using forms::CommandButton;
using forms::Face;
using forms::Image;
using forms::Label;
using otdelka::ApronPicture;
using otdelka::TrimColour;

namespace {

// Letter i names the picture and button of the colour otdelka::kColourOrder[i].
// expectControlsShowState pairs them by that index, so the order here must follow kColourOrder.
const QString kLetters = QStringLiteral("KOGZSF");
// Background of the form and of every label. It is also expected in the screen margins outside the
// form and just beside apron 3's buttons.
const QColor kPeach(255, 192, 128);

// Names as in the assets: pictureName(2, 0) gives "F2", and pictureName(1, 3) gives "FG1" because
// trim 3 takes kLetters[2].
QString pictureName(int apron, int trim) { // trim 0 plain, 1..6 the colour order
    return trim == 0 ? QStringLiteral("F%1").arg(apron) : QStringLiteral("F%1%2").arg(kLetters[trim - 1]).arg(apron);
}
// Here the colour is 0-based, unlike the trim above, so buttonName(3, 4) gives "KS3".
QString buttonName(int apron, int colour) { return QStringLiteral("K%1%2").arg(kLetters[colour]).arg(apron); }

// Divides each layout value by 15 to get pixels. Every value used here divides evenly; for example
// pixelsOf(11520, 120, 375, 375) gives a 25 by 25 rectangle at (768, 8).
QRect pixelsOf(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

} // namespace

// Before each test slot, init builds, loads and shows a fresh form, and cleanup destroys it
// afterwards, so no exercise state carries from one test into the next. Only fakes_ outlives a
// test, and init clears its records.
class OtdelkaFormTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init builds a form.
    void initTestCase() { forms::setUpApplication(*qApp); }
    void init();
    void cleanup() { form_.reset(); }

    void formAndStartState();
    void geometry_data();
    void geometry();
    void texts_data();
    void texts();
    void tabOrder();
    void clicksShowButtonsFramesPicturesAndVerdicts();
    void byTapsAlone_data();
    void byTapsAlone();
    void randomClicksKeepEveryControlInStep();
    void apron1ButtonsStandOnTheirOwnSectors();
    void exitRestoresTheNotedSizeThenEnds_data();
    void exitRestoresTheNotedSizeThenEnds();
    void accessibleNames();

private:
    // Aborts the whole run and names the missing control, rather than returning null. A misspelt
    // or renamed control is then reported at once instead of causing a null dereference later.
    template <typename T> T* control(const QString& name) {
        T* c = form_->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    // QTest clicks at the widget's centre when no position is given.
    void click(const QString& name) { QTest::mouseClick(control<QWidget>(name), Qt::LeftButton); }
    // Hidden controls are left out. The names are sorted so that comparisons do not depend on the
    // order in which the form created its children.
    QStringList visible(const QRegularExpression& pattern) {
        QStringList names;
        for (QWidget* w : form_->findChildren<QWidget*>(pattern))
            if (w->isVisible()) names << w->objectName();
        names.sort();
        return names;
    }
    // Unlike visible, this also lists hidden images that have a frame. That lets the tests see a
    // frame that stays on a picture after the picture is hidden.
    QStringList framed() {
        QStringList names;
        for (Image* image : form_->findChildren<Image*>())
            if (image->borderStyle() == 1) names << image->objectName();
        names.sort();
        return names;
    }
    // Every control shows the exercise's state.
    void expectControlsShowState();

    // Shared by every test; init resets its call records before each form is made.
    fakes::Services fakes_;
    std::unique_ptr<otdelka::OtdelkaForm> form_;
};

void OtdelkaFormTest::init() {
    // Cleared before the form is built, because load already asks the fake display for a size, and
    // the exit tests expect exactly that one request from load.
    fakes_.end.calls = 0;
    fakes_.end.onEnd = nullptr;
    fakes_.display.enumCalls.clear();
    fakes_.display.changeCalls.clear();
    form_ = std::make_unique<otdelka::OtdelkaForm>(fakes_.services());
    form_->load();
    // Waiting until the window is active lets clicks, keys and the focus checks in tabOrder reach
    // the form.
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Walks the 21 pictures, 18 colour buttons and 3 verdicts and compares each with TrimExercise's
// answer for it, so any click sequence can be checked against the model.
void OtdelkaFormTest::expectControlsShowState() {
    const otdelka::TrimExercise& e = form_->exercise();
    for (int apron = 1; apron <= 3; ++apron) {
        for (int t = 0; t <= 6; ++t) {
            // Trim 0 is the plain picture, which the model names with an empty colour; trim t maps
            // to kColourOrder[t - 1].
            const ApronPicture p{apron, t == 0 ? std::nullopt : std::optional(otdelka::kColourOrder[t - 1])};
            auto* image = control<Image>(pictureName(apron, t));
            QCOMPARE(image->isVisible(), e.isPictureVisible(p));
            QCOMPARE(image->borderStyle(), e.isFramed(p) ? 1 : 0);
        }
        for (int c = 0; c < 6; ++c)
            QCOMPARE(control<CommandButton>(buttonName(apron, c))->isVisible(),
                     e.isButtonVisible(apron, otdelka::kColourOrder[c]));
        auto* verdict = control<Label>(QStringLiteral("Soob%1").arg(apron));
        QCOMPARE(verdict->text(), QString::fromStdString(otdelka::verdictText(e.verdict(apron))));
        QCOMPARE(verdict->foreColor(), forms::bgr(otdelka::verdictColour(e.verdict(apron))));
    }
}

void OtdelkaFormTest::formAndStartState() {
    QCOMPARE(form_->objectName(), QString("Zadanie"));
    QCOMPARE(form_->windowTitle(), QString("Form1"));
    QCOMPARE(form_->backColor(), kPeach);
    QCOMPARE(form_->picture().size(), QSize(292, 294));
    // Maximised: the form covers the scene, centred on the screen; the margins take its colour.
    QCOMPARE(form_->geometry(), forms::Stage::instance().sceneRect());
    QWidget* stage = form_->window();
    QCOMPARE(stage->geometry(), QGuiApplication::primaryScreen()->geometry());
    const QImage screen = stage->grab().toImage();
    // A corner is checked only where it lies outside the form. If the screen and the scene are the
    // same size, neither corner is a margin and nothing is compared.
    for (const QPoint margin : {QPoint(0, 0), QPoint(stage->width() - 1, stage->height() - 1)}) {
        if (!form_->geometry().contains(margin)) QCOMPARE(screen.pixelColor(margin), kPeach);
    }
    // Eight labels (Label1 to Label5, Soob1 to Soob3), 21 pictures and 19 buttons (Vixod and the
    // 18 colour buttons) make 48.
    QCOMPARE(form_->findChildren<Label*>().size() + form_->findChildren<Image*>().size() +
                 form_->findChildren<CommandButton*>().size(),
             48);

    // Plain aprons without frames, no colour buttons, empty verdicts in black.
    QCOMPARE(visible(QRegularExpression("^F")), (QStringList{"F1", "F2", "F3"}));
    QVERIFY(visible(QRegularExpression("^K")).isEmpty());
    QVERIFY(framed().isEmpty());
    for (const char* name : {"Vixod", "Label1", "Label2", "Label3", "Label4", "Label5", "Soob1", "Soob2", "Soob3"})
        QVERIFY2(control<QWidget>(name)->isVisible(), name);
    expectControlsShowState();

    // Clicks on anything but the aprons and the exit change nothing.
    for (const char* name : {"Label1", "Label4", "Label5", "Soob1"}) click(name);
    // Clicks the form itself at a point inside the wheel, which is its background picture and not
    // a control.
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(146, 150)); // on the wheel
    QVERIFY(framed().isEmpty());
    QVERIFY(visible(QRegularExpression("^K")).isEmpty());
    QCOMPARE(fakes_.end.calls, 0);
}

void OtdelkaFormTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // Expected rectangles are given in layout units and turned into pixels by pixelsOf: Vixod lies
    // at (768, 8) and is 25 pixels square.
    QTest::newRow("Vixod") << "Vixod" << pixelsOf(11520, 120, 375, 375);
    QTest::newRow("Label5") << "Label5" << pixelsOf(120, 120, 6375, 375);
    QTest::newRow("Label4") << "Label4" << pixelsOf(120, 600, 11775, 375);
    QTest::newRow("Label1") << "Label1" << pixelsOf(240, 3360, 3615, 735);
    QTest::newRow("Label2") << "Label2" << pixelsOf(4200, 3360, 3615, 735);
    QTest::newRow("Label3") << "Label3" << pixelsOf(8160, 3360, 3495, 735);
    QTest::newRow("Soob1") << "Soob1" << pixelsOf(360, 8520, 3375, 375);
    QTest::newRow("Soob2") << "Soob2" << pixelsOf(4320, 8520, 3375, 375);
    QTest::newRow("Soob3") << "Soob3" << pixelsOf(8280, 8520, 3375, 375);
    // The seven pictures of an apron lie on top of one another.
    const QRect aprons[] = {pixelsOf(360, 4320, 3375, 4020), pixelsOf(4320, 4320, 3360, 4080),
                            pixelsOf(8280, 4320, 3330, 4035)};
    // All seven pictures of an apron share one rectangle, so only the visible one is seen.
    for (int apron = 1; apron <= 3; ++apron)
        for (int t = 0; t <= 6; ++t)
            QTest::newRow(qPrintable(pictureName(apron, t))) << pictureName(apron, t) << aprons[apron - 1];
    // Each row follows the colour order clockwise from the top: top, upper right, lower right,
    // bottom, lower left, upper left, as on the wheel. Apron 2's set is apron 1's moved 3960 units
    // right, and apron 3's is moved 7800.
    const QPoint buttons[3][6] = {
        {{1800, 1200}, {2520, 1560}, {2520, 2280}, {1800, 2640}, {1080, 2280}, {1080, 1560}},
        {{5760, 1200}, {6480, 1560}, {6480, 2280}, {5760, 2640}, {5040, 2280}, {5040, 1560}},
        {{9600, 1200}, {10320, 1560}, {10320, 2280}, {9600, 2640}, {8880, 2280}, {8880, 1560}},
    };
    for (int apron = 1; apron <= 3; ++apron)
        for (int c = 0; c < 6; ++c) {
            const QPoint at = buttons[apron - 1][c];
            // 495 units make each button 33 pixels square; KK1, for example, lands at (120, 80).
            QTest::newRow(qPrintable(buttonName(apron, c))) << buttonName(apron, c) << pixelsOf(at.x(), at.y(), 495, 495);
        }
}

void OtdelkaFormTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    // The comparison is exact, so a one-pixel shift fails.
    QCOMPARE(control<QWidget>(name)->geometry(), pixels);
}

void OtdelkaFormTest::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("centred");
    // Font of the three task labels.
    const QFont plain = forms::font(Face::Arial, 9.75);
    QTest::newRow("credit line") << "Label5" << "Разработчик: учитель технологии Примерова"
                                 << forms::font(Face::Arial, 9.75, true) << false;
    QTest::newRow("title keeps two blanks")
        << "Label4" << "Подберите к  фартукам отделку родственных и контрастных цветовых сочетаний"
        << forms::font(Face::Arial, 12) << true;
    QTest::newRow("task 1") << "Label1"
                            << "Подберите к фартуку из красной ткани отделку родственного цвета с помощью цветового круга"
                            << plain << true;
    QTest::newRow("task 2") << "Label2"
                            << "Подберите к фартуку из синей ткани отделку контрастного цвета с помощью цветового круга"
                            << plain << true;
    QTest::newRow("task 3") << "Label3"
                            << "Какой цвет отделки подойдет для фартука из белой ткани в мелкий синий горох" << plain
                            << true;
    // The verdicts start empty, bold and centred.
    for (const char* soob : {"Soob1", "Soob2", "Soob3"})
        QTest::newRow(soob) << soob << "" << forms::font(Face::Arial, 9.75, true) << true;
}

void OtdelkaFormTest::texts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(bool, centred);
    auto* label = control<Label>(name);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font(), font);
    // Masked so that the vertical alignment bits do not affect the check.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QCOMPARE(label->backColor(), kPeach);
    QVERIFY(label->autoFillBackground()); // opaque
    // Only the fixed labels are checked here: a verdict's colour follows its verdict, and the
    // verdict text is empty at this point.
    if (name.startsWith("Label")) {
        QCOMPARE(label->foreColor(), QColor(Qt::black));
        // The text fits its rectangle.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
    }
}

void OtdelkaFormTest::tabOrder() {
    auto* vixod = control<CommandButton>("Vixod");
    QCOMPARE(vixod->text(), QString(QChar(0x0425)));
    QCOMPARE(vixod->font(), forms::font(Face::ArialNarrow, 8.25));
    // The exit button holds focus right after the form is shown.
    QCOMPARE(QApplication::focusWidget(), vixod);

    QStringList expected;
    for (int apron = 1; apron <= 3; ++apron)
        for (int c = 0; c < 6; ++c) expected << buttonName(apron, c);
    QStringList chain;
    // Walks the focus chain once round from Vixod and keeps only command buttons, hidden ones
    // included, so all 18 appear in apron order and then colour order.
    for (QWidget* w = vixod->nextInFocusChain(); w != vixod; w = w->nextInFocusChain())
        if (qobject_cast<CommandButton*>(w)) chain << w->objectName();
    QCOMPARE(chain, expected);

    // With apron 2's set showing, Tab walks Vixod and those six buttons only.
    click("F2");
    // Focus is put back on Vixod, since the click on F2 may have moved it.
    vixod->setFocus();
    for (int c = 0; c < 6; ++c) {
        // Tab passes over hidden buttons, so it visits only apron 2's set before wrapping back to
        // Vixod.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), buttonName(2, c));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), vixod);
    // A focused colour button is pressed by Space like a click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(control<Image>("FF2")->isVisible());
    QCOMPARE(control<Label>("Soob2")->text(), QString("Не верно"));
}

void OtdelkaFormTest::clicksShowButtonsFramesPicturesAndVerdicts() {
    // Selecting an apron frames its picture and shows that apron's six buttons.
    click("F1");
    QCOMPARE(visible(QRegularExpression("^K")), (QStringList{"KF1", "KG1", "KK1", "KO1", "KS1", "KZ1"}));
    QCOMPARE(framed(), QStringList{"F1"});

    // The choice swaps the plain picture for the trimmed one. The plain picture is hidden but
    // keeps its frame.
    click("KK1");
    QCOMPARE(visible(QRegularExpression("^F")), (QStringList{"F2", "F3", "FK1"}));
    QCOMPARE(framed(), (QStringList{"F1", "FK1"})); // the frame left on F1 is hidden with it
    QCOMPARE(control<Label>("Soob1")->text(), QString("Правильно"));
    QCOMPARE(control<Label>("Soob1")->foreColor(), QColor(Qt::black));

    // Two more choices for apron 1; the picture and the verdict follow the last one.
    click("KF1");
    click("KZ1");
    QCOMPARE(visible(QRegularExpression("^F")), (QStringList{"F2", "F3", "FZ1"}));
    QCOMPARE(control<Image>("FZ1")->borderStyle(), 1);
    QCOMPARE(control<Label>("Soob1")->text(), QString("Не верно"));
    // A wrong verdict is shown in red and a right one in black.
    QCOMPARE(control<Label>("Soob1")->foreColor(), QColor(255, 0, 0));

    // Apron 3: apron 1's set goes, apron 3's comes; apron 1 keeps its picture and verdict.
    click("F3");
    QCOMPARE(visible(QRegularExpression("^K")), (QStringList{"KF3", "KG3", "KK3", "KO3", "KS3", "KZ3"}));
    // Selecting apron 3 clears apron 1's frames, including the one on the hidden F1.
    QCOMPARE(framed(), QStringList{"F3"});
    QVERIFY(control<Image>("FZ1")->isVisible());
    QCOMPARE(control<Label>("Soob1")->text(), QString("Не верно"));
    click("KS3");
    QCOMPARE(control<Label>("Soob3")->text(), QString("Правильно"));

    // Clicking the trimmed picture apron 1 shows selects apron 1 again and frames that picture only.
    click("FZ1");
    QCOMPARE(framed(), QStringList{"FZ1"});
    // Exactly six visible buttons means apron 3's set went away when apron 1's came back.
    QCOMPARE(visible(QRegularExpression("^K")).size(), 6);
    QVERIFY(control<CommandButton>("KK1")->isVisible());

    click("F2");
    click("KS2");
    QCOMPARE(control<Label>("Soob2")->text(), QString("Не верно"));
    // A second choice for apron 2 overturns its earlier wrong verdict.
    click("KG2");
    // All three verdicts stand, each from the last choice for its apron.
    QCOMPARE(control<Label>("Soob1")->text(), QString("Не верно"));
    QCOMPARE(control<Label>("Soob2")->text(), QString("Правильно"));
    QCOMPARE(control<Label>("Soob3")->text(), QString("Правильно"));
    QCOMPARE(control<Label>("Soob2")->foreColor(), QColor(Qt::black));
    expectControlsShowState();
}

void OtdelkaFormTest::byTapsAlone_data() {
    QTest::addColumn<int>("apron");
    QTest::addColumn<QString>("colour");  // the letter of the colour on the wheel
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("verdictColour");
    QTest::addColumn<QPoint>("at");     // where the colour's button is tapped, from its top-left, or its centre
    QTest::addColumn<QPoint>("slide");  // how far the finger moves on each tap before it lifts
    // In the at column, kCentre stands for the button's centre; pointOrCentre turns at into the
    // position handed to tap.
    const QPoint centre = touching::kCentre;
    QTest::newRow("apron 1, related colour, finger still")
        << 1 << "K" << "Правильно" << QColor(Qt::black) << centre << QPoint();
    QTest::newRow("apron 1, wrong colour, a slight slide")
        << 1 << "Z" << "Не верно" << QColor(255, 0, 0) << centre << QPoint(4, -3);
    // A finger that slides off a colour's button onto the wheel around it still chooses that colour.
    QTest::newRow("apron 2, contrasting colour, slid over the button's left edge")
        << 2 << "G" << "Правильно" << QColor(Qt::black) << QPoint(2, 16) << QPoint(-5, 1);
    // Buttons are 33 pixels square. The row above starts at x 2 and slides 5 left, lifting at x
    // -3; this one starts at y 30 and slides 5 down, lifting at y 35, below the last row, 32.
    QTest::newRow("apron 3, slid over the button's bottom edge")
        << 3 << "S" << "Правильно" << QColor(Qt::black) << QPoint(16, 30) << QPoint(1, 5);
}

void OtdelkaFormTest::byTapsAlone() {
    QFETCH(int, apron);
    QFETCH(QString, colour);
    QFETCH(QString, verdict);
    QFETCH(QColor, verdictColour);
    QFETCH(QPoint, at);
    QFETCH(QPoint, slide);
    touching::TouchScreen screen;
    // Every control except the colour button is tapped at its centre, but still with the row's
    // slide.
    const auto tap = [&](const QString& name) { screen.tap(control<QWidget>(name), std::nullopt, slide); };
    const QString plain = QStringLiteral("F%1").arg(apron);
    const QString trimmed = QStringLiteral("F%1%2").arg(colour).arg(apron);

    tap(plain);
    QCOMPARE(framed(), QStringList{plain});
    // Matches only this apron's buttons, for example "^K[A-Z]1$" for apron 1.
    QCOMPARE(visible(QRegularExpression(QStringLiteral("^K[A-Z]%1$").arg(apron))).size(), 6);
    screen.tap(control<QWidget>(QStringLiteral("K%1%2").arg(colour).arg(apron)),
               touching::pointOrCentre(at), slide);
    QVERIFY(control<Image>(trimmed)->isVisible());
    QVERIFY(!control<Image>(plain)->isVisible());
    auto* label = control<Label>(QStringLiteral("Soob%1").arg(apron));
    QCOMPARE(label->text(), verdict);
    QCOMPARE(label->foreColor(), verdictColour);
    expectControlsShowState();

    // The trimmed picture, tapped, selects its apron again.
    tap(QStringLiteral("F%1").arg(apron % 3 + 1));
    tap(trimmed);
    QCOMPARE(framed(), QStringList{trimmed});
    expectControlsShowState();
    QCOMPARE(fakes_.end.calls, 0);

    tap("Vixod");
    QCOMPARE(fakes_.end.calls, 1);
    // One size request comes from load, and one from the exit restoring the noted size.
    QCOMPARE(fakes_.display.requestedSizes(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{800, 600}, {1024, 768}}));
}

void OtdelkaFormTest::randomClicksKeepEveryControlInStep() {
    // A fixed seed makes a failing sequence repeat on every run.
    std::mt19937 random(7u);
    for (int step = 0; step < 300; ++step) {
        QList<QWidget*> clickable;
        // Only pictures and colour buttons are candidates: Vixod would end the exercise, and
        // labels change nothing.
        for (QWidget* w : form_->findChildren<QWidget*>(QRegularExpression("^(F|K)[A-Z]?[123]$")))
            if (w->isVisible()) clickable << w;
        QWidget* target = clickable[int(std::uniform_int_distribution<qsizetype>(0, clickable.size() - 1)(random))];
        QTest::mouseClick(target, Qt::LeftButton);
        expectControlsShowState();
        // A failing QCOMPARE inside expectControlsShowState returns only from that helper. The
        // loop therefore checks for failure itself, stops, and names the step and the control that
        // was clicked.
        if (QTest::currentTestFailed()) {
            qWarning("after click %d on %s", step, qPrintable(target->objectName()));
            return;
        }
    }
}

void OtdelkaFormTest::apron1ButtonsStandOnTheirOwnSectors() {
    // The wheel's sector colours, in the colour order.
    const QColor sectors[] = {{255, 0, 0}, {255, 128, 64}, {255, 255, 0}, {0, 128, 0}, {0, 128, 255}, {128, 0, 128}};
    // Grabbed before any apron is selected, while no colour button is shown.
    const QImage before = form_->grab().toImage();
    for (int c = 0; c < 6; ++c) {
        const QPoint centre = control<CommandButton>(buttonName(1, c))->geometry().center();
        // A 7 by 7 patch around each hidden button's centre must be the sector of that button's
        // colour, which places every button on its own sector.
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                QVERIFY2(before.pixelColor(centre + QPoint(dx, dy)) == sectors[c],
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(buttonName(1, c)).arg(dx).arg(dy)));
    }
    // The opaque labels hide bands of the wheel; between them the wheel shows.
    auto sectorPixels = [&](int top, int bottom) {
        // Counts the pixels in rows top to bottom and columns 16 to 256 that match any sector
        // colour.
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 16; x < 257; ++x)
                n += std::count(std::begin(sectors), std::end(sectors), before.pixelColor(x, y)) > 0;
        return n;
    };
    // Label5 covers rows 8 to 32 (its top of 120 units and height of 375 give 8 and 25 pixels),
    // Label4 covers rows 40 to 64, and Label1 rows 224 to 272.
    QCOMPARE(sectorPixels(8, 32), 0);    // Label5
    QCOMPARE(sectorPixels(40, 64), 0);   // Label4
    QCOMPARE(sectorPixels(224, 272), 0); // Label1
    // Rows 33 to 39 lie between Label5 and Label4, so the wheel shows there.
    QVERIFY(sectorPixels(34, 38) > 100); // between Label5 and Label4
    QVERIFY(sectorPixels(66, 222) > 20000);

    click("F1");
    const QImage after = form_->grab().toImage();
    for (int c = 0; c < 6; ++c) {
        auto* button = control<CommandButton>(buttonName(1, c));
        // Graphical buttons carry no caption; their face shows the colour's display value, read
        // here at the button's centre.
        QVERIFY(button->isGraphical());
        QVERIFY(button->text().isEmpty());
        QCOMPARE(after.pixelColor(button->geometry().center()),
                 forms::bgr(otdelka::displayColour(otdelka::kColourOrder[c])));
    }
    // Apron 3's set stands on the plain background, above apron 3.
    click("F3");
    const QImage third = form_->grab().toImage();
    for (int c = 0; c < 6; ++c) {
        const QRect r = control<CommandButton>(buttonName(3, c))->geometry();
        QCOMPARE(third.pixelColor(r.center()), forms::bgr(otdelka::displayColour(otdelka::kColourOrder[c])));
        // The pixel two beyond the top-left corner is peach, so apron 3's set lies off the wheel.
        QCOMPARE(third.pixelColor(r.topLeft() - QPoint(2, 2)), kPeach);
        QVERIFY(r.bottom() < control<Image>("F3")->geometry().top());
    }
    // Apron 1's buttons are gone and the wheel shows there again.
    QCOMPARE(third.pixelColor(control<CommandButton>("KK1")->geometry().center()), sectors[0]);
}

void OtdelkaFormTest::exitRestoresTheNotedSizeThenEnds_data() {
    QTest::addColumn<bool>("closeRequest");
    QTest::newRow("Vixod clicked") << false;
    QTest::newRow("window-manager close") << true;
}

void OtdelkaFormTest::exitRestoresTheNotedSizeThenEnds() {
    QFETCH(bool, closeRequest);
    using Sizes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // Load noted the 1024 x 768 screen and asked for 800 x 600.
    QCOMPARE(form_->displayGuard().SW, 1024.0f);
    QCOMPARE(form_->displayGuard().SH, 768.0f);
    QCOMPARE(fakes_.display.requestedSizes(), (Sizes{{800, 600}}));

    click("F1");
    click("KO1");
    Sizes atEnd;
    // Copies the size requests at the moment End is called, which proves the size was restored
    // before End and not after it.
    fakes_.end.onEnd = [&] { atEnd = fakes_.display.requestedSizes(); };
    // close() takes the window's close path instead of the exit button; both paths must restore
    // the size and end exactly once.
    if (closeRequest) form_->close();
    else click("Vixod");

    QCOMPARE(fakes_.end.calls, 1);
    QCOMPARE(atEnd, (Sizes{{800, 600}, {1024, 768}})); // restored before End
    // No further size request follows End.
    QCOMPARE(fakes_.display.requestedSizes(), atEnd);
}

void OtdelkaFormTest::accessibleNames() {
    QSet<QString> names;
    // Vixod plus 21 pictures and 18 buttons makes 40 controls.
    QStringList controls{"Vixod"};
    for (int apron = 1; apron <= 3; ++apron) {
        for (int t = 0; t <= 6; ++t) controls << pictureName(apron, t);
        for (int c = 0; c < 6; ++c) controls << buttonName(apron, c);
    }
    // One uppercase Cyrillic letter, followed only by lowercase Cyrillic letters, digits and
    // blanks.
    const QRegularExpression russian("^[А-ЯЁ][а-яё0-9 ]*$");
    for (const QString& name : controls) {
        const QString spoken = control<QWidget>(name)->accessibleName();
        QVERIFY2(russian.match(spoken).hasMatch(), qPrintable(name + ": " + spoken));
        names.insert(spoken);
    }
    // Equal sizes mean no two controls share a spoken name.
    QCOMPARE(names.size(), controls.size());
    QCOMPARE(control<QWidget>("Vixod")->accessibleName(), QString("Выход"));
    QCOMPARE(control<QWidget>("F1")->accessibleName(), QString("Фартук 1"));
    QCOMPARE(control<QWidget>("FS3")->accessibleName(), QString("Фартук 3 с синей отделкой"));
    QCOMPARE(control<QWidget>("KK1")->accessibleName(), QString("Красный цвет отделки для фартука 1"));
}

QTEST_MAIN(OtdelkaFormTest)
#include "otdelka_form_test.moc"
