// Otdelka: its one form, and a pupil choosing and changing the trims of the three aprons.
#include "form_bench.h"
#include "otdelka/otdelka_form.h"

namespace {

using Form = otdelka::OtdelkaForm;

std::unique_ptr<Form> make(fakes::Services& services) { return std::make_unique<Form>(services.services()); }

// The trim letters; shownPicture puts a space before them for the plain picture.
const QString kLetters = QStringLiteral("KOGZSF");

// The one picture of the apron that is shown now: the plain one or one of its trims.
forms::Image* shownPicture(Form& form, int apron) {
    // Tries the plain "F<apron>" first, then each trim, such as "FO2" for trim O on apron 2, and
    // returns the first visible one; none visible gives null, which the click loop reports.
    for (const QChar trim : QString(QStringLiteral(" ") + kLetters)) {
        const QString name = trim == QLatin1Char(' ') ? QStringLiteral("F%1").arg(apron)
                                                       : QStringLiteral("F%1%2").arg(trim).arg(apron);
        auto* image = bench::child<forms::Image>(form, name);
        if (image && image->isVisible()) return image;
    }
    return nullptr;
}

bench::Session<Form> session() {
    bench::Session<Form> s;
    s.open = [](fakes::Services& services) {
        auto form = make(services);
        form->load();
        return form;
    };
    auto pickApron = [&](int apron) {
        // The apron is clicked on whichever picture it shows now, since a chosen trim replaces the
        // plain picture.
        s.clicks.push_back({"apron " + std::to_string(apron), [apron](Form& f) { return shownPicture(f, apron); },
                            [apron](Form& f) {
                                forms::Image* shown = shownPicture(f, apron);
                                // Picked means framed with border style 1 and the KK control of
                                // that apron visible.
                                return shown && shown->borderStyle() == 1 &&
                                       bench::child<QWidget>(f, QStringLiteral("KK%1").arg(apron))->isVisible();
                            }});
    };
    auto pickTrim = [&](int apron, QChar letter) {
        // Trim S on apron 3 gives the button "KS3", the picture "FS3" and the verdict label
        // "Soob3".
        const QString button = QStringLiteral("K%1%2").arg(letter).arg(apron);
        const QString picture = QStringLiteral("F%1%2").arg(letter).arg(apron);
        const QString verdict = QStringLiteral("Soob%1").arg(apron);
        s.clicks.push_back({button.toStdString(), [button](Form& f) { return bench::child<QWidget>(f, button); },
                            [picture, verdict](Form& f) {
                                return bench::child<QWidget>(f, picture)->isVisible() &&
                                       !bench::child<forms::Label>(f, verdict)->text().isEmpty();
                            }});
    };
    // Every choice can be changed, so the session repeats on one form.
    pickApron(1);
    pickTrim(1, QLatin1Char('K'));
    // A second trim on the same apron changes the first one.
    pickTrim(1, QLatin1Char('S'));
    pickApron(2);
    pickTrim(2, QLatin1Char('O'));
    pickApron(3);
    pickTrim(3, QLatin1Char('S'));
    pickTrim(3, QLatin1Char('F'));
    // Eight clicks per round; with 150 rounds that makes 1200 iterations on one form, and each
    // round after the first starts from the choices the last one left.
    return s;
}

const bool registered = [] {
    bench::registerCreateAndRender<Form>("otdelka/Zadanie", make);
    // More rounds than the other programs, which keeps the count of iterations near theirs with
    // fewer clicks per round.
    bench::registerClicks<Form>("otdelka", session(), 150);
    return true;
}();

} // namespace
