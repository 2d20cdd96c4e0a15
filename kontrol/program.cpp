#include "kontrol/program.h"

#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"

namespace kontrol {

Program::Program(forms::Services services) : services_(services), mod_(services.display) {}

Program::~Program() = default;

namespace {

// Creates the form on its first use, running its load there when it has one, and shows it in front.
template <typename F>
F& showCreatedOnFirstUse(std::unique_ptr<F>& form, Program& program) {
    if (!form) {
        form = std::make_unique<F>(program);
        if constexpr (requires { form->load(); }) form->load();
    }
    form->showForm();
    return *form;
}

} // namespace

Uroven1& Program::showUroven1() { return showCreatedOnFirstUse(uroven1_, *this); }
Uroven2& Program::showUroven2() { return showCreatedOnFirstUse(uroven2_, *this); }
Rezalt& Program::showRezalt() { return showCreatedOnFirstUse(rezalt_, *this); }
Pass& Program::showPass() { return showCreatedOnFirstUse(pass_, *this); }

void Program::exit() {
    mod_.guard.restore();
    services_.end.end();
}

} // namespace kontrol
