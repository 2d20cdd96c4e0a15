// Komplekt: its one form, and a pupil completing the three aprons again and again.
#include "form_bench.h"
#include "komplekt/komplekt_form.h"

namespace {

using Form = komplekt::KomplektForm;

// The same maker serves the first-render benchmark and the session's open.
std::unique_ptr<Form> make(fakes::Services& services) { return std::make_unique<Form>(services.services()); }

bench::Session<Form> session() {
    bench::Session<Form> s;
    s.open = [](fakes::Services& services) {
        auto form = make(services);
        form->load();
        return form;
    };
    auto framed = [](const QString& name) {
        // A picture counts as chosen once its border style is 1.
        return [name](Form& f) { return bench::child<forms::Image>(f, name)->borderStyle() == 1; };
    };
    auto image = [](const QString& name) { return [name](Form& f) { return bench::child<QWidget>(f, name); }; };
    auto add = [&](const QString& name, std::function<bool(Form&)> shown) {
        s.clicks.push_back({name.toStdString(), image(name), std::move(shown)});
    };
    // Apron part, bib, pocket for each apron part; then a fitted pocket selects its part again.
    const int picks[3][3] = {{1, 2, 3}, {2, 5, 1}, {3, 1, 6}};
    // For apron 1 this clicks Fartuk1, Grudka2 and Karman3, then expects VG1 and VK12 to be
    // visible.
    for (const auto& [apron, bib, pocket] : picks) {
        const QString bibPlace = QStringLiteral("VG%1").arg(apron);
        // The pocket's place is always the second slot of the apron.
        const QString pocketPlace = QStringLiteral("VK%1%2").arg(apron).arg(2);
        add(QStringLiteral("Fartuk%1").arg(apron), framed(QStringLiteral("Fartuk%1").arg(apron)));
        add(QStringLiteral("Grudka%1").arg(bib), [bibPlace, f = framed(QStringLiteral("Grudka%1").arg(bib))](Form& form) {
            return f(form) && bench::child<QWidget>(form, bibPlace)->isVisible();
        });
        add(QStringLiteral("Karman%1").arg(pocket),
            [pocketPlace, f = framed(QStringLiteral("Karman%1").arg(pocket))](Form& form) {
                return f(form) && bench::child<QWidget>(form, pocketPlace)->isVisible();
            });
    }
    // The tenth click ends on a selected first part, so the next round can go on with Fartuk1 on
    // the same form: 10 clicks times 100 rounds makes 1000 iterations.
    add(QStringLiteral("VK11"), framed(QStringLiteral("Fartuk1")));
    return s;
}

// Runs during static initialisation, before main calls benchmark::Initialize.
const bool registered = [] {
    bench::registerCreateAndRender<Form>("komplekt/Zadanie", make);
    bench::registerClicks<Form>("komplekt", session(), 100);
    return true;
}();

} // namespace
