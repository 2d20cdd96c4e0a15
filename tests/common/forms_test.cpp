// The forms adapter: conversions, fonts, and the controls' behaviour under real events.
#include "common/application.h"
#include "common/controls.h"
#include "common/cp1251.h"
#include "common/fonts.h"
#include "common/picture.h"
#include "common/qt_translations.h"
#include "common/form.h"
#include "common/stage.h"
#include "common/termination_signals.h"
#include "common/text_box.h"
#include "common/touch.h"
#include "common/units.h"
#include "touching.h"
#include "typing.h"

#include <QApplication>
#include <QBuffer>
#include <QtEndian>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class FormsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { forms::setUpApplication(*qApp); }

    void twipsToPixels_data();
    void twipsToPixels();
    void colours_data();
    void colours();
    void fonts_data();
    void fonts();
    void cp1251RoundTrip();
    void bmpPicturesDecodeAsQtDecodesThem_data();
    void bmpPicturesDecodeAsQtDecodesThem();

    void formPlacement();
    void sceneScale_data();
    void sceneScale();
    void closeRequestIgnoredUnlessHandled();
    void disabledFormIgnoresClicksAndKeepsItsLook();
    void clickOnShapeReachesImageBeneath();
    void buttonPressedByEnterAndSpace();
    void oneLineLabelNarrowsACaptionThatWouldWrap();
    void checkBoxTogglesAnywhereInItsRectangle_data();
    void checkBoxTogglesAnywhereInItsRectangle();

    void tapsActAsClicks_data();
    void tapsActAsClicks();
    void tapOnAFieldGivesItTheFocus();
    void quickTapsFarApartAreTwoTaps_data();
    void quickTapsFarApartAreTwoTaps();

    void filteredTextBox_data();
    void filteredTextBox();
    void filterHoldsForPasteDropAndInputMethod();
    void changeFiresForHandlerEdits();
    void passwordCharIsStar();
    void textBoxEnteredByTabKeepsItsText_data();
    void textBoxEnteredByTabKeepsItsText();
    void qtTextsAreRussian();
    void terminationSignalsRunTheExitOnTheUiThread();
    void exitByQtRunsTheLostConnectionHandler();
};

// ---- conversions --------------------------------------------------------------------------------

void FormsTest::twipsToPixels_data() {
    // Each row pairs a twip count with the pixel count expected at fifteen twips to a pixel, so
    // 12000 twips give 800 pixels and 1215 give 81.
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("full screen width") << 12000 << 800;
    QTest::newRow("full screen height") << 9000 << 600;
    QTest::newRow("figure button") << 1215 << 81;
    QTest::newRow("small window top") << 3495 << 233;
    QTest::newRow("one pixel") << 15 << 1;
    // 22 / 15 is about 1.47, which rounds down to 1, while 23 / 15 is about 1.53, which rounds up
    // to 2; these two rows pin the rounding at the half.
    QTest::newRow("rounds to the nearest pixel") << 22 << 1;
    QTest::newRow("and up from the half") << 23 << 2;
}

void FormsTest::twipsToPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(forms::pixels(twips), pixels);
}

void FormsTest::colours_data() {
    // The colour is packed with red in the low byte, green in the middle byte and blue in the next
    // byte up, the reverse of the usual order.
    QTest::addColumn<uint>("bgr");
    QTest::addColumn<QColor>("colour");
    // Tracing 0x0080C0FF: the low byte FF gives red 255, C0 gives green 192 and 80 gives blue 128,
    // which is QColor(255, 192, 128).
    QTest::newRow("peach &H0080C0FF&") << 0x0080C0FFu << QColor(255, 192, 128);
    QTest::newRow("pale blue &H00FFC0C0&") << 0x00FFC0C0u << QColor(192, 192, 255);
    QTest::newRow("green &H00008000&") << 0x00008000u << QColor(0, 128, 0);
    QTest::newRow("dark red &H000000C0&") << 0x000000C0u << QColor(192, 0, 0);
    QTest::newRow("navy &H00800000&") << 0x00800000u << QColor(0, 0, 128);
    // forms::rgb must pack its three values in the same byte order that forms::bgr unpacks, so the
    // round trip returns the colour it was given.
    QTest::newRow("RGB(255, 197, 168)") << uint(forms::rgb(255, 197, 168)) << QColor(255, 197, 168);
}

void FormsTest::colours() {
    QFETCH(uint, bgr);
    QFETCH(QColor, colour);
    QCOMPARE(forms::bgr(bgr), colour);
}

void FormsTest::fonts_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // Each row expects the pixel size to be the point size times 4/3 rounded, so 8.25 gives 11 and
    // 14.25 gives 19, while every face named here maps onto a Liberation family.
    QTest::newRow("MS Sans Serif 8.25") << int(forms::Face::MsSansSerif) << 8.25 << "Liberation Sans" << 11;
    QTest::newRow("Arial 9.75") << int(forms::Face::Arial) << 9.75 << "Liberation Sans" << 13;
    QTest::newRow("Arial 12") << int(forms::Face::Arial) << 12.0 << "Liberation Sans" << 16;
    QTest::newRow("Arial Narrow 8.25") << int(forms::Face::ArialNarrow) << 8.25 << "Liberation Sans Narrow" << 11;
    QTest::newRow("Times New Roman 14.25") << int(forms::Face::TimesNewRoman) << 14.25 << "Liberation Serif" << 19;
    QTest::newRow("MS Sans Serif 18") << int(forms::Face::MsSansSerif) << 18.0 << "Liberation Sans" << 24;
}

void FormsTest::fonts() {
    QFETCH(int, face);
    QFETCH(double, points);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    // Loading the embedded fonts runs before every row, so each row can be run alone; a later call
    // after the first must also report success.
    QVERIFY(forms::loadEmbeddedFonts());
    // The third argument asks for bold, which QFontInfo then confirms through the face the
    // database actually resolved.
    const QFont f = forms::font(forms::Face(face), points, true);
    const QFontInfo info(f);
    QCOMPARE(info.family(), family);
    QCOMPARE(info.pixelSize(), pixelSize);
    QVERIFY(info.bold());
    // The embedded faces carry Cyrillic.
    QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
}

void FormsTest::cp1251RoundTrip() {
    // Code 0 is left out, so the loop covers codes 1 to 255 and checks that decoding and then
    // re-encoding each one gives back the same number.
    for (int code = 1; code < 256; ++code) {
        if (code == 0x98) continue; // the one unassigned code
        QCOMPARE(forms::cp1251Code(forms::fromCp1251(code)), code);
    }
    QCOMPARE(forms::cp1251Code(U'а'), 224);
    QCOMPARE(forms::cp1251Code(U'я'), 255);
    QCOMPARE(forms::cp1251Code(U'ё'), 184);
    QCOMPARE(forms::cp1251Code(U'Х'), 213);
    // A character outside the code page has no code and gives -1 rather than a substitute.
    QCOMPARE(forms::cp1251Code(U'中'), -1);
}

void FormsTest::bmpPicturesDecodeAsQtDecodesThem_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A width of 85 makes each 24-bit row 255 bytes, which is padded to 256, so the decoder must
    // step over one padding byte per row.
    QTest::newRow("rows padded to four bytes") << 85 << 84;
    QTest::newRow("photograph size") << 412 << 553;
    QTest::newRow("one pixel") << 1 << 1;
}

void FormsTest::bmpPicturesDecodeAsQtDecodesThem() {
    QFETCH(int, width);
    QFETCH(int, height);
    QImage original(width, height, QImage::Format_RGB32);
    // The pattern varies in all three channels from pixel to pixel, so a swapped channel or a
    // shifted row cannot still compare equal.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) original.setPixel(x, y, qRgb((x * 37) & 255, (y * 11) & 255, (x ^ y) & 255));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(original.save(&buffer, "BMP"));
    // Byte 28 of a BMP file is the bit count of its info header; the check makes sure Qt wrote a
    // 24-bit file, which is the case the decoder's own path handles.
    QCOMPARE(qFromLittleEndian<quint16>(bmp.constData() + 28), quint16(24));

    // A BGR888 result shows the picture went through the decoder's own row-copying path and not
    // through Qt's reader; converting it back to RGB32 must then match the original exactly.
    const QImage decoded = forms::decodePicture(bmp);
    QCOMPARE(decoded.format(), QImage::Format_BGR888); // read by the row-copying path
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), original);

    // Stored top-down (negative height): the same picture.
    QByteArray topDown = bmp;
    // The stride rounds three bytes per pixel up to a multiple of four: width 85 gives 256, width
    // 1 gives 4 and width 412 gives 1236, which is already aligned.
    const int stride = (width * 3 + 3) & ~3;
    // Byte 10 of the file header holds where the pixel rows begin; the row swap below works
    // relative to it.
    const int offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
    // Byte 22 is the height field; a negative value marks the rows as stored from the top down.
    qToLittleEndian<qint32>(-height, topDown.data() + 22);
    // Row order is reversed to match the negative height, so a decoder that honours the sign sees
    // the same image as before.
    for (int row = 0; row < height; ++row)
        std::memcpy(topDown.data() + offset + row * stride, bmp.constData() + offset + (height - 1 - row) * stride, stride);
    QCOMPARE(forms::decodePicture(topDown).convertToFormat(QImage::Format_RGB32), original);

    // Cut short: not read past its end.
    QVERIFY(forms::decodePicture(bmp.left(bmp.size() - 1)).isNull() ||
            forms::decodePicture(bmp.left(bmp.size() - 1)).format() != QImage::Format_BGR888);
}

// ---- forms and controls -------------------------------------------------------------------------

void FormsTest::formPlacement() {
    // 112 and 84 are half of 1024 minus 800 and half of 768 minus 600.
    const QRect scene(112, 84, 800, 600);  // the scene centred on a 1024 x 768 screen
    forms::Form maximised("m", "Form1", 12000, 9000, forms::Placement::Maximised);
    QCOMPARE(maximised.placedGeometry(scene), scene);
    forms::Form centred("c", "Form1", 6000, 3000, forms::Placement::Centred);
    // 6000 by 3000 twips is 400 by 200 pixels; centred in the 800 by 600 scene that puts it at
    // 200, 200, or 312, 284 once the scene's offset is added.
    QCOMPARE(centred.placedGeometry(scene), QRect(312, 284, 400, 200));
    forms::Form placed("p", "Form4", 3960, 1995, forms::Placement::At, 7935, 3495);
    // Left 7935 and top 3495 twips are 529 and 233 pixels, and the size is 264 by 133; adding the
    // scene's offset gives 641, 317.
    QCOMPARE(placed.placedGeometry(scene), QRect(641, 317, 264, 133));

    // Shown, it lies on the stage: one borderless full-screen window for every form.
    placed.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&placed));
    // The form's window is its top-level ancestor, so its being different from the form shows that
    // the form was reparented into the stage.
    QWidget* stage = placed.window();
    QVERIFY(stage != &placed);
    QVERIFY(stage->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(stage->isFullScreen());
    QCOMPARE(stage->geometry(), QGuiApplication::primaryScreen()->geometry());
    const QRect stageScene = forms::Stage::instance().sceneRect();
    QCOMPARE(stageScene.size(), QSize(800, 600));
    QCOMPARE(stageScene.center(), stage->rect().center());
    // Inside the stage the form's geometry is relative to the stage, so the same 529, 233 offset
    // lands on whatever scene rectangle the actual screen gives.
    QCOMPARE(placed.geometry(), QRect(stageScene.topLeft() + QPoint(529, 233), QSize(264, 133)));
}

void FormsTest::sceneScale_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("800 x 600 after a switch: one to one") << QSize(800, 600) << 1.0;
    // The scale is the smaller of the width and height ratios to 800 by 600: here both are 1.28.
    QTest::newRow("1024 x 768, same shape") << QSize(1024, 768) << 1.28;
    // 1920 / 800 is 2.4 but 1080 / 600 is 1.8, and the smaller is taken so the scene fits on
    // screen.
    QTest::newRow("1920 x 1080, wider: the height decides") << QSize(1920, 1080) << 1.8;
    // 1280 / 800 is 1.6 against 1024 / 600, about 1.71, so the width decides.
    QTest::newRow("1280 x 1024, taller: the width decides") << QSize(1280, 1024) << 1.6;
    QTest::newRow("640 x 480, smaller than the scene") << QSize(640, 480) << 0.8;
    // An empty size has no ratio to take, and the scale stays at one to one.
    QTest::newRow("no screen size known") << QSize() << 1.0;
}

void FormsTest::sceneScale() {
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QCOMPARE(forms::sceneScale(screen), scale);
}

void FormsTest::closeRequestIgnoredUnlessHandled() {
    forms::Form form("f", "Form1", 3000, 3000, forms::Placement::Centred);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // close() returns false and the form stays shown even with no handler set, so closing from the
    // window system cannot take a form away.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());

    int requests = 0;
    // With a handler set, each close request calls it exactly once and still leaves the form open;
    // the handler decides what happens next.
    form.setCloseRequestHandler([&] { ++requests; });
    QVERIFY(!form.close());
    QCOMPARE(requests, 1);
    QVERIFY(form.isVisible());
}

void FormsTest::disabledFormIgnoresClicksAndKeepsItsLook() {
    forms::Form form("f", "Form1", 6000, 6000, forms::Placement::Centred);
    auto* image = new forms::Image(&form, "Pic", 150, 150, 1500, 1500);
    auto* label = new forms::Label(&form, "Lbl", 1800, 150, 1500, 255, "Текст", forms::font(forms::Face::Arial, 12),
                                   0x00FFC0C0, 0x00800000, forms::Label::Align::Left);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy clicks(image, &forms::Image::clicked);
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);

    const QImage before = label->grab().toImage();
    // Disabling the form must keep a click from reaching the image and also keep the label from
    // greying out, which the pixel comparison checks.
    form.setFormEnabled(false);
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(form.isVisible());
    QCOMPARE(label->grab().toImage(), before);
}

void FormsTest::clickOnShapeReachesImageBeneath() {
    forms::Form form("f", "Form1", 6000, 6000, forms::Placement::Centred);
    auto* image = new forms::Image(&form, "Pic", 150, 150, 3000, 3000);
    // The shape and the line are created after the image, so they lie on top of it; the hit tests
    // below show that they still let the mouse through.
    auto* shape = new forms::Shape(&form, "Fig", 600, 600, 1500, 1500, forms::Shape::Rectangle, 2, 0);
    auto* line = new forms::Line(&form, "Ln", 300, 300, 2700, 2700, 2, 0);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy clicks(image, &forms::Image::clicked);
    // Through the form, as the pupil clicks: the figure lies on top but takes no clicks.
    QWidget* hit = form.childAt(shape->geometry().center());
    // childAt skips widgets that are transparent for the mouse, so finding the image here shows
    // that the shape takes no clicks.
    QCOMPARE(hit, image);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&form, shape->geometry().center()));
    QCOMPARE(clicks.count(), 1);
    // The line's centre lies over the image as well, and it too must pass the hit on to the image.
    QCOMPARE(form.childAt(line->geometry().center()), image);
}

void FormsTest::buttonPressedByEnterAndSpace() {
    forms::Form form("f", "Form1", 6000, 6000, forms::Placement::Centred);
    auto* button = new forms::CommandButton(&form, "Kn", 150, 150, 1215, 375, "OK");
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Return, keypad Enter and Space each press the button once, three clicks in all, while an
    // ordinary letter key leaves the count where it was.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 3);
    QTest::keyClick(button, Qt::Key_A);
    QCOMPARE(clicks.count(), 3);
}

void FormsTest::oneLineLabelNarrowsACaptionThatWouldWrap() {
    forms::Form form("f", "Form1", 12000, 3000, forms::Placement::Centred);
    const QString caption = QStringLiteral("3 - определение длины пояса и расчета ширины вытачек");
    const QFont font = forms::font(forms::Face::Arial, 12);
    const int natural = QFontMetrics(font).horizontalAdvance(caption);
    // Fifteen twips per pixel turns the pixel width back into twips, so the label is ten pixels
    // narrower than its caption.
    const int twips = (natural - 10) * 15; // ten pixels short of the caption
    // 255 twips is 17 pixels high, room for one line only, so the label must narrow the font's
    // stretch to keep the caption on one line instead of wrapping it.
    auto* oneLine = new forms::Label(&form, "OneLine", 0, 0, twips, 255, caption, font, 0, 0, forms::Label::Align::Left);
    // 600 twips is 40 pixels, room for a second line, so this label keeps its font and lets the
    // caption wrap.
    auto* twoLines = new forms::Label(&form, "TwoLines", 0, 600, twips, 600, caption, font, 0, 0, forms::Label::Align::Left);
    // 150 twips adds ten pixels to the caption's width, so the caption fits and the font must stay
    // as given.
    auto* fits = new forms::Label(&form, "Fits", 0, 1500, natural * 15 + 150, 255, caption, font, 0, 0,
                                  forms::Label::Align::Left);

    // A stretch between 0 and 100 means the label has condensed its font; the pixel size and
    // family are checked to stay the same, so only the width changes.
    QVERIFY(oneLine->font().stretch() > 0 && oneLine->font().stretch() < 100);
    QVERIFY(QFontMetrics(oneLine->font()).horizontalAdvance(caption) <= oneLine->contentsRect().width());
    QCOMPARE(oneLine->font().pixelSize(), font.pixelSize());
    QCOMPARE(oneLine->font().family(), font.family());
    // Room for a second line: it wraps as it is; room enough: untouched.
    QCOMPARE(twoLines->font(), font);
    QCOMPARE(fits->font(), font);
}

// ---- touch --------------------------------------------------------------------------------------

void FormsTest::tapsActAsClicks_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at");     // from the control's top-left, or its centre
    QTest::addColumn<QPoint>("slide");  // how far the finger moves before it lifts
    QTest::addColumn<QString>("clicked");
    // touching::pointOrCentre turns this value into the control's centre; other points are offsets
    // from the control's top-left.
    const QPoint centre = touching::kCentre;
    QTest::newRow("button, still") << "Btn" << centre << QPoint() << "Btn";
    QTest::newRow("button, a finger's slight slide") << "Btn" << centre << QPoint(5, -4) << "Btn";
    QTest::newRow("button, dragged away") << "Btn" << centre << QPoint(120, 0) << "";
    QTest::newRow("picture, a slight slide") << "Pic" << centre << QPoint(-4, 5) << "Pic";
    QTest::newRow("check box, a slight slide") << "Box" << centre << QPoint(3, 3) << "Box";
    // The small button spans 600 to 625 pixels and Next begins at 628, so a slide from 22 to 29
    // ends over Next, yet the tap still belongs to the control it began on.
    QTest::newRow("small button, slid over its edge") << "Vixod" << QPoint(22, 12) << QPoint(7, 0) << "Vixod";
    // Four pixels left of the small button, on bare form, is still within a fingertip, so the tap
    // goes to the small button.
    QTest::newRow("small button, just beside it on the form") << "Vixod" << QPoint(-4, 12) << QPoint(1, 1)
                                                              << "Vixod";
    // Twelve pixels away is beyond the fingertip's reach, and nothing is clicked.
    QTest::newRow("small button, beyond a fingertip") << "Vixod" << QPoint(-12, 12) << QPoint() << "";
    // 29 pixels in lies at 629, on Next; a real control under the finger takes the tap before the
    // small button nearby.
    QTest::newRow("small button, beside it on another button") << "Vixod" << QPoint(29, 12) << QPoint() << "Next";
}

void FormsTest::tapsActAsClicks() {
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(QPoint, slide);
    QFETCH(QString, clicked);
    forms::Form form("f", "Form1", 12000, 9000, forms::Placement::Centred);
    auto* button = new forms::CommandButton(&form, "Btn", 1500, 1500, 2895, 495, "Кнопка");
    // 375 twips is 25 by 25 pixels, smaller than a fingertip, which is what lets a tap beside it
    // reach it.
    auto* small = new forms::CommandButton(&form, "Vixod", 9000, 120, 375, 375, "Х");
    auto* next = new forms::CommandButton(&form, "Next", 9420, 120, 1500, 375, "Дальше");
    auto* picture = new forms::Image(&form, "Pic", 1500, 3000, 1500, 1500);
    // 975 by 735 twips gives a 65 by 49 pixel box.
    auto* box = new forms::CheckBox(&form, "Box", 4500, 3000, 975, 735, "Ст", QFont(), 0x00FFC0C0, 0x00800000);
    QStringList seen;
    // The static casts give the braced list a single element type so that the range loop can walk
    // it.
    for (QPushButton* b : {static_cast<QPushButton*>(button), static_cast<QPushButton*>(small),
                           static_cast<QPushButton*>(next)})
        connect(b, &QPushButton::clicked, &form, [&seen, b] { seen << b->objectName(); });
    connect(picture, &forms::Image::clicked, &form, [&seen] { seen << "Pic"; });
    connect(box, &QCheckBox::toggled, &form, [&seen] { seen << "Box"; });
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The fingertip at this screen's size: the small button is smaller, the others are not.
    QVERIFY(touch::fingertipPixels(small) > small->width() + 8);
    QVERIFY(touch::fingertipPixels(button) < button->width());

    touching::TouchScreen screen;
    auto* target = form.findChild<QWidget*>(control);
    screen.tap(target, touching::pointOrCentre(at), slide);
    QCOMPARE(seen, clicked.isEmpty() ? QStringList() : QStringList{clicked});

    // The mouse is left as it was: a click beside the small button is a click on the form.
    QTest::mouseClick(&form, Qt::LeftButton, {}, small->geometry().topLeft() + QPoint(-4, 12));
    QCOMPARE(seen, clicked.isEmpty() ? QStringList() : QStringList{clicked});
}

void FormsTest::tapOnAFieldGivesItTheFocus() {
    forms::Form form("f", "Form1", 12000, 9000, forms::Placement::Centred);
    auto* first = new forms::TextBox(&form, "First", 1200, 1200, 495, 345, QFont(), 0x00404040);
    auto* second = new forms::TextBox(&form, "Second", 3000, 1200, 495, 345, QFont(), 0x00404040);
    QSignalSpy entered(second, &forms::TextBox::gotFocus);
    form.showForm();
    first->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    touching::TouchScreen screen;
    // A small field: touched a little below it, with a slide.
    screen.tap(second, QPoint(16, second->height() + 3), QPoint(2, 1));
    QVERIFY(second->hasFocus());
    QCOMPARE(entered.count(), 1);
}

void FormsTest::quickTapsFarApartAreTwoTaps_data() {
    QTest::addColumn<QPoint>("second");  // where the second tap comes down, from the first
    QTest::addColumn<QEvent::Type>("seen");
    QTest::newRow("beside the first: a double tap") << QPoint(4, 3) << QEvent::MouseButtonDblClick;
    QTest::newRow("more than a fingertip away: a tap of its own") << QPoint(90, 0) << QEvent::MouseButtonPress;
}

void FormsTest::quickTapsFarApartAreTwoTaps() {
    QFETCH(QPoint, second);
    QFETCH(QEvent::Type, seen);
    // A wide control that acts on presses, and what reaches it.
    struct Pad : QWidget {
        QList<QEvent::Type> presses;
        // Both overrides record the event type, so the test can see whether the second press
        // arrived as a double click or as a plain press.
        void mousePressEvent(QMouseEvent* e) override { presses << e->type(); }
        void mouseDoubleClickEvent(QMouseEvent* e) override { presses << e->type(); }
    };
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    // The pad is 200 by 60 pixels, wide enough that two taps 90 pixels apart both land inside it.
    auto* pad = new Pad;
    pad->setParent(&form);
    pad->setGeometry(20, 20, 200, 60);
    touch::markTarget(pad);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The fingertip has to be under 90 pixels for the far row's second tap to count as a separate
    // tap.
    QVERIFY(touch::fingertipPixels(pad) < 90);
    // A finger's mouse events as Qt 6.5 and later make them of two quick taps: the second press a
    // double click, wherever it lands.
    std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    // Each event is sent straight to the pad and marked as synthesized by Qt from the touch
    // device, as mouse events made from a finger are.
    const auto send = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, pad->mapTo(&form, at), pad->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {},
                          Qt::MouseEventSynthesizedByQt, finger.get());
        QApplication::sendEvent(pad, &event);
    };
    const QPoint first(30, 30);
    send(QEvent::MouseButtonPress, first);
    send(QEvent::MouseButtonRelease, first);
    // The second press is always sent as a double click; only where it lands decides whether the
    // pad should see it that way.
    send(QEvent::MouseButtonDblClick, first + second);
    send(QEvent::MouseButtonRelease, first + second);
    // Near the first tap the double click passes through; more than a fingertip away it must
    // arrive as an ordinary press.
    QCOMPARE(pad->presses, (QList<QEvent::Type>{QEvent::MouseButtonPress, seen}));
}

void FormsTest::checkBoxTogglesAnywhereInItsRectangle_data() {
    QTest::addColumn<QPoint>("where"); // relative to the box; negative counts from the right or bottom
    QTest::newRow("empty right part, middle height") << QPoint(-3, 24);
    QTest::newRow("top edge above the caption") << QPoint(20, 0);
    QTest::newRow("bottom right corner") << QPoint(-1, -1);
    QTest::newRow("caption") << QPoint(28, 24);
}

void FormsTest::checkBoxTogglesAnywhereInItsRectangle() {
    QFETCH(QPoint, where);
    // A measurement's box of the test: 65 x 49 pixels around a two-letter caption.
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::CheckBox(&form, "O111", 960, 600, 975, 735, QStringLiteral("Ст"),
                                    forms::font(forms::Face::Arial, 12), 0x00FFC0C0, 0x00800000);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Negative offsets count back from the right or bottom edge: -3 on the 65-pixel width gives
    // 62, and -1, -1 gives the corner pixel 64, 48.
    const QPoint point(where.x() < 0 ? box->width() + where.x() : where.x(),
                       where.y() < 0 ? box->height() + where.y() : where.y());
    QVERIFY(box->rect().contains(point));
    // The hit test through the form makes sure no other widget covers the chosen point before it
    // is clicked.
    QCOMPARE(form.childAt(box->mapTo(&form, point)), box);

    QTest::mouseClick(box, Qt::LeftButton, {}, point);
    // The first click anywhere in the rectangle checks the box and gives it focus, and a second
    // click at the same point clears it again.
    QCOMPARE(box->value(), 1);
    QVERIFY(box->hasFocus());
    QTest::mouseClick(box, Qt::LeftButton, {}, point);
    QCOMPARE(box->value(), 0);
}

// ---- text boxes ---------------------------------------------------------------------------------

namespace {
// The handler gets a character code and returns the code to keep or 0 to discard it; 49 to 51 are
// the codes of the digits 1 to 3.
int keepDigitsOneToThree(int code) { return code >= 49 && code <= 51 ? code : 0; }
// 224 to 255 are the code page's lowercase Russian letters from а to я; ё sits at 184, outside the
// range, so it is discarded.
int keepLowercaseRussian(int code) { return code >= 224 && code <= 255 ? code : 0; }
} // namespace

void FormsTest::filteredTextBox_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits kept") << false << "" << "123" << "123";
    QTest::newRow("other digits, letters and space discarded") << false << "" << "40a 9" << "";
    QTest::newRow("mixed keeps only the allowed") << false << "" << "1x2" << "12";
    QTest::newRow("lowercase Russian kept") << true << "" << "дтс" << "дтс";
    // Capital С, Latin c, ё, a digit and a space all fall outside 224 to 255, so nothing is kept.
    QTest::newRow("capital, Latin look-alike, yo, digit, space discarded") << true << "" << "Сcё1 " << "";
}

void FormsTest::filteredTextBox() {
    QFETCH(bool, russian);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::TextBox(&form, "O1", 150, 150, 1500, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    // Which filter is used depends on the row; the filtered text must come out the same however
    // the characters were typed.
    box->setKeyPressHandler(russian ? keepLowercaseRussian : keepDigitsOneToThree);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    box->setText(start);
    typing::typeText(box, typed);
    QCOMPARE(box->text(), result);
}

void FormsTest::filterHoldsForPasteDropAndInputMethod() {
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::TextBox(&form, "O1", 150, 150, 1500, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    box->setKeyPressHandler(keepDigitsOneToThree);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();

    QTest::keyClicks(box, "12");
    // Backspace carries a character code and is discarded like any other; Delete has none.
    QTest::keyClick(box, Qt::Key_Backspace);
    // Backspace carries code 8, which the filter maps to 0, so the deletion is dropped and the
    // text stays "12".
    QCOMPARE(box->text(), QString("12"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    // With the caret at the start, Delete removes the first character and leaves "2".
    QCOMPARE(box->text(), QString("2"));

    box->clear();
    // Pasted text goes through the filter one character at a time: from "1a5b3" only 1 and 3
    // survive.
    QGuiApplication::clipboard()->setText("1a5b3");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString("13"));
    // Shift+Insert pastes at the caret, which is at the end after the first paste, giving "1313".
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box->text(), QString("1313"));

    // The context menu's paste.
    box->clear();
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QAction* paste = nullptr;
    // The Paste entry is found through Qt's own translation of "&Paste", so the search works
    // whichever Qt translation is installed when this runs.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) paste = action;
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(box->text(), QString("13"));

    // Drag and drop.
    box->clear();
    QMimeData mime;
    mime.setText("x2y");
    // A drop is accepted only after a drag-enter, so that event is sent first; the dropped "x2y"
    // then keeps only the 2.
    QDragEnterEvent enter(box->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(box->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    QCOMPARE(box->text(), QString("2"));

    // An input method's commit.
    box->clear();
    QInputMethodEvent compose;
    // A committed string bypasses key events, yet of "3д4" only the 3 may pass.
    compose.setCommitString("3д4");
    QCoreApplication::sendEvent(box, &compose);
    QCOMPARE(box->text(), QString("3"));
}

void FormsTest::changeFiresForHandlerEdits() {
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::TextBox(&form, "O1", 150, 150, 1500, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    QStringList seen;
    // A handler that empties the box from inside its own Change sees that change too.
    connect(box, &forms::TextBox::change, box, [&] {
        seen << box->text();
        // The handler clears the box from inside its own change signal; that clearing must fire
        // change again, which gives the second entry "".
        if (box->text() == QStringLiteral("д")) box->setText(QString());
    });
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    typing::typeText(box, "д");
    // Both entries show that the change made inside the handler is reported too and not swallowed.
    QCOMPARE(seen, QStringList({"д", ""}));
    QCOMPARE(box->text(), QString());
}

void FormsTest::passwordCharIsStar() {
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::TextBox(&form, "txtPass", 150, 150, 2055, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    box->setPasswordChar(true);
    // The style hint reports the echo character as an int, so '*' is compared through its
    // character value.
    QCOMPARE(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int('*'));
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    // The text is kept as typed, with no filter, whatever the characters.
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    // No key-press handler is set, so spaces, digits and ё all stay in the password field as
    // typed.
    typing::typeText(box, " 5830 Ёё");
    QCOMPARE(box->text(), QString(" 5830 Ёё"));
}

void FormsTest::textBoxEnteredByTabKeepsItsText_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    // Entering by Tab or Shift+Tab must leave the old text unselected with the caret at the end,
    // so a typed 0 goes after "583".
    QTest::newRow("Tab: the character goes after the text") << "Tab" << "5830";
    QTest::newRow("Shift+Tab: the same") << "Backtab" << "5830";
    // A click near the left edge puts the caret before the first character, so the 0 goes in
    // front.
    QTest::newRow("click at the left: the caret is where the click was") << "click" << "0583";
}

void FormsTest::textBoxEnteredByTabKeepsItsText() {
    QFETCH(QString, entry);
    QFETCH(QString, result);
    // A wrong password left in the field; the pupil comes back to it from a button on either side.
    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* before = new forms::CommandButton(&form, "Before", 150, 150, 855, 375, "1");
    auto* box = new forms::TextBox(&form, "txtPass", 150, 720, 2055, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    auto* after = new forms::CommandButton(&form, "After", 150, 1320, 855, 375, "2");
    box->setPasswordChar(true);
    // setText before showing leaves a wrong password in the field, which the focus change must not
    // select or clear.
    box->setText("583");
    form.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy gotFocus(box, &forms::TextBox::gotFocus);

    if (entry == "Tab") {
        before->setFocus();
        // The buttons and the box are siblings created in the order Before, box, After, so Tab
        // from Before and Shift+Tab from After both land on the box.
        QTest::keyClick(before, Qt::Key_Tab);
    } else if (entry == "Backtab") {
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        before->setFocus();
        // x = 4 is just inside the left edge at half the height, so the caret goes to position 0.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    QVERIFY(box->hasFocus());
    QCOMPARE(gotFocus.count(), 1);
    // Nothing may be selected after entry, or the typed 0 would replace the old text instead of
    // adding to it.
    QVERIFY(!box->hasSelectedText());
    QTest::keyClick(box, Qt::Key_0);
    QCOMPARE(box->text(), result);
}

void FormsTest::qtTextsAreRussian() {
    // Installing twice must succeed both times without loading anything that changes the texts
    // checked below.
    QVERIFY(forms::installRussianQtTexts(*qApp));
    QVERIFY(forms::installRussianQtTexts(*qApp)); // a second call is harmless

    forms::Form form("f", "Form1", 6000, 3000, forms::Placement::Centred);
    auto* box = new forms::TextBox(&form, "O1", 150, 150, 1500, 345, forms::font(forms::Face::Arial, 12), 0x00404040);
    box->setText("12");
    box->selectAll();
    QGuiApplication::clipboard()->setText("3"); // before the menu, whose paste needs something to paste
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QStringList texts;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString text = action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
        texts << text;
        if (text == QStringLiteral("В&ставить")) paste = action;
    }
    // Word for word what Qt's Russian translation says.
    QCOMPARE(texts, QStringList({QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
                                 QStringLiteral("&Вырезать"), QStringLiteral("&Копировать"), QStringLiteral("В&ставить"),
                                 QStringLiteral("Удалить"), QStringLiteral("Выделить всё")}));
    // The Russian entry is the real paste.
    QVERIFY(paste);
    // The text was all selected, so pasting "3" replaces "12" with "3".
    paste->trigger();
    QCOMPARE(box->text(), QString("3"));
}

void FormsTest::terminationSignalsRunTheExitOnTheUiThread() {
    QObject context;
    QList<Qt::HANDLE> threads;
    // The callback records the thread it runs on; the signals are raised on this test thread, and
    // each run must happen here too.
    forms::onTerminationSignals(&context, [&] { threads << QThread::currentThreadId(); });
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        const auto before = threads.size();
        // std::raise delivers the signal to the calling thread before it returns, but the callback
        // is expected to run later.
        std::raise(signalNumber);
        // QTRY_COMPARE spins the event loop until the count grows, so the callback is reached
        // through the event loop.
        QTRY_COMPARE(threads.size(), before + 1);
    }
    // Every recorded thread must equal the test's own thread, which is the one running the event
    // loop.
    for (Qt::HANDLE thread : threads) QCOMPARE(thread, QThread::currentThreadId());
}

// Qt leaves through exit() when its connection to the display server breaks: the handler (the
// program's own exit, which restores the display) runs then. In a child process, so that the test
// process itself goes on.
void FormsTest::exitByQtRunsTheLostConnectionHandler() {
    // The pipe carries one byte from the child to show the handler ran; the exit status alone
    // would not show that it wrote anything.
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child closes the read end it does not use, so that only the parent holds it.
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The write end is captured by value, because the handler runs during std::exit when the
        // child's stack frame may be gone.
        forms::onLostDisplayConnection([out = pipeEnds[1]] {
            [[maybe_unused]] const auto written = ::write(out, "R", 1);
            std::_Exit(7);  // as the program's exit ends the process at once
        });
        std::exit(1);  // what Qt does on a broken X connection
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    // The parent closed its write end first, so this read returns 0 at end of file if the child
    // dies without writing, instead of blocking for ever.
    const auto read = ::read(pipeEnds[0], &byte, 1);
    ::close(pipeEnds[0]);
    int status = 0;
    // waitpid reaps the child and fills in the status that the checks below read.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(read, ssize_t(1));
    QCOMPARE(byte, 'R');
    QVERIFY(WIFEXITED(status));
    // Status 7 can only come from the handler's _Exit; had std::exit(1) finished normally, the
    // status would be 1.
    QCOMPARE(WEXITSTATUS(status), 7);
}

// QTEST_MAIN builds the application object and runs the private slots in the order they are
// declared, starting with initTestCase.
QTEST_MAIN(FormsTest)
#include "forms_test.moc"
