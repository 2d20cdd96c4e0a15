/*
 * Builds the exercise's one window from fixed twip positions and passes each click on a picture to
 * ApronAssembly, then applies the changes it returns, in their order. Controls are created in
 * stacking order, so a later control lies in front of an earlier one. item and mark turn a row and
 * a 1-based number into the control that a change names. load must run before the form is shown,
 * since it starts the display guard with the screen's size; exit restores the display before the
 * program ends.
 */
#include "komplekt/komplekt_form.h"

#include "common/picture.h"
#include "common/units.h"
#include "komplekt/komplekt_pictures.h"

namespace komplekt {
namespace {

using forms::Face;
using forms::Label;

// In these colour values red is the lowest byte, as kRed shows; the peach here is red FF, green
// C0, blue 80.
constexpr std::uint32_t kPeach = 0x0080C0FF;  // the designed background
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kShapeBorder = 0x00000000; // the window-text colour of the classic look

// A picture with the drawing it is drawn from where the scene is enlarged.
QPixmap asset(const QString& file) {
    // Built once, when the first picture is asked for. Each call then searches the list by exact
    // file name and, when no drawing has that name, asks for the file alone.
    static const std::vector<std::pair<QString, forms::Drawing>> all = drawings();
    for (const auto& [name, drawing] : all) {
        if (name == file) return forms::picture(QStringLiteral("komplekt"), file, drawing);
    }
    return forms::picture(QStringLiteral("komplekt"), file);
}

// numbered("Grudka", 3) gives "Grudka3"; with ".bmp" added it also names the picture file.
QString numbered(const char* prefix, int number) { return QLatin1String(prefix) + QString::number(number); }

// The bib and pocket places do not follow the 4080-twip step of the apron parts.
constexpr std::array<int, kAprons> kBibPlaceLeft = {1305, 5280, 9360};
// Apron part 2 starts at 240 + 4080 = 4320, yet its bib place is at 5280 and its pocket places are
// at 4800 and 6480.
constexpr std::array<std::array<int, kPocketPlaces>, kAprons> kPocketPlaceLeft = {
    {{720, 2280}, {4800, 6480}, {8880, 10440}}};

} // namespace

KomplektForm::KomplektForm(forms::Services services)
    : Form(QStringLiteral("Zadanie"), QStringLiteral("Form1"), 12000, 9000, forms::Placement::Maximised),
      services_(services),
      guard_(services.display) {
    // The designed peach lasts only until load puts on the background the pupil sees.
    setBackColor(kPeach);

    // Created in the order of their stacking: a later control lies in front of an earlier one.
    auto* vixod = new forms::CommandButton(this, "Vixod", 11400, 120, 375, 375, QStringLiteral("\u0425"),
                                           forms::font(Face::ArialNarrow, 8.25));
    vixod->setAccessibleName(QStringLiteral("Выход"));
    connect(vixod, &QPushButton::clicked, this, [this] { exit(); });

    lblRazrab_ = new Label(this, "lblRazrab", 120, 120, 6735, 255,
                           QStringLiteral("Разработчик: учитель технологии Примерова"),
                           forms::font(Face::Arial, 9.75, true), kPeach, kBlack, Label::Align::Left);
    lblZadan_ = new Label(this, "lblZadan", 2280, 600, 7215, 615,
                          QStringLiteral("Подберите к нижней части фартука нагрудник и карманы подходящие по "
                                         "форме, отделке и рисунку ткани"),
                          forms::font(Face::Arial, 12), kPeach, kBlack, Label::Align::Centre);
    lblZDnagr_ = new Label(this, "lblZDnagr", 2280, 1320, 7215, 255, QStringLiteral("Выберите нагрудник"),
                           forms::font(Face::Arial, 9.75), kPeach, kBlack, Label::Align::Centre);
    // Stays hidden until the first apron pick sends PromptShown for the bib row.
    lblZDnagr_->hide();

    for (int m = 1; m <= kBibs; ++m) {
        const QString name = numbered("Grudka", m);
        // Bib m lies 1680 twips right of bib m-1: bib 1 at 1200, bib 6 at 1200 + 5 × 1680 = 9600.
        // Its mark starts 480 twips further right, under the picture.
        auto* bib = new forms::Image(this, name, 1200 + 1680 * (m - 1), 1680, 1050, 1200,
                                     asset(name + QStringLiteral(".bmp")));
        bib->setAccessibleName(QStringLiteral("Нагрудник %1").arg(m));
        bib->hide();
        // m is captured by value, so each bib's click carries its own number.
        connect(bib, &forms::Image::clicked, this, [this, m] { apply(assembly_.PickBib(m)); });
        bibs_[std::size_t(m - 1)] = bib;
        bibMarks_[std::size_t(m - 1)] = createMark(numbered("Shape", m), 1680 + 1680 * (m - 1), 3000, 150);
    }

    lblZDkarm_ = new Label(this, "lblZDkarm", 2280, 3360, 7215, 255, QStringLiteral("Выберите карман"),
                           forms::font(Face::Arial, 9.75), kPeach, kBlack, Label::Align::Centre);
    lblZDkarm_->hide();

    for (int m = 1; m <= kPockets; ++m) {
        const QString name = numbered("Karman", m);
        // Pockets step by 1320 twips: pocket 1 at 2280, pocket 6 at 8880. Each mark starts 240
        // twips further right, at top 4560.
        auto* pocket = new forms::Image(this, name, 2280 + 1320 * (m - 1), 3720, 645, 750,
                                        asset(name + QStringLiteral(".bmp")));
        pocket->setAccessibleName(QStringLiteral("Карман %1").arg(m));
        pocket->hide();
        connect(pocket, &forms::Image::clicked, this, [this, m] { apply(assembly_.PickPocket(m)); });
        pockets_[std::size_t(m - 1)] = pocket;
        pocketMarks_[std::size_t(m - 1)] = createMark(numbered("TK", m), 2520 + 1320 * (m - 1), 4560, 135);
    }

    // The bib places show the first bib's picture and the pocket places the third pocket's until a
    // picked picture is copied in; they are shown only after that.
    const QPixmap storedBib = asset(QStringLiteral("Grudka1.bmp"));
    // Copies of these two pictures stay in every place until a BibCopied or PocketCopied change
    // replaces them.
    const QPixmap storedPocket = asset(QStringLiteral("Karman3.bmp"));

    for (int n = 1; n <= kAprons; ++n) {
        auto* place = new forms::Image(this, numbered("VG", n), kBibPlaceLeft[std::size_t(n - 1)], 4920, 1245, 1425,
                                       storedBib);
        place->setAccessibleName(QStringLiteral("Нагрудник на фартуке %1").arg(n));
        place->hide();
        bibPlaces_[std::size_t(n - 1)] = place;
    }

    for (int n = 1; n <= kAprons; ++n) {
        const QString name = numbered("Fartuk", n);
        // Apron parts start at 240, 4320 and 8400 twips; they are the only row of pictures visible
        // from the start.
        auto* apron = new forms::Image(this, name, 240 + 4080 * (n - 1), 6360, 3255, 1965,
                                       asset(name + QStringLiteral(".bmp")));
        apron->setAccessibleName(QStringLiteral("Фартук %1").arg(n));
        connect(apron, &forms::Image::clicked, this, [this, n] { apply(assembly_.PickApron(n)); });
        aprons_[std::size_t(n - 1)] = apron;
    }

    // The pocket places lie on their apron part's picture and after it, so a click on a fitted
    // pocket reaches the pocket and not the apron part beneath it.
    for (int n = 1; n <= kAprons; ++n) {
        for (int k = 1; k <= kPocketPlaces; ++k) {
            // Places are named by apron part, then side: VK21 is apron part 2, on the left. Both
            // sides lead to the same PickFittedPocket.
            auto* place = new forms::Image(this, QStringLiteral("VK%1%2").arg(n).arg(k),
                                           kPocketPlaceLeft[std::size_t(n - 1)][std::size_t(k - 1)], 6960, 705, 825,
                                           storedPocket);
            place->setAccessibleName(QStringLiteral("Карман на фартуке %1, %2")
                                         .arg(n)
                                         .arg(k == 1 ? QStringLiteral("слева") : QStringLiteral("справа")));
            place->hide();
            connect(place, &forms::Image::clicked, this, [this, n, k] { apply(assembly_.PickFittedPocket(n, k)); });
            pocketPlaces_[std::size_t(n - 1)][std::size_t(k - 1)] = place;
        }
    }

    // Apron marks sit at top 8400, just below the apron parts, which end at 6360 + 1965 = 8325.
    for (int n = 1; n <= kAprons; ++n)
        apronMarks_[std::size_t(n - 1)] = createMark(numbered("TF", n), 1800 + 4080 * (n - 1), 8400, 195);

    // Unlike the other prompts, this one is visible from the start, because picking an apron part
    // comes first.
    lblZDfart_ = new Label(this, "lblZDfart", 3480, 8640, 5055, 255, QStringLiteral("Выберите фартук"),
                           forms::font(Face::Arial, 9.75), kPeach, kBlack, Label::Align::Centre);

    // The exit button is the one control that takes the keyboard.
    vixod->setFocus();

    // A close by the window manager leaves the same way as the exit button, so the pupil's
    // display is never left at 800 x 600.
    setCloseRequestHandler([this] { exit(); });
}

// A circle of the given size on a square, filled red, with a border of width 1; it stays hidden
// until a MarkSet shows it.
forms::Shape* KomplektForm::createMark(const QString& name, int left, int top, int size) {
    auto* mark = new forms::Shape(this, name, left, top, size, size, forms::Shape::Circle, 1, kShapeBorder);
    mark->setFill(kRed);
    mark->hide();
    return mark;
}

void KomplektForm::load() {
    // Order matters: the size is noted before the display is switched.
    const forms::ScreenMetrics& screen = services_.screen;
    // The guard receives the screen in twips together with twips per pixel; exit's restore goes
    // back to what start noted here.
    guard_.start(screen.widthTwips(), screen.heightTwips(), screen.twipsPerPixelX(), screen.twipsPerPixelY());

    const std::uint32_t background = forms::rgb(255, 197, 168);
    setBackColor(background);
    // Each label carries its own background, so without this step the five labels would stay as
    // peach blocks on the new colour.
    for (Label* label : {lblZadan_, lblZDnagr_, lblZDkarm_, lblZDfart_, lblRazrab_}) label->setBackColor(background);
}

void KomplektForm::exit() {
    // The display goes back to the pupil's size before the program ends.
    guard_.restore();
    services_.end.end();
}

forms::Image* KomplektForm::item(Row row, int number) const {
    // number is 1-based. at() throws std::out_of_range for a number outside the row instead of
    // reading past the array.
    const auto i = std::size_t(number - 1);
    switch (row) {
    case Row::Apron: return aprons_.at(i);
    case Row::Bib: return bibs_.at(i);
    case Row::Pocket: return pockets_.at(i);
    }
    return nullptr;
}

forms::Shape* KomplektForm::mark(Row row, int number) const {
    const auto i = std::size_t(number - 1);
    switch (row) {
    case Row::Apron: return apronMarks_.at(i);
    case Row::Bib: return bibMarks_.at(i);
    case Row::Pocket: return pocketMarks_.at(i);
    }
    return nullptr;
}

// Each change touches one control, so the screen follows ApronAssembly's order. A newly shown
// place therefore appears with the picked picture and not the stored one.
void KomplektForm::apply(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        if (const auto* shown = std::get_if<ItemShown>(&change)) {
            item(shown->row, shown->number)->setVisible(true);
        } else if (const auto* prompt = std::get_if<PromptShown>(&change)) {
            (prompt->row == Row::Bib ? lblZDnagr_ : lblZDkarm_)->setVisible(true);
        } else if (const auto* frame = std::get_if<FrameSet>(&change)) {
            // A frame that is on becomes border style 1, and one that is off becomes 0.
            item(frame->row, frame->number)->setBorderStyle(frame->on ? 1 : 0);
        } else if (const auto* m = std::get_if<MarkSet>(&change)) {
            mark(m->row, m->number)->setVisible(m->shown);
        } else if (const auto* bib = std::get_if<BibCopied>(&change)) {
            // The place takes the picture that the picked bib's control holds now.
            bibPlaces_.at(std::size_t(bib->apron - 1))->setPicture(item(Row::Bib, bib->bib)->picture());
        } else if (const auto* bibShown = std::get_if<BibPlaceShown>(&change)) {
            bibPlaces_.at(std::size_t(bibShown->apron - 1))->setVisible(true);
        } else if (const auto* pocket = std::get_if<PocketCopied>(&change)) {
            pocketPlaces_.at(std::size_t(pocket->apron - 1))
                .at(std::size_t(pocket->place - 1))
                ->setPicture(item(Row::Pocket, pocket->pocket)->picture());
        } else if (const auto* pocketShown = std::get_if<PocketPlaceShown>(&change)) {
            pocketPlaces_.at(std::size_t(pocketShown->apron - 1))
                .at(std::size_t(pocketShown->place - 1))
                ->setVisible(true);
        }
    }
}

} // namespace komplekt
