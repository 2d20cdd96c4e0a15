// The silhouette screen driven as a pupil drives it: real clicks and keys on the real controls.
#include "common/application.h"
#include "common/units.h"
#include "fakes.h"
#include "picture_format.h"
#include "touching.h"
#include "zadanie/zadanie_form.h"

#include <QApplication>
#include <QDirIterator>
#include <QSet>
#include <QTest>

using forms::CommandButton;
using forms::Image;
using forms::Label;
using forms::Line;
using forms::Shape;

namespace {

// Drives the silhouette form through QtTest by clicking, tapping and typing on its real controls,
// which the tests find by object name. Each test function gets a freshly shown form from init, and
// cleanup drops it. Clicking a model picture frames it; a figure button then shows that figure's
// overlay on the framed slot and fills the verdict label under the picture. Overlays are named
// Fig, then the figure number, then an optional line number, then the slot number, with figures
// counted in kKinds order and slots in kModels order. The fakes_ services count exit requests and
// display calls, which tests read after acting.
const QStringList kModels = {"ModKvadr", "ModPryamoug", "ModTreug1", "ModTreug2", "ModOval", "ModKrug"};
// Suffixes shared by the Kn buttons, Mod pictures and Otv labels. A kind's 1-based position here
// is its figure number in overlay names, so Krug is 6 and Fig61 is Krug drawn on slot 1.
const QStringList kKinds = {"Kvadr", "Pryamoug", "Treug1", "Treug2", "Oval", "Krug"};

// The ten overlay controls of a slot (slot numbers: Kvadr 1 ... Krug 6).
QStringList overlaysOfSlot(int slot) {
    // For slot 3 this yields Fig13, Fig23, Fig53, Fig63, then Fig313, Fig323, Fig333, Fig413,
    // Fig423, Fig433. Figures 3 and 4 are drawn as three lines each; the others are one shape.
    // That makes ten controls per slot and sixty in all.
    QStringList names;
    for (int figure : {1, 2, 5, 6}) names << QStringLiteral("Fig%1%2").arg(figure).arg(slot);
    for (int figure : {3, 4})
        for (int line = 1; line <= 3; ++line) names << QStringLiteral("Fig%1%2%3").arg(figure).arg(line).arg(slot);
    return names;
}

} // namespace

// QtTest runs every private slot on this one instance, so members such as fakes_ outlive single
// tests. The init and cleanup slots rebuild or reset what each test relies on.
class ZadanieFormTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so application-wide settings are in place for every form
    // built later.
    void initTestCase() { forms::setUpApplication(*qApp); }
    void init();
    // Destroying the form means no frame, overlay or verdict from one test leaks into the next
    // init.
    void cleanup() { form_.reset(); }

    void startsWithNothingChosen();
    void modelClickMovesTheSingleFrame();
    void figureIsDrawnOverThePhotographWithItsVerdict_data();
    void figureIsDrawnOverThePhotographWithItsVerdict();
    void firstFigureIsFinal();
    void clickOnDrawnFigureReachesTheModelBeneath();
    void byTapsAlone_data();
    void byTapsAlone();
    void clicksElsewhereChangeNothing();
    void tabOrderAndKeyboardExit();
    void exitByMouseAndByCloseRequest();
    void geometry_data();
    void geometry();
    void overlayGeometry();
    void layoutKeepsItsTwipsOnTheScene();
    void photographsAreShrunkToTheirPictures();
    void assets();

private:
    // A missing name stops the whole run through qFatal rather than returning null, so callers
    // dereference the result without checks.
    template <typename T> T* control(const QString& name) {
        T* c = form_->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    void clickModel(const QString& name) { QTest::mouseClick(control<Image>(name), Qt::LeftButton); }
    void pressFigure(const QString& kind) { QTest::mouseClick(control<CommandButton>("Kn" + kind), Qt::LeftButton); }
    // The ^Fig pattern matches all sixty overlay controls. Sorting lets expected lists be written
    // in name order, e.g. {"Fig15", "Fig16"}. isVisible holds only because init has shown the
    // form.
    QStringList visibleOverlays() const {
        QStringList names;
        for (QWidget* w : form_->findChildren<QWidget*>(QRegularExpression("^Fig")))
            if (w->isVisible()) names << w->objectName();
        names.sort();
        return names;
    }
    // Border style 1 is what counts as the frame here. The result follows kModels order, so a
    // one-element list proves exactly one model is framed.
    QStringList framedModels() {
        QStringList names;
        for (const QString& m : kModels)
            if (control<Image>(m)->borderStyle() == 1) names << m;
        return names;
    }

    // Lives as long as the test object. Counters that must start from zero are cleared in init.
    fakes::Services fakes_;
    std::unique_ptr<zadanie::ZadanieForm> form_;
};

void ZadanieFormTest::init() {
    // fakes_ is shared across tests, so without this reset the exit counts asserted later would
    // include calls from earlier tests.
    fakes_.end.calls = 0;
    form_ = std::make_unique<zadanie::ZadanieForm>(fakes_.services());
    form_->showForm();
    // Waiting for activation lets key events and focus checks work; tabOrderAndKeyboardExit
    // expects Vixod to already hold focus here.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ZadanieFormTest::startsWithNothingChosen() {
    QVERIFY(framedModels().isEmpty());
    QVERIFY(visibleOverlays().isEmpty());
    // Four shapes and six lines for each of the six slots.
    QCOMPARE(form_->findChildren<QWidget*>(QRegularExpression("^Fig")).size(), 60);
    // Every verdict label starts empty, before any figure is chosen.
    for (const QString& kind : kKinds) QCOMPARE(control<Label>("Otv" + kind)->text(), QString());
    // The figure buttons show their pictures and no text.
    for (const QString& kind : kKinds) {
        auto* button = control<CommandButton>("Kn" + kind);
        QVERIFY(button->isGraphical());
        QVERIFY(!button->picture().isNull());
        QVERIFY(button->text().isEmpty());
        // The buttons carry no text, so this check ensures each still has a name for assistive
        // tools.
        QVERIFY(!button->accessibleName().isEmpty());
        QVERIFY(!control<Image>("Mod" + kind)->accessibleName().isEmpty());
    }
    QCOMPARE(control<Label>("NadpZadanie")->text(),
             QString("Выберите модель и подберите к ней силуэт в виде геометрической фигуры "));
    QCOMPARE(form_->backColor(), QColor(255, 192, 128));
    // The program's one window carries the caption of the form it starts with.
    QCOMPARE(form_->window()->windowTitle(), QString("Zadanie"));
}

// A click on another model moves the frame. A click on the already framed one keeps it rather than
// toggling it off.
void ZadanieFormTest::modelClickMovesTheSingleFrame() {
    clickModel("ModOval");
    QCOMPARE(framedModels(), QStringList{"ModOval"});
    clickModel("ModKvadr");
    QCOMPARE(framedModels(), QStringList{"ModKvadr"});
    clickModel("ModKvadr");
    QCOMPARE(framedModels(), QStringList{"ModKvadr"});
    // A figure button with the frame on ModKvadr acts there only.
    pressFigure("Krug");
    // Krug is figure 6 and ModKvadr is slot 1, hence Fig61.
    QCOMPARE(visibleOverlays(), QStringList{"Fig61"});
}

void ZadanieFormTest::figureIsDrawnOverThePhotographWithItsVerdict_data() {
    // Each row pairs the verdict text with its colour: green (0,128,0) where the figure is the
    // model's own kind, red (192,0,0) otherwise. The expected overlay lists are in sorted name
    // order to match visibleOverlays.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("circle on the ball costume") << "Krug" << "Krug" << QStringList{"Fig66"} << "Правильно"
                                                << QColor(0, 128, 0);
    QTest::newRow("square on the ball costume") << "Krug" << "Kvadr" << QStringList{"Fig16"} << "Неправильно"
                                                << QColor(192, 0, 0);
    QTest::newRow("apex-down triangle on the swing coat")
        << "Treug1" << "Treug2" << QStringList{"Fig413", "Fig423", "Fig433"} << "Неправильно" << QColor(192, 0, 0);
    QTest::newRow("apex-up triangle on the swing coat")
        << "Treug1" << "Treug1" << QStringList{"Fig313", "Fig323", "Fig333"} << "Правильно" << QColor(0, 128, 0);
    QTest::newRow("rectangle on the shirt dress") << "Pryamoug" << "Pryamoug" << QStringList{"Fig22"}
                                                  << "Правильно" << QColor(0, 128, 0);
}

void ZadanieFormTest::figureIsDrawnOverThePhotographWithItsVerdict() {
    QFETCH(QString, model);
    QFETCH(QString, figure);
    QFETCH(QStringList, shown);
    QFETCH(QString, verdict);
    QFETCH(QColor, colour);

    auto* picture = control<Image>("Mod" + model);
    clickModel("Mod" + model);
    // The grab is taken after the click, so the frame appears in both images and only pixels the
    // overlay changes differ.
    const QImage photographBefore = form_->grab(picture->geometry()).toImage(); // framed, no figure
    pressFigure(figure);

    QCOMPARE(visibleOverlays(), shown);
    auto* label = control<Label>("Otv" + model);
    QCOMPARE(label->text(), verdict);
    QCOMPARE(label->foreColor(), colour);
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Drawn in front of the photograph and inside it; the photograph shows through the interior.
    QRect figureArea;
    for (const QString& name : shown) {
        QWidget* overlay = control<QWidget>(name);
        // Containment also guarantees that the local coordinates computed below index inside both
        // grabs.
        QVERIFY(picture->geometry().contains(overlay->geometry()));
        figureArea |= overlay->geometry();
    }
    const QImage after = form_->grab(picture->geometry()).toImage();
    // Shifts the overlay union into grab coordinates, because each grab starts at the picture's
    // top-left.
    const QRect local = figureArea.translated(-picture->pos());
    int blackOnOutline = 0;
    // Counts pixels that turned black inside the overlays' union. A threshold above 40 demands a
    // drawn outline rather than a stray pixel that happened to match.
    for (int x = local.left(); x <= local.right(); ++x)
        for (int y = local.top(); y <= local.bottom(); ++y)
            if (after.pixelColor(x, y) == Qt::black && photographBefore.pixelColor(x, y) != Qt::black) ++blackOnOutline;
    QVERIFY2(blackOnOutline > 40, qPrintable(QString::number(blackOnOutline)));
    const QPoint centre = local.center();
    // An unchanged centre pixel shows the figure is not filled, so the photograph is still seen
    // through its interior.
    QCOMPARE(after.pixelColor(centre), photographBefore.pixelColor(centre));
}

void ZadanieFormTest::firstFigureIsFinal() {
    // Once a model has a figure, further presses on it are ignored: Krug after Kvadr leaves Fig16
    // and the wrong verdict standing.
    clickModel("ModKrug");
    pressFigure("Kvadr");
    pressFigure("Krug");
    QCOMPARE(visibleOverlays(), QStringList{"Fig16"});
    QCOMPARE(control<Label>("OtvKrug")->text(), QString("Неправильно"));

    // The same figure on another model, and the first one stays.
    clickModel("ModOval");
    // Kvadr on the Oval slot (5) adds Fig15 beside the earlier Fig16. The Krug slot's verdict is
    // left as it was.
    pressFigure("Kvadr");
    QCOMPARE(visibleOverlays(), (QStringList{"Fig15", "Fig16"}));
    QCOMPARE(control<Label>("OtvOval")->text(), QString("Неправильно"));
    QCOMPARE(control<Label>("OtvKrug")->text(), QString("Неправильно"));
}

void ZadanieFormTest::clickOnDrawnFigureReachesTheModelBeneath() {
    // The frame is moved away to ModKvadr first, so the final check proves the click landed on
    // ModKrug.
    clickModel("ModKrug");
    pressFigure("Krug");
    clickModel("ModKvadr");
    const QPoint onCircle = control<Shape>("Fig66")->geometry().center();
    // childAt returns the picture, not Fig66, so the overlay does not take the mouse at that
    // point.
    QWidget* hit = form_->childAt(onCircle);
    QCOMPARE(hit, control<QWidget>("ModKrug"));
    // The point is mapped from form coordinates into ModKrug's own coordinates for the click.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form_.get(), onCircle));
    QCOMPARE(framedModels(), QStringList{"ModKrug"});
}

void ZadanieFormTest::byTapsAlone_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QPoint>("slide");   // how far the finger moves on each tap before it lifts
    QTest::addColumn<QPoint>("exitAt");  // where the exit is tapped, from its top-left, or its centre
    const QPoint centre = touching::kCentre;
    QTest::newRow("circle on the ball costume, finger still")
        << "Krug" << "Krug" << QStringList{"Fig66"} << "Правильно" << QPoint() << centre;
    QTest::newRow("square on the ball costume, a slight slide")
        << "Krug" << "Kvadr" << QStringList{"Fig16"} << "Неправильно" << QPoint(4, -3) << centre;
    // The exit is lower than a fingertip: a tap just below it, on the form, is its own.
    QTest::newRow("apex-up triangle on the swing coat, exit tapped just below it")
        << "Treug1" << "Treug1" << QStringList{"Fig313", "Fig323", "Fig333"} << "Правильно" << QPoint(-3, 2)
        << QPoint(40, 27);
}

void ZadanieFormTest::byTapsAlone() {
    QFETCH(QString, model);
    QFETCH(QString, figure);
    QFETCH(QStringList, shown);
    QFETCH(QString, verdict);
    QFETCH(QPoint, slide);
    QFETCH(QPoint, exitAt);
    touching::TouchScreen screen;

    screen.tap(control<Image>("Mod" + model), std::nullopt, slide);
    QCOMPARE(framedModels(), QStringList{"Mod" + model});
    screen.tap(control<CommandButton>("Kn" + figure), std::nullopt, slide);
    QCOMPARE(visibleOverlays(), shown);
    QCOMPARE(control<Label>("Otv" + model)->text(), verdict);

    // A tap on the figure drawn over the photograph reaches the photograph, as a click does.
    screen.tap(control<Image>("ModKvadr"), std::nullopt, slide);
    QCOMPARE(framedModels(), QStringList{"ModKvadr"});
    const QRect drawn = control<QWidget>(shown.first())->geometry();
    // The tap is aimed at the form at the drawn figure's centre, in form coordinates. It must
    // still frame the model underneath.
    screen.tap(form_.get(), drawn.center(), slide);
    QCOMPARE(framedModels(), QStringList{"Mod" + model});
    // None of the taps so far may have requested an exit.
    QCOMPARE(fakes_.end.calls, 0);

    // kCentre in the data selects the button's centre; any other point is taken from the button's
    // top-left.
    screen.tap(control<CommandButton>("Vixod"), touching::pointOrCentre(exitAt), slide);
    QCOMPARE(fakes_.end.calls, 1);
}

void ZadanieFormTest::clicksElsewhereChangeNothing() {
    // With a figure drawn, clicks on five labels and on the bare form must leave the frame, the
    // overlays and the exit count as they were.
    clickModel("ModOval");
    pressFigure("Oval");
    const QStringList overlays = visibleOverlays();
    for (const char* name : {"NadpZadanie", "NadpGeomFig", "NadpMod", "OtvOval", "OtvKrug"})
        QTest::mouseClick(control<QWidget>(name), Qt::LeftButton);
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(790, 590));
    QCOMPARE(framedModels(), QStringList{"ModOval"});
    QCOMPARE(visibleOverlays(), overlays);
    QCOMPARE(fakes_.end.calls, 0);
}

void ZadanieFormTest::tabOrderAndKeyboardExit() {
    auto* vixod = control<CommandButton>("Vixod");
    // Focus starts on Vixod. The tab chain holds only the six figure buttons in kKinds order and
    // Vixod, then wraps; pictures and labels are not in it.
    QCOMPARE(QApplication::focusWidget(), vixod);
    const QStringList order = {"KnKvadr", "KnPryamoug", "KnTreug1", "KnTreug2", "KnOval", "KnKrug", "Vixod"};
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // Shift+Backtab from Vixod steps back to the last figure button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("KnKrug"));
    // Keys that are no button's do nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(fakes_.end.calls, 0);
    // Tab wraps from KnKrug to Vixod before the exit keys are tried.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), vixod);

    // Return and Space each request an exit, and the count climbs 1, then 2. Nothing limits exit
    // to a single call.
    QTest::keyClick(vixod, Qt::Key_Return);
    QCOMPARE(fakes_.end.calls, 1);
    QTest::keyClick(vixod, Qt::Key_Space);
    QCOMPARE(fakes_.end.calls, 2);
    // Zadanie never touches the display.
    QVERIFY(fakes_.display.enumCalls.empty());
    QVERIFY(fakes_.display.changeCalls.empty());
}

void ZadanieFormTest::exitByMouseAndByCloseRequest() {
    auto* vixod = control<CommandButton>("Vixod");
    QCOMPARE(vixod->text(), QString("Закончить"));
    QVERIFY(vixod->font().bold());
    // A mouse click and a close request each call the exit service, so two actions give a count of
    // 2.
    QTest::mouseClick(vixod, Qt::LeftButton);
    QCOMPARE(fakes_.end.calls, 1);
    form_->close();
    QCOMPARE(fakes_.end.calls, 2);
    QVERIFY(fakes_.display.changeCalls.empty());
}

void ZadanieFormTest::geometry_data() {
    // Expected rectangles in twips, converted below through twipsRect before comparing with pixel
    // geometry.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("NadpZadanie") << "NadpZadanie" << QRect(240, 360, 11775, 975);
    QTest::newRow("NadpGeomFig") << "NadpGeomFig" << QRect(4200, 1920, 3615, 375);
    QTest::newRow("NadpMod") << "NadpMod" << QRect(4200, 4560, 3615, 375);
    QTest::newRow("Vixod") << "Vixod" << QRect(10680, 8520, 1215, 375);
    for (int i = 0; i < 6; ++i) {
        const QString kind = kKinds[i];
        // Figure buttons step 1320 twips in kKinds order from x 2040, so KnKrug (i = 5) starts at
        // 8640.
        QTest::newRow(qPrintable("Kn" + kind)) << "Kn" + kind << QRect(2040 + 1320 * i, 2400, 1215, 1095);
    }
    const QStringList leftToRight = {"Treug1", "Kvadr", "Krug", "Treug2", "Oval", "Pryamoug"};
    for (int i = 0; i < 6; ++i) {
        const QString kind = leftToRight[i];
        // Pictures and labels use their own left-to-right order, stepping 1920 from 240, so
        // ModPryamoug (i = 5) is at 9840. Each Otv label shares its picture's x and width and
        // starts at 7560, 105 twips below the picture's bottom at 5040 + 2415 = 7455.
        QTest::newRow(qPrintable("Mod" + kind)) << "Mod" + kind << QRect(240 + 1920 * i, 5040, 1815, 2415);
        QTest::newRow(qPrintable("Otv" + kind)) << "Otv" + kind << QRect(240 + 1920 * i, 7560, 1815, 255);
    }
}

void ZadanieFormTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    // Pixel geometry is compared with the same conversion the layout uses, so its rounding cannot
    // make the test fail on its own.
    QCOMPARE(control<QWidget>(name)->geometry(), forms::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void ZadanieFormTest::overlayGeometry() {
    // Boxes of the shapes and the triangle lines of two slots, straight from the layout table.
    QCOMPARE(control<Shape>("Fig13")->geometry(), forms::twipsRect(600, 5760, 1095, 1095));
    QCOMPARE(control<Shape>("Fig23")->geometry(), forms::twipsRect(840, 5640, 735, 1215));
    QCOMPARE(control<Shape>("Fig53")->geometry(), forms::twipsRect(960, 5760, 615, 1095));
    // Fig61's box is 975 by 855 twips, yet its figureRect is a 57-pixel square. The circle fits
    // the shorter side.
    QCOMPARE(control<Shape>("Fig61")->geometry(), forms::twipsRect(2520, 6000, 975, 855));
    QCOMPARE(control<Shape>("Fig61")->figureRect().size(), QSize(57, 57)); // the circle: 855 twips across
    QCOMPARE(control<Shape>("Fig26")->geometry(), forms::twipsRect(4680, 5640, 735, 1215));
    QCOMPARE(control<Shape>("Fig52")->geometry(), forms::twipsRect(10440, 5520, 615, 1095));
    // Slot 3's apex-up triangle: base from (840,6960) to (1560,6960) and apex at (1200,5520).
    QCOMPARE(control<Line>("Fig313")->p1(), forms::twipsPoint(840, 6960));
    QCOMPARE(control<Line>("Fig313")->p2(), forms::twipsPoint(1560, 6960));
    QCOMPARE(control<Line>("Fig323")->p1(), forms::twipsPoint(1200, 5520));
    QCOMPARE(control<Line>("Fig323")->p2(), forms::twipsPoint(840, 6960));
    QCOMPARE(control<Line>("Fig333")->p2(), forms::twipsPoint(1560, 6960));
    // Slot 6's apex-down triangle: top corners at x 4560 and 5280 on y 5520, apex at (4920,6960).
    QCOMPARE(control<Line>("Fig426")->p1(), forms::twipsPoint(4560, 5520));
    QCOMPARE(control<Line>("Fig426")->p2(), forms::twipsPoint(4920, 6960));
    QCOMPARE(control<Line>("Fig436")->p1(), forms::twipsPoint(5280, 5520));
    // Every overlay: outline 2 pixels, black, lying inside its model picture.
    const QStringList slotModels = {"ModKvadr", "ModPryamoug", "ModTreug1", "ModTreug2", "ModOval", "ModKrug"};
    for (int slot = 1; slot <= 6; ++slot) {
        const QRect picture = control<Image>(slotModels[slot - 1])->geometry();
        for (const QString& name : overlaysOfSlot(slot)) {
            // Line names give null here and fall to the else branch. Lines are checked for width
            // and endpoints only, not colour.
            if (auto* shape = form_->findChild<Shape*>(name)) {
                QCOMPARE(shape->borderWidth(), 2);
                QCOMPARE(shape->borderColor(), QColor(Qt::black));
                QVERIFY2(picture.contains(shape->figureRect()), qPrintable(name));
            } else {
                auto* line = control<Line>(name);
                QCOMPARE(line->borderWidth(), 2);
                QVERIFY2(picture.contains(line->p1()) && picture.contains(line->p2()), qPrintable(name));
            }
        }
    }
}

void ZadanieFormTest::layoutKeepsItsTwipsOnTheScene() {
    // The form covers the scene wherever it lies; the controls keep their twips within it.
    const QRect scene(400, 300, 800, 600);
    // The form takes whatever scene rectangle it is given, while ModPryamoug keeps the same
    // form-relative twips as in geometry_data.
    QCOMPARE(form_->placedGeometry(scene), scene);
    QCOMPARE(control<QWidget>("ModPryamoug")->geometry(), forms::twipsRect(9840, 5040, 1815, 2415));
}

// Each photograph is held at the pixels it covers, each pixel the average of the part of the full
// picture it shows: close to a smooth scaling of the full picture.
void ZadanieFormTest::photographsAreShrunkToTheirPictures() {
    for (const QString& kind : kKinds) {
        auto* image = control<Image>("Mod" + kind);
        const QPixmap& shown = image->picture();
        // Comparing the device-independent size with the widget size shows the pixmap is held at
        // the size it is shown.
        QCOMPARE(shown.deviceIndependentSize().toSize(), image->size());
        const QString file = "Mod" + kind + (kind == "Pryamoug" ? ".jpg" : ".bmp");
        const QImage full(":/assets/zadanie/" + file);
        const QImage reference =
            full.convertToFormat(QImage::Format_RGB32).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage actual = shown.toImage().convertToFormat(QImage::Format_RGB32);
        qint64 difference = 0;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y), r = reference.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(r)) + qAbs(qGreen(a) - qGreen(r)) + qAbs(qBlue(a) - qBlue(r));
            }
        }
        // Sum of absolute channel differences divided by three per pixel. It must average under 6
        // of 255 levels; qint64 keeps the sum from overflowing.
        const double perChannel = double(difference) / (3.0 * actual.width() * actual.height());
        QVERIFY2(perChannel < 6.0, qPrintable(file + QStringLiteral(": %1 levels apart on average").arg(perChannel)));
    }
}

void ZadanieFormTest::assets() {
    struct Expected {
        QString file;
        QSize size;
    };
    QList<Expected> expected;
    // Six button pictures of 85 by 84 pixels, then six photographs of 412 by 553.
    for (const QString& kind : kKinds) expected.append({"Kn" + kind + ".bmp", QSize(85, 84)});
    for (const QString& kind : kKinds)
        expected.append({"Mod" + kind + (kind == "Pryamoug" ? ".jpg" : ".bmp"), QSize(412, 553)});

    QSet<QByteArray> distinct;
    for (const Expected& e : expected) {
        const QString path = ":/assets/zadanie/" + e.file;
        // Format checks below read the file's own bytes, not a decoded image.
        const QByteArray data = picture_format::readAll(path);
        QVERIFY2(!data.isEmpty(), qPrintable(path));
        QImage image;
        QVERIFY(image.loadFromData(data));
        QCOMPARE(image.size(), e.size);
        if (e.file.endsWith(".jpg")) {
            QVERIFY2(picture_format::isBaselineJpeg(data), qPrintable(e.file));
        } else {
            const auto header = picture_format::bmpHeader(data);
            // 24 bits per pixel and compression 0, the uncompressed BMP layout.
            QCOMPARE(header.bitCount, 24);
            QCOMPARE(header.compression, 0);
        }
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        // Raw RGB32 pixel bytes serve as the key, so twelve distinct entries mean no two of the
        // twelve pictures are pixel-identical.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes()));
        if (e.file.startsWith("Kn")) {
            // The button pictures are black on white, two colours only.
            QSet<QRgb> colours;
            for (int y = 0; y < rgb.height(); ++y)
                for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y) & 0xFFFFFF);
            QCOMPARE(colours, (QSet<QRgb>{0x000000, 0xFFFFFF}));
        }
    }
    QCOMPARE(distinct.size(), 12);
    // The apex-down triangle is the apex-up one mirrored top to bottom.
    const QImage up(":/assets/zadanie/KnTreug1.bmp");
    const QImage down(":/assets/zadanie/KnTreug2.bmp");
    // mirrored(false, true) flips top to bottom.
    QCOMPARE(down.convertToFormat(QImage::Format_RGB32), up.mirrored(false, true).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(ZadanieFormTest)
#include "zadanie_form_test.moc"
