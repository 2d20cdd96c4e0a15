// The apron assembly screen driven as a pupil drives it: clicks go to the window at a point and
// reach whatever control lies in front there, as a real mouse click does.
#include "common/application.h"
#include "common/units.h"
#include "fakes.h"
#include "common/stage.h"
#include "komplekt/komplekt_form.h"
#include "touching.h"

#include <QApplication>
#include <QCloseEvent>
#include <QRandomGenerator>
#include <QTest>

using forms::CommandButton;
using forms::Image;
using forms::Label;
using forms::Shape;

namespace {

// After load, the form and its labels carry this colour, read through forms::bgr. A form that has
// not been loaded keeps its designed peach, QColor(255, 192, 128).
constexpr std::uint32_t kLoadedBackground = 0x00A8C5FF; // RGB(255, 197, 168)

QString name(const char* prefix, int number) { return QLatin1String(prefix) + QString::number(number); }
// Pocket place names join the apron part and the place as single digits: pocketPlace(2, 1) is
// "VK21", place 1 of apron part 2.
QString pocketPlace(int apron, int place) { return QStringLiteral("VK%1%2").arg(apron).arg(place); }

} // namespace

// QtTest makes one instance of this class and runs every private slot on it in turn. Members such
// as fakes_ therefore live across test functions and must be reset in init().
class KomplektFormTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test function, and sets the application up the way the program does
    // before any form is made.
    void initTestCase() { forms::setUpApplication(*qApp); }
    void init();
    // Destroys the form after each test function, so the next init() starts with a new one.
    void cleanup() { form_.reset(); }

    void loadNotesTheSizeSwitchesAndRecolours();
    void startShowsOnlyTheApronParts();
    void pickingFitsBibAndPocketsOntoTheSelectedApron();
    void clickOnFittedPocketSelectsItsApron_data();
    void clickOnFittedPocketSelectsItsApron();
    void clickOnFittedPocketLooksLikeClickOnTheApron();
    void inertClicksChangeNothing();
    void byTapsAlone_data();
    void byTapsAlone();
    void randomClicksAlwaysShowTheAssembly();
    void exitRestoresTheNotedSizeBeforeEnding_data();
    void exitRestoresTheNotedSizeBeforeEnding();
    void geometry_data();
    void geometry();
    void marksTextsAndNames();

private:
    // Looks a control up by object name and type. A missing name, or a control of another type,
    // stops the whole run with qFatal instead of handing a null pointer to the test.
    template <typename T = QWidget> T* control(const QString& objectName) const {
        T* c = form_->findChild<T*>(objectName);
        if (!c) qFatal("no control %s", qPrintable(objectName));
        return c;
    }
    // A left click at the centre of the control, delivered to the window at that point.
    void click(const QString& objectName) { clickAt(control(objectName)->geometry().center()); }
    // The click goes to the window's handle at the form's point mapped into window coordinates, so
    // Qt picks the widget in front at that point, as for a real mouse. The mapping is needed
    // because the form is placed inside a larger window that covers the screen.
    void clickAt(QPoint formPoint) {
        QTest::mouseClick(form_->window()->windowHandle(), Qt::LeftButton, {}, form_->mapTo(form_->window(), formPoint));
    }
    // The items of a row (Fartuk, Grudka, Karman) with a frame, each checked to carry its mark too.
    QStringList framed(const char* row, const char* markPrefix, int count) const;
    // Everything the pupil sees of the assembly, checked against the form's state.
    void expectScreenShowsAssembly() const;

    // Fake services handed to each form. The tests read from them the display sizes requested and
    // how often the end was called.
    fakes::Services fakes_;
    std::unique_ptr<komplekt::KomplektForm> form_;
};

// Clears what the fakes recorded for the previous test and sets a 1280 x 1024 pupil screen. Only
// then does it build, load and show the form, because the load notes that size and switches the
// display. A test that needs a second fresh form calls it again.
void KomplektFormTest::init() {
    fakes_.end.calls = 0;
    fakes_.end.onEnd = nullptr;
    fakes_.display.changeCalls.clear();
    fakes_.display.enumCalls.clear();
    fakes_.screen.width = 1280;
    fakes_.screen.height = 1024;
    form_ = std::make_unique<komplekt::KomplektForm>(fakes_.services());
    form_->load();
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// A frame is borderStyle 1 on the picture, and the mark is a separate Shape. An item with only one
// of the two is listed with a note, so the comparison with the expected names fails and shows
// which item disagrees.
QStringList KomplektFormTest::framed(const char* row, const char* markPrefix, int count) const {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        const bool frame = control<Image>(name(row, i))->borderStyle() == 1;
        const bool mark = control<Shape>(name(markPrefix, i))->isVisible();
        if (frame || mark) names << name(row, i) + (frame == mark ? "" : "(frame and mark differ)");
    }
    return names;
}

// Reads visibility, marks and place pictures from the real controls and compares them with the
// assembly the form holds. The apron prompt lblZDfart must be visible in every state.
void KomplektFormTest::expectScreenShowsAssembly() const {
    const komplekt::ApronAssembly& a = form_->assembly();
    const bool shown = a.choicesShown();
    for (int m = 1; m <= 6; ++m) {
        QCOMPARE(control(name("Grudka", m))->isVisible(), shown);
        QCOMPARE(control(name("Karman", m))->isVisible(), shown);
    }
    QCOMPARE(control("lblZDnagr")->isVisible(), shown);
    QCOMPARE(control("lblZDkarm")->isVisible(), shown);
    QVERIFY(control("lblZDfart")->isVisible());

    auto one = [](const char* row, int number) { return number ? QStringList{name(row, number)} : QStringList{}; };
    QCOMPARE(framed("Fartuk", "TF", 3), one("Fartuk", a.selectedApron()));
    QCOMPARE(framed("Grudka", "Shape", 6), one("Grudka", a.selectedBib()));
    QCOMPARE(framed("Karman", "TK", 6), one("Karman", a.selectedPocket()));

    for (int n = 1; n <= 3; ++n) {
        auto* bibPlace = control<Image>(name("VG", n));
        // A fitted place must show the very picture of the chosen bib, compared as images.
        QCOMPARE(bibPlace->isVisible(), a.fittedBib(n) != 0);
        if (a.fittedBib(n))
            QCOMPARE(bibPlace->picture().toImage(),
                     control<Image>(name("Grudka", a.fittedBib(n)))->picture().toImage());
        for (int k = 1; k <= 2; ++k) {
            auto* place = control<Image>(pocketPlace(n, k));
            QCOMPARE(place->isVisible(), a.fittedPocket(n) != 0);
            if (a.fittedPocket(n))
                QCOMPARE(place->picture().toImage(),
                         control<Image>(name("Karman", a.fittedPocket(n)))->picture().toImage());
        }
    }
}

// init() set the fake screen to 1280 x 1024. Loading notes that size in the display guard and
// requests exactly one switch, to 800 x 600.
void KomplektFormTest::loadNotesTheSizeSwitchesAndRecolours() {
    // The display is switched only once, to 800 x 600, after noting the pupil's size.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> switched = {{800, 600}};
    QCOMPARE(fakes_.display.requestedSizes(), switched);
    QCOMPARE(form_->displayGuard().SW, 1280.0f);
    QCOMPARE(form_->displayGuard().SH, 1024.0f);

    QCOMPARE(form_->backColor(), forms::bgr(kLoadedBackground));
    for (const char* label : {"lblZadan", "lblZDnagr", "lblZDkarm", "lblZDfart", "lblRazrab"})
        QCOMPARE(control<Label>(label)->backColor(), forms::bgr(kLoadedBackground));

    // Before its load a form has its designed peach and has not touched the display.
    fakes::Services untouched;
    // A second form, made on its own fakes and never loaded, shows what load changes: the colours,
    // and the display calls, of which it makes none.
    komplekt::KomplektForm designed(untouched.services());
    QCOMPARE(designed.backColor(), QColor(255, 192, 128));
    QCOMPARE(designed.findChild<Label*>("lblZadan")->backColor(), QColor(255, 192, 128));
    QVERIFY(untouched.display.changeCalls.empty());
}

// Only direct children are listed, so controls inside them do not count. After load, seven are
// visible: the three apron parts, the exit and three labels.
void KomplektFormTest::startShowsOnlyTheApronParts() {
    QStringList visible;
    for (QWidget* w : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) visible << w->objectName();
    visible.sort();
    QCOMPARE(visible, (QStringList{"Fartuk1", "Fartuk2", "Fartuk3", "Vixod", "lblRazrab", "lblZDfart", "lblZadan"}));
    QVERIFY(framed("Fartuk", "TF", 3).isEmpty());
    // The hidden places hold their stored pictures: Grudka1's for the bibs, Karman3's for the pockets.
    const QImage bib = control<Image>("Grudka1")->picture().toImage();
    const QImage pocket = control<Image>("Karman3")->picture().toImage();
    QVERIFY(!bib.isNull() && !pocket.isNull());
    // Every bib place and both pocket places of every apron part hold these stored pictures until
    // a part is fitted there.
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(control<Image>(name("VG", n))->picture().toImage(), bib);
        for (int k = 1; k <= 2; ++k) QCOMPARE(control<Image>(pocketPlace(n, k))->picture().toImage(), pocket);
    }
}

void KomplektFormTest::pickingFitsBibAndPocketsOntoTheSelectedApron() {
    click("Fartuk2");
    expectScreenShowsAssembly();
    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{"Fartuk2"});
    click("Grudka5");
    click("Karman1");
    QCOMPARE(framed("Grudka", "Shape", 6), QStringList{"Grudka5"});
    QCOMPARE(framed("Karman", "TK", 6), QStringList{"Karman1"});
    QVERIFY(control("VG2")->isVisible());
    QVERIFY(control("VK21")->isVisible() && control("VK22")->isVisible());
    QCOMPARE(control<Image>("VG2")->picture().toImage(), control<Image>("Grudka5")->picture().toImage());
    QCOMPARE(control<Image>("VK22")->picture().toImage(), control<Image>("Karman1")->picture().toImage());
    // Only apron part 2 has parts fitted, so the other five places stay hidden.
    for (const char* other : {"VG1", "VG3", "VK11", "VK12", "VK31", "VK32"}) QVERIFY(!control(other)->isVisible());

    // The other two aprons, and each keeps its own parts while another one is selected.
    click("Fartuk1");
    // Selecting apron part 1 clears the bib and pocket marks.
    QVERIFY(framed("Grudka", "Shape", 6).isEmpty());
    QVERIFY(framed("Karman", "TK", 6).isEmpty());
    click("Grudka2");
    click("Karman3");
    click("Fartuk3");
    click("Karman6");
    click("Grudka4");
    click("Karman5"); // replaces pocket 6 on apron part 3
    QCOMPARE(form_->assembly().fittedBib(1), 2);
    QCOMPARE(form_->assembly().fittedPocket(3), 5);
    expectScreenShowsAssembly();
    QCOMPARE(control<Image>("VK32")->picture().toImage(), control<Image>("Karman5")->picture().toImage());
    // Apron part 2 still shows bib 5 after parts 1 and 3 have been assembled.
    QCOMPARE(control<Image>("VG2")->picture().toImage(), control<Image>("Grudka5")->picture().toImage());
    // None of these clicks ends the exercise.
    QCOMPARE(fakes_.end.calls, 0);
}

// Drives the form by taps through the touching helper, with the finger still or sliding before it
// lifts. The exit is tapped either at its centre or at a point measured from its top-left.
void KomplektFormTest::byTapsAlone_data() {
    QTest::addColumn<QPoint>("slide");   // how far the finger moves on each tap before it lifts
    QTest::addColumn<QPoint>("exitAt");  // where the exit is tapped, from its top-left, or its centre
    const QPoint centre = touching::kCentre;
    QTest::newRow("finger still") << QPoint() << centre;
    QTest::newRow("a slight slide") << QPoint(4, -3) << centre;
    // The exit is smaller than a fingertip: a finger that slides off it, or lands just beside it.
    QTest::newRow("exit, slid over its edge") << QPoint(6, 0) << QPoint(21, 12);
    QTest::newRow("exit, just beside it") << QPoint(-2, 2) << QPoint(-4, 12);
}

void KomplektFormTest::byTapsAlone() {
    QFETCH(QPoint, slide);
    QFETCH(QPoint, exitAt);
    touching::TouchScreen screen;
    const auto tap = [&](const QString& objectName) { screen.tap(control(objectName), std::nullopt, slide); };

    tap("Fartuk2");
    tap("Grudka5");
    tap("Karman1");
    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{"Fartuk2"});
    QCOMPARE(framed("Grudka", "Shape", 6), QStringList{"Grudka5"});
    QCOMPARE(framed("Karman", "TK", 6), QStringList{"Karman1"});
    QCOMPARE(form_->assembly().fittedBib(2), 5);
    QCOMPARE(form_->assembly().fittedPocket(2), 1);
    QCOMPARE(control<Image>("VK22")->picture().toImage(), control<Image>("Karman1")->picture().toImage());
    expectScreenShowsAssembly();

    // Another apron, then a tap on the pocket fitted to the first selects that one again.
    tap("Fartuk3");
    tap("Grudka2");
    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{"Fartuk3"});
    // VK21 is place 1 of apron part 2, where pocket 1 was fitted, so tapping it selects apron part
    // 2 again.
    tap("VK21");
    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{"Fartuk2"});
    // Bib 2 was fitted to apron part 3 while part 3 was selected, and it stays after part 2 is
    // selected again.
    QCOMPARE(form_->assembly().fittedBib(3), 2);
    expectScreenShowsAssembly();
    QCOMPARE(fakes_.end.calls, 0);

    // The small exit button: the noted size back, then the end.
    screen.tap(control("Vixod"), touching::pointOrCentre(exitAt), slide);
    // The exit first requests the noted 1280 x 1024 back, and then calls the end once.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {{800, 600}, {1280, 1024}};
    QCOMPARE(fakes_.display.requestedSizes(), sizes);
    QCOMPARE(fakes_.end.calls, 1);
}

// Six rows, one for each pocket place, named by pocketPlace from VK11 to VK32.
void KomplektFormTest::clickOnFittedPocketSelectsItsApron_data() {
    QTest::addColumn<int>("apron");
    QTest::addColumn<int>("place");
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= 2; ++k) QTest::newRow(qPrintable(pocketPlace(n, k))) << n << k;
}

void KomplektFormTest::clickOnFittedPocketSelectsItsApron() {
    QFETCH(int, apron);
    QFETCH(int, place);
    // The next apron part in a cycle: 1 gives 2, 2 gives 3 and 3 gives 1. Both parts then carry
    // pockets, and the clicked place is never on the part selected before the click.
    const int other = apron % 3 + 1;
    click(name("Fartuk", apron));
    click("Karman4");
    click(name("Fartuk", other));
    click("Grudka3");
    click("Karman2");

    // The place lies on its apron part's picture, and the click reaches the place.
    const QString placeName = pocketPlace(apron, place);
    // The place must lie inside its apron part's picture, and childAt must return the place itself
    // at its centre. Only then does the click reach the place rather than the apron part under it.
    QVERIFY(control(name("Fartuk", apron))->geometry().contains(control(placeName)->geometry()));
    QCOMPARE(form_->childAt(control(placeName)->geometry().center()), control(placeName));
    click(placeName);

    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{name("Fartuk", apron)});
    QVERIFY(framed("Grudka", "Shape", 6).isEmpty());
    QVERIFY(framed("Karman", "TK", 6).isEmpty());
    // The click only selects. Pocket 4 stays on the clicked part, and the other part keeps bib 3
    // and pocket 2.
    QCOMPARE(form_->assembly().fittedPocket(apron), 4);
    QCOMPARE(form_->assembly().fittedPocket(other), 2);
    QCOMPARE(form_->assembly().fittedBib(other), 3);
    expectScreenShowsAssembly();
}

void KomplektFormTest::clickOnFittedPocketLooksLikeClickOnTheApron() {
    // The same clicks are made on both forms: apron part 2 gets bib 6 and pocket 4, then apron
    // part 1 is selected and gets bib 1.
    auto history = [this] {
        click("Fartuk2");
        click("Grudka6");
        click("Karman4");
        click("Fartuk1");
        click("Grudka1");
    };
    history();
    click("VK22");
    const QImage viaPocket = form_->grab().toImage();

    // init() replaces the form and clears the fakes, so the second history starts from a freshly
    // loaded state.
    init();
    history();
    // Fartuk2 starts at (288, 424) pixels and its left pocket place at (320, 464), so (293, 429)
    // lies on the part and clear of both places.
    clickAt(control("Fartuk2")->geometry().topLeft() + QPoint(5, 5)); // on the apron part, off its pockets
    QCOMPARE(framed("Fartuk", "TF", 3), QStringList{"Fartuk2"});
    // Both ways must give the same pixels, not just the same selection.
    QCOMPARE(form_->grab().toImage(), viaPocket);
}

// Clicks on things that are not picks must change neither the pixels nor the state, and must not
// end the exercise.
void KomplektFormTest::inertClicksChangeNothing() {
    click("Fartuk3");
    click("Grudka2");
    click("Karman6");
    const QImage before = form_->grab().toImage();
    // A fitted bib, a mark, the prompts, the task text and the bare background.
    for (const char* target : {"VG3", "TF3", "Shape2", "TK6", "lblZadan", "lblZDnagr", "lblZDfart", "lblRazrab"})
        click(target);
    // A point on bare background, clear of every control in the geometry rows.
    clickAt(QPoint(790, 590));
    // The pocket marks end at y 313 ((4560 + 135) / 15) and the fitted bibs begin at y 328 (4920 /
    // 15), so y 318 lies between them.
    clickAt(QPoint(400, 318)); // between the pockets' marks and the fitted bibs
    QCOMPARE(form_->grab().toImage(), before);
    QCOMPARE(form_->assembly().selectedApron(), 3);
    QCOMPARE(form_->assembly().selectedBib(), 2);
    QCOMPARE(form_->assembly().selectedPocket(), 6);
    QCOMPARE(fakes_.end.calls, 0);
}

// A fixed seed keeps the 300 clicks the same on every run. The targets are gathered again before
// each click, because bibs and pockets become visible only after an apron part is picked, and a
// pocket place only once a pocket is fitted there.
void KomplektFormTest::randomClicksAlwaysShowTheAssembly() {
    QRandomGenerator random(977);
    for (int i = 0; i < 300; ++i) {
        // Whatever the pupil could click now: an apron part, a bib, a pocket or a fitted pocket.
        QStringList targets = {"Fartuk1", "Fartuk2", "Fartuk3"};
        for (QWidget* w : form_->findChildren<QWidget*>(QRegularExpression("^(Grudka|Karman|VK)\\d+$")))
            if (w->isVisible()) targets << w->objectName();
        // bounded draws an index below the list size, so every visible target is equally likely.
        const QString target = targets.at(int(random.bounded(qsizetype(targets.size()))));
        click(target);
        expectScreenShowsAssembly();
        // Stops at the first click whose screen disagrees and names that click, instead of piling
        // up failures.
        if (QTest::currentTestFailed()) {
            qWarning("after click %d on %s", i, qPrintable(target));
            return;
        }
    }
    // Holds for this seed: every apron part ends with a bib and a pocket.
    for (int n = 1; n <= 3; ++n) QVERIFY(form_->assembly().fittedBib(n) && form_->assembly().fittedPocket(n));
}

// Four ways to leave: clicking the button, pressing Space on it, closing the window, and sending a
// close event straight to the form.
void KomplektFormTest::exitRestoresTheNotedSizeBeforeEnding_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button clicked") << "click";
    QTest::newRow("exit button pressed with Space") << "space";
    QTest::newRow("window manager close") << "close";
    QTest::newRow("close event sent") << "event";
}

void KomplektFormTest::exitRestoresTheNotedSizeBeforeEnding() {
    QFETCH(QString, way);
    // onEnd records how many display changes had been requested when the end is called. A count of
    // 2 means the size was restored before the end, not after it.
    std::size_t changesWhenEnded = 0;
    fakes_.end.onEnd = [&] { changesWhenEnded = fakes_.display.changeCalls.size(); };
    // Assemble something first: the exit does not depend on the state.
    click("Fartuk1");
    click("Grudka1");

    auto* vixod = control<CommandButton>("Vixod");
    if (way == "click") {
        click("Vixod");
    } else if (way == "space") {
        // The Space way needs Vixod to be the focus widget, as it would be for a pupil pressing
        // the key.
        QCOMPARE(QApplication::focusWidget(), vixod);
        QTest::keyClick(vixod, Qt::Key_Space);
    } else if (way == "close") {
        form_->close();
    } else {
        QCloseEvent event;
        QCoreApplication::sendEvent(form_.get(), &event);
    }

    const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {{800, 600}, {1280, 1024}};
    QCOMPARE(fakes_.display.requestedSizes(), sizes);
    QCOMPARE(fakes_.end.calls, 1);
    QCOMPARE(changesWhenEnded, std::size_t(2));
}

// Positions and sizes are given in twips, 15 to a pixel.
void KomplektFormTest::geometry_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    auto row = [](const QString& n, int left, int top, int width, int height) {
        QTest::newRow(qPrintable(n)) << n << QRect(left, top, width, height);
    };
    // Example: Vixod at (11400, 120) with a side of 375 twips becomes (760, 8) with a side of 25
    // pixels.
    row("Vixod", 11400, 120, 375, 375);
    row("lblRazrab", 120, 120, 6735, 255);
    row("lblZadan", 2280, 600, 7215, 615);
    row("lblZDnagr", 2280, 1320, 7215, 255);
    row("lblZDkarm", 2280, 3360, 7215, 255);
    row("lblZDfart", 3480, 8640, 5055, 255);
    // Left edges of the six items of each row, in twips. Each row steps by a fixed amount: 1680
    // for the bibs and their marks, 1320 for the pockets and theirs.
    const int grudka[] = {1200, 2880, 4560, 6240, 7920, 9600};
    const int shape[] = {1680, 3360, 5040, 6720, 8400, 10080};
    const int karman[] = {2280, 3600, 4920, 6240, 7560, 8880};
    const int tk[] = {2520, 3840, 5160, 6480, 7800, 9120};
    for (int m = 1; m <= 6; ++m) {
        row(name("Grudka", m), grudka[m - 1], 1680, 1050, 1200);
        row(name("Shape", m), shape[m - 1], 3000, 150, 150);
        row(name("Karman", m), karman[m - 1], 3720, 645, 750);
        row(name("TK", m), tk[m - 1], 4560, 135, 135);
    }
    const int fartuk[] = {240, 4320, 8400};
    const int tf[] = {1800, 5880, 9960};
    const int vg[] = {1305, 5280, 9360};
    // Left edges of place 1 and place 2 on each apron part, both inside that part. For part 1, 720
    // and 2280 fall within the part's span of 240 to 3495.
    const int vk[][2] = {{720, 2280}, {4800, 6480}, {8880, 10440}};
    for (int n = 1; n <= 3; ++n) {
        row(name("Fartuk", n), fartuk[n - 1], 6360, 3255, 1965);
        row(name("TF", n), tf[n - 1], 8400, 195, 195);
        row(name("VG", n), vg[n - 1], 4920, 1245, 1425);
        for (int k = 1; k <= 2; ++k) row(pocketPlace(n, k), vk[n - 1][k - 1], 6960, 705, 825);
    }
}

// Integer division by 15 turns twips into pixels, and each row checks both position and size
// exactly.
void KomplektFormTest::geometry() {
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    QCOMPARE(this->control(control)->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15,
                                                       twips.height() / 15));
}

void KomplektFormTest::marksTextsAndNames() {
    QCOMPARE(form_->objectName(), QString("Zadanie"));
    QCOMPARE(form_->windowTitle(), QString("Form1"));
    // The scene, centred on the screen; the stage around it covers the screen in the form's colour.
    QCOMPARE(form_->geometry(), forms::Stage::instance().sceneRect());
    QCOMPARE(form_->window()->geometry(), QGuiApplication::primaryScreen()->geometry());

    // Every mark is a small red disc with a thin black border.
    const QList<Shape*> marks = form_->findChildren<Shape*>();
    // 15 marks: three TF on the apron parts, six Shape on the bibs and six TK on the pockets.
    QCOMPARE(marks.size(), 15);
    for (Shape* mark : marks) {
        QCOMPARE(mark->kind(), Shape::Circle);
        QCOMPARE(mark->fillColor(), std::optional<QColor>(QColor(255, 0, 0)));
        QCOMPARE(mark->borderWidth(), 1);
        QCOMPARE(mark->borderColor(), QColor(Qt::black));
    }

    auto* vixod = control<CommandButton>("Vixod");
    QCOMPARE(vixod->text(), QString(QChar(0x0425)));
    QCOMPARE(vixod->font(), forms::font(forms::Face::ArialNarrow, 8.25));
    struct Text {
        const char* label;
        QString text;
        QFont font;
        Qt::Alignment align;
    };
    const Text texts[] = {
        {"lblRazrab", "Разработчик: учитель технологии Примерова", forms::font(forms::Face::Arial, 9.75, true),
         Qt::AlignLeft},
        {"lblZadan",
         "Подберите к нижней части фартука нагрудник и карманы подходящие по форме, отделке и рисунку ткани",
         forms::font(forms::Face::Arial, 12), Qt::AlignHCenter},
        {"lblZDnagr", "Выберите нагрудник", forms::font(forms::Face::Arial, 9.75), Qt::AlignHCenter},
        {"lblZDkarm", "Выберите карман", forms::font(forms::Face::Arial, 9.75), Qt::AlignHCenter},
        {"lblZDfart", "Выберите фартук", forms::font(forms::Face::Arial, 9.75), Qt::AlignHCenter},
    };
    for (const Text& t : texts) {
        auto* label = control<Label>(t.label);
        QCOMPARE(label->text(), t.text);
        QCOMPARE(label->font(), t.font);
        // Only the horizontal part of the alignment is compared; the vertical part is not checked.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, t.align);
        QCOMPARE(label->foreColor(), QColor(Qt::black));
    }
    // The task text wraps within its box: every line fits its width and all lines its height.
    auto* task = control<Label>("lblZadan");
    QVERIFY(task->wordWrap());
    // heightForWidth gives the height the wrapped text needs at the label's width, and that must
    // not exceed the label's height.
    QVERIFY(task->heightForWidth(task->width()) <= task->height());

    // What a screen reader says for everything the pupil can click.
    const std::pair<const char*, const char*> names[] = {
        {"Vixod", "Выход"},         {"Fartuk1", "Фартук 1"},   {"Fartuk3", "Фартук 3"},
        {"Grudka1", "Нагрудник 1"}, {"Grudka6", "Нагрудник 6"}, {"Karman1", "Карман 1"},
        {"Karman6", "Карман 6"},    {"VK11", "Карман на фартуке 1, слева"},
        {"VK22", "Карман на фартуке 2, справа"}};
    // Spot checks of the accessible names of the clickable controls, including two pocket places.
    for (const auto& [control, accessible] : names)
        QCOMPARE(this->control(control)->accessibleName(), QString::fromUtf8(accessible));
}

// QTEST_MAIN supplies main, which creates the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(KomplektFormTest)
#include "komplekt_form_test.moc"
