// Zadanie: its one form, and a pupil's session of six models each given a figure.
#include "form_bench.h"
#include "zadanie/zadanie_form.h"

namespace {

using Form = zadanie::ZadanieForm;

std::unique_ptr<Form> make(fakes::Services& services) { return std::make_unique<Form>(services.services()); }

bench::Session<Form> session() {
    bench::Session<Form> s;
    s.open = make;
    s.newFormEachRound = true; // the first figure on a model is final
    // Model, then the figure put on it: right and wrong verdicts alike.
    const std::pair<const char*, const char*> picks[] = {{"Kvadr", "Kvadr"},   {"Pryamoug", "Oval"},
                                                         {"Treug1", "Treug1"}, {"Treug2", "Krug"},
                                                         {"Oval", "Oval"},     {"Krug", "Pryamoug"}};
    for (const auto& [model, figure] : picks) {
        const QString mod = QStringLiteral("Mod") + model;
        const QString verdict = QStringLiteral("Otv") + model;
        const QString button = QStringLiteral("Kn") + figure;
        s.clicks.push_back({mod.toStdString(), [mod](Form& f) { return bench::child<forms::Image>(f, mod); },
                            [mod](Form& f) { return bench::child<forms::Image>(f, mod)->borderStyle() == 1; }});
        s.clicks.push_back({button.toStdString(), [button](Form& f) { return bench::child<QWidget>(f, button); },
                            [verdict](Form& f) { return !bench::child<forms::Label>(f, verdict)->text().isEmpty(); }});
    }
    return s;
}

const bool registered = [] {
    bench::registerCreateAndRender<Form>("zadanie/Zadanie", make);
    bench::registerClicks<Form>("zadanie", session(), 100);
    return true;
}();

} // namespace
