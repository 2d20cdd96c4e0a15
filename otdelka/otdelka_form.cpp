/*
 * Lays out the trim-colour exercise and applies the exercise's decisions to the widgets. Each of
 * the three aprons gets a stack of seven pictures in one place, six colour buttons hidden at first
 * and a verdict label. Clicks on pictures and buttons go to exercise_, and the changes it returns
 * are applied through image and button. load starts the display guard before the form shows, and
 * both ways out restore it before ending.
 */
#include "otdelka/otdelka_form.h"

#include "common/picture.h"
#include "common/units.h"
#include "otdelka/otdelka_pictures.h"

namespace otdelka {
namespace {

using forms::Face;
using forms::Label;

constexpr std::uint32_t kPeach = 0x0080C0FF;
constexpr std::uint32_t kBlack = 0x00000000;

// The picture's name is both the widget's object name and the base of its .bmp file.
QString name(const ApronPicture& picture) { return QString::fromStdString(pictureName(picture)); }

// A picture with the drawing it is drawn from where the scene is enlarged.
QPixmap asset(const QString& file) {
    // The drawings are read once. A file with a matching drawing is loaded with it; any other file
    // is loaded by name alone.
    static const std::vector<std::pair<QString, forms::Drawing>> all = drawings();
    for (const auto& [name, drawing] : all) {
        if (name == file) return forms::picture(QStringLiteral("otdelka"), file, drawing);
    }
    return forms::picture(QStringLiteral("otdelka"), file);
}

// Spoken names: the colour for a button, and the trim it gives an apron's picture.
QString colourName(TrimColour colour) {
    switch (colour) {
    case TrimColour::Red: return QStringLiteral("Красный");
    case TrimColour::Orange: return QStringLiteral("Оранжевый");
    case TrimColour::Yellow: return QStringLiteral("Жёлтый");
    case TrimColour::Green: return QStringLiteral("Зелёный");
    case TrimColour::Blue: return QStringLiteral("Синий");
    case TrimColour::Violet: return QStringLiteral("Фиолетовый");
    }
    return {};
}

QString trimName(TrimColour colour) {
    switch (colour) {
    case TrimColour::Red: return QStringLiteral("красной");
    case TrimColour::Orange: return QStringLiteral("оранжевой");
    case TrimColour::Yellow: return QStringLiteral("жёлтой");
    case TrimColour::Green: return QStringLiteral("зелёной");
    case TrimColour::Blue: return QStringLiteral("синей");
    case TrimColour::Violet: return QStringLiteral("фиолетовой");
    }
    return {};
}

struct ApronPlace {
    int left, top, width, height;
};
// The seven pictures of an apron lie exactly on top of one another.
constexpr std::array<ApronPlace, kApronCount> kApronPlaces = {{
    {360, 4320, 3375, 4020},
    {4320, 4320, 3360, 4080},
    {8280, 4320, 3330, 4035},
}};

// Apron 1's set stands on the colour wheel, each button on its own colour; the other sets are the
// same hexagon moved right over their aprons.
constexpr std::array<std::pair<int, int>, 6> kApron1Buttons = {{
    {1800, 1200}, {2520, 1560}, {2520, 2280}, {1800, 2640}, {1080, 2280}, {1080, 1560},
}};
// Each apron's buttons are apron 1's hexagon moved right; for example, apron 2's first button is
// at 1800 + 3960 = 5760.
constexpr std::array<int, kApronCount> kButtonShift = {0, 3960, 7800};

} // namespace

OtdelkaForm::OtdelkaForm(forms::Services services)
    : Form(QStringLiteral("Zadanie"), QStringLiteral("Form1"), 12000, 9000, forms::Placement::Maximised),
      services_(services),
      guard_(services.display) {
    setBackColor(kPeach);
    setPicture(asset(QStringLiteral("Zadanie.bmp")));

    auto* vixod = new forms::CommandButton(this, QStringLiteral("Vixod"), 11520, 120, 375, 375,
                                           QStringLiteral("\u0425"), forms::font(Face::ArialNarrow, 8.25));
    vixod->setAccessibleName(QStringLiteral("Выход"));
    connect(vixod, &QPushButton::clicked, this, [this] { exit(); });

    // The labels are opaque: the credit line, the title and task text 1 hide bands of the wheel.
    auto label = [this](const char* objectName, int left, int top, int width, int height, const QString& caption,
                        double points, bool bold, Label::Align align) {
        return new Label(this, QLatin1String(objectName), left, top, width, height, caption,
                         forms::font(Face::Arial, points, bold), kPeach, kBlack, align);
    };
    label("Label5", 120, 120, 6375, 375, QStringLiteral("Разработчик: учитель технологии Примерова"), 9.75, true,
          Label::Align::Left);
    label("Label4", 120, 600, 11775, 375,
          QStringLiteral("Подберите к  фартукам отделку родственных и контрастных цветовых сочетаний"), 12, false,
          Label::Align::Centre);
    label("Label1", 240, 3360, 3615, 735,
          QStringLiteral("Подберите к фартуку из красной ткани отделку родственного цвета с помощью цветового круга"),
          9.75, false, Label::Align::Centre);
    label("Label2", 4200, 3360, 3615, 735,
          QStringLiteral("Подберите к фартуку из синей ткани отделку контрастного цвета с помощью цветового круга"),
          9.75, false, Label::Align::Centre);
    label("Label3", 8160, 3360, 3495, 735,
          QStringLiteral("Какой цвет отделки подойдет для фартука из белой ткани в мелкий синий горох"), 9.75, false,
          Label::Align::Centre);

    for (int apron = 1; apron <= kApronCount; ++apron) {
        const ApronPlace& place = kApronPlaces[std::size_t(apron - 1)];
        for (std::size_t i = 0; i < kPictureOrder.size(); ++i) {
            const ApronPicture picture{apron, kPictureOrder[i]};
            // Every picture of an apron takes that apron's one place, and its file is its name
            // plus .bmp.
            auto* img = new forms::Image(this, name(picture), place.left, place.top, place.width, place.height,
                                         asset(name(picture) + QStringLiteral(".bmp")));
            img->setAccessibleName(picture.trim ? QStringLiteral("Фартук %1 с %2 отделкой")
                                                      .arg(apron)
                                                      .arg(trimName(*picture.trim))
                                                : QStringLiteral("Фартук %1").arg(apron));
            // Only the untrimmed picture starts visible.
            img->setVisible(!picture.trim);
            connect(img, &forms::Image::clicked, this,
                    [this, picture] { apply(exercise_.SelectApron(picture.apron, picture)); });
            images_[std::size_t(apron - 1)][i] = img;
        }
        // The verdict label sits at top 8520 under its apron and starts empty.
        verdicts_[std::size_t(apron - 1)] =
            new Label(this, QStringLiteral("Soob%1").arg(apron), place.left, 8520, 3375, 375, QString(),
                      forms::font(Face::Arial, 9.75, true), kPeach, kBlack, Label::Align::Centre);
    }

    // Tab order: Vixod, then apron 1's buttons, apron 2's, apron 3's, each in the colour order.
    QWidget* previous = vixod;
    for (int apron = 1; apron <= kApronCount; ++apron) {
        const int shift = kButtonShift[std::size_t(apron - 1)];
        for (std::size_t i = 0; i < kColourOrder.size(); ++i) {
            const TrimColour colour = kColourOrder[i];
            // The object name joins K, the colour's letter and the apron number.
            auto* b = new forms::CommandButton(this, QStringLiteral("K%1%2").arg(QLatin1Char(letter(colour))).arg(apron),
                                               kApron1Buttons[i].first + shift, kApron1Buttons[i].second, 495, 495);
            b->setGraphical(displayColour(colour));
            b->setAccessibleName(QStringLiteral("%1 цвет отделки для фартука %2").arg(colourName(colour)).arg(apron));
            // Buttons start hidden; only a change from the exercise shows them.
            b->hide();
            connect(b, &QPushButton::clicked, this, [this, apron, colour] { apply(exercise_.ChooseTrim(apron, colour)); });
            // button returns a reference into buttons_, so the new button can be stored through
            // it.
            button(apron, colour) = b;
            setTabOrder(previous, b);
            previous = b;
        }
    }
    vixod->setFocus();

    // A window-manager close leaves the way the exit button does, so the display is restored.
    setCloseRequestHandler([this] { exit(); });
}

void OtdelkaForm::load() {
    // Order matters: the size is noted before the switch, and both happen before the form shows.
    const forms::ScreenMetrics& screen = services_.screen;
    // The screen's size and twips per pixel are handed to the guard.
    guard_.start(screen.widthTwips(), screen.heightTwips(), screen.twipsPerPixelX(), screen.twipsPerPixelY());
}

void OtdelkaForm::exit() {
    // The display is restored before the program ends.
    guard_.restore();
    services_.end.end();
}

forms::Image* OtdelkaForm::image(const ApronPicture& picture) {
    // Slot 0 holds the untrimmed picture, and a trim colour takes its enum value plus 1; for
    // example, apron 2 with a colour of value 3 gives images_[1][4].
    const std::size_t trim = picture.trim ? std::size_t(*picture.trim) + 1 : 0;
    return images_[std::size_t(picture.apron - 1)][trim];
}

forms::CommandButton*& OtdelkaForm::button(int apron, TrimColour colour) {
    // Buttons are indexed by the colour's enum value and the apron minus 1.
    return buttons_[std::size_t(apron - 1)][std::size_t(colour)];
}

// The changes are applied in their order, each by its kind; a kind not matched here is passed
// over.
void OtdelkaForm::apply(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        if (const auto* b = std::get_if<ButtonVisibilitySet>(&change)) {
            button(b->apron, b->colour)->setVisible(b->visible);
        } else if (const auto* frame = std::get_if<FrameSet>(&change)) {
            // A frame that is on sets border style 1, and one that is off sets 0.
            image(frame->picture)->setBorderStyle(frame->on ? 1 : 0);
        } else if (const auto* picture = std::get_if<PictureVisibilitySet>(&change)) {
            image(picture->picture)->setVisible(picture->visible);
        } else if (const auto* colour = std::get_if<VerdictColourSet>(&change)) {
            // A verdict's colour and its text arrive as separate changes for the same apron.
            verdicts_[std::size_t(colour->apron - 1)]->setForeColor(colour->colour);
        } else if (const auto* text = std::get_if<VerdictTextSet>(&change)) {
            verdicts_[std::size_t(text->apron - 1)]->setText(QString::fromStdString(text->text));
        }
    }
}

} // namespace otdelka
