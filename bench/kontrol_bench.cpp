// Kontrol: each of its forms, and a pupil's way through level 1 to the password window.
#include "form_bench.h"
#include "kontrol/glavn.h"
#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"

namespace {

using kontrol::Glavn;
using kontrol::Program;

std::unique_ptr<Glavn> makeGlavn(fakes::Services& services) { return std::make_unique<Glavn>(services.services()); }

// A form that is not the menu needs the program it belongs to; both go together.
template <typename FormT> std::shared_ptr<FormT> makeWithProgram(fakes::Services& services) {
    // The program is declared first, so it is built before the form that takes it and destroyed
    // after it.
    struct Both {
        explicit Both(forms::Services s) : program(s), form(program) {}
        Program program;
        FormT form;
    };
    auto both = std::make_shared<Both>(services.services());
    // The aliasing pointer points at the form but owns the whole pair, so the program lives
    // exactly as long as the form.
    return std::shared_ptr<FormT>(both, &both->form);
}

template <typename T> T* onLevel1(Glavn& glavn, const char* name) {
    // Before level 1 is opened there is no window to search; the null then reaches the click loop
    // as "no visible control".
    QWidget* level = glavn.program().uroven1();
    return level ? level->findChild<T*>(QLatin1String(name)) : nullptr;
}

bench::Session<Glavn> session() {
    bench::Session<Glavn> s;
    s.open = [](fakes::Services& services) {
        auto glavn = makeGlavn(services);
        glavn->load();
        return glavn;
    };
    // With six clicks and 100 rounds this makes 600 iterations, each round on a new menu with new
    // fakes.
    s.newFormEachRound = true; // a level is scored once
    s.clicks.push_back({"Test1", [](Glavn& g) { return bench::child<QWidget>(g, QStringLiteral("Test1")); },
                        [](Glavn& g) {
                            // The click succeeds when level 1 is visible and the menu is hidden.
                            return g.program().uroven1() && g.program().uroven1()->isVisible() && !g.isVisible();
                        }});
    for (const char* box : {"O112", "O113"}) {
        s.clicks.push_back({box, [box](Glavn& g) { return onLevel1<QWidget>(g, box); },
                            [box](Glavn& g) {
                                // Either box must leave itself checked and the first question
                                // marked as entered.
                                return onLevel1<forms::CheckBox>(g, box)->value() == 1 &&
                                       g.program().mod().Level1Question1Entered == 1.0f;
                            }});
    }
    s.clicks.push_back({"O121", [](Glavn& g) { return onLevel1<QWidget>(g, "O121"); },
                        [](Glavn& g) { return g.program().mod().Level1Question2Entered == 1.0f; }});
    // The result window must be open with its score label filled in.
    s.clicks.push_back({"Rez1", [](Glavn& g) { return onLevel1<QWidget>(g, "Rez1"); },
                        [](Glavn& g) {
                            QWidget* rezalt = g.program().rezalt();
                            return rezalt && rezalt->isVisible() &&
                                   !rezalt->findChild<forms::Label*>(QStringLiteral("Rez"))->text().isEmpty();
                        }});
    // Leaving the result window must bring up the password window.
    s.clicks.push_back({"Rezalt Vixod",
                        [](Glavn& g) {
                            QWidget* rezalt = g.program().rezalt();
                            return rezalt ? rezalt->findChild<QWidget*>(QStringLiteral("Vixod")) : nullptr;
                        },
                        [](Glavn& g) { return g.program().pass() && g.program().pass()->isVisible(); }});
    return s;
}

const bool registered = [] {
    bench::registerCreateAndRender<Glavn>("kontrol/Glavn", makeGlavn);
    // Every form other than the menu is built with its own program beside it.
    bench::registerCreateAndRender<kontrol::Uroven1>("kontrol/Uroven1", makeWithProgram<kontrol::Uroven1>);
    bench::registerCreateAndRender<kontrol::Uroven2>("kontrol/Uroven2", makeWithProgram<kontrol::Uroven2>);
    bench::registerCreateAndRender<kontrol::Rezalt>("kontrol/Rezalt", makeWithProgram<kontrol::Rezalt>);
    bench::registerCreateAndRender<kontrol::Pass>("kontrol/Pass", makeWithProgram<kontrol::Pass>);
    bench::registerClicks<Glavn>("kontrol", session(), 100);
    return true;
}();

} // namespace
