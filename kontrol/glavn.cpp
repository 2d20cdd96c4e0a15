/*
 * Builds the start-up menu as a fixed layout of titled labels and three buttons, and routes their
 * clicks into the Program the form owns. The two start buttons lead to startLevel with level 1 or
 * 2, and the exit button hands over to program_.exit(). load hands the screen's measurements to
 * the guard of program_.mod().
 */
#include "kontrol/glavn.h"

#include "common/controls.h"
#include "kontrol/look.h"
#include "kontrol/uchenik.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"

namespace kontrol {

using forms::Face;
using forms::Label;

Glavn::Glavn(forms::Services services)
    : Form(QStringLiteral("Glavn"), QStringLiteral("Form1"), 12000, 9000, forms::Placement::Centred),
      program_(services) {
    setBackColor(kPaleBlue);

    new Label(this, "Label15", 120, 120, 6375, 255, developerCaption(), forms::font(Face::Arial, 9.75, true),
              kPaleBlue, kNavy, Label::Align::Left);
    new Label(this, "Label1", 3000, 2040, 6015, 375, testTitle(), forms::font(Face::Arial, 14.25, true), kPaleBlue,
              kDarkRed, Label::Align::Centre);
    new Label(this, "Label2", 4080, 4080, 3735, 375, QStringLiteral("Выберите уровень"), forms::font(Face::Arial, 12),
              kPaleBlue, kDarkRed, Label::Align::Centre);
    new Label(this, "Label3", 1200, 5280, 4095, 375, QStringLiteral("Уровень 1"), forms::font(Face::Arial, 12),
              kPaleBlue, kBlue, Label::Align::Centre);
    new Label(this, "Label4", 6600, 5280, 3975, 375, QStringLiteral("Уровень 2"), forms::font(Face::Arial, 12),
              kPaleBlue, kBlue, Label::Align::Centre);

    // Both start buttons share one caption, so their accessible names are what tell a screen
    // reader which level each one starts.
    const QString start = QStringLiteral("начать тестирование ...");
    auto* test1 = new forms::CommandButton(this, "Test1", 1800, 6600, 2895, 495, start, forms::font(Face::Arial, 9.75));
    test1->setAccessibleName(QStringLiteral("Начать тестирование, уровень 1"));
    auto* test2 = new forms::CommandButton(this, "Test2", 7080, 6600, 2895, 495, start, forms::font(Face::Arial, 9.75));
    test2->setAccessibleName(QStringLiteral("Начать тестирование, уровень 2"));
    auto* vixod = new forms::CommandButton(this, "Vixod", 11520, 120, 375, 375, exitCaption(),
                                           forms::font(Face::ArialNarrow, 8.25));
    vixod->setAccessibleName(exitAccessibleName());

    connect(test1, &QPushButton::clicked, this, [this] { startLevel(1); });
    connect(test2, &QPushButton::clicked, this, [this] { startLevel(2); });
    connect(vixod, &QPushButton::clicked, this, [this] { program_.exit(); });

    // Tab runs level 1, level 2, exit, and focus starts on level 1.
    setTabOrder(test1, test2);
    setTabOrder(test2, vixod);
    test1->setFocus();
}

Glavn::~Glavn() = default;

// With the journal on, the name form receives the level and comes first; without it the level's
// own form opens at once. Any level other than 1 opens level 2.
void Glavn::startLevel(int level) {
    if (program_.journal()) program_.showUchenik(level);
    else if (level == 1) program_.showUroven1();
    else program_.showUroven2();
    // Hidden, not destroyed: program_ is a member of this form and stays alive with it.
    hide();
}

void Glavn::load() {
    const forms::ScreenMetrics& screen = program_.services().screen;
    // The screen's width and height in twips go first, then twips per pixel on each axis.
    program_.mod().guard.start(screen.widthTwips(), screen.heightTwips(), screen.twipsPerPixelX(),
                               screen.twipsPerPixelY());
}

} // namespace kontrol
