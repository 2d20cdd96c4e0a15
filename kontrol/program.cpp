#include "kontrol/program.h"

#include "common/keyboard_hold.h"

#include "kontrol/journal_keeper.h"
#include "kontrol/pass.h"
#include "kontrol/rezalt.h"
#include "kontrol/screen_keyboard.h"
#include "kontrol/uchenik.h"
#include "kontrol/uroven1.h"
#include "kontrol/uroven2.h"

namespace kontrol {

Program::Program(forms::Services services)
    : services_(services),
      mod_(services.display),
      journal_(JournalKeeper::fromMachineSettings()),
      keyboard_(std::make_unique<ScreenKeyboard>(journal::screenKeyboardSetting())) {}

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

Uchenik& Program::showUchenik(int level) {
    if (!uchenik_) uchenik_ = std::make_unique<Uchenik>(*this);
    uchenik_->setLevel(level);
    uchenik_->showForm();
    return *uchenik_;
}

Uroven1& Program::showUroven1() {
    Uroven1& form = showCreatedOnFirstUse(uroven1_, *this);
    if (journal_) journal_->levelShown(1);
    return form;
}

Uroven2& Program::showUroven2() {
    Uroven2& form = showCreatedOnFirstUse(uroven2_, *this);
    if (journal_) journal_->levelShown(2);
    return form;
}

Rezalt& Program::showRezalt() { return showCreatedOnFirstUse(rezalt_, *this); }
Pass& Program::showPass() { return showCreatedOnFirstUse(pass_, *this); }

void Program::exit() {
    mod_.guard.restore();
    keyboard_hold::letGo();
    // A few seconds at most, whatever the journal folder does: what is not delivered by then waits
    // in the spool for a later start.
    if (journal_) journal_->finish();
    services_.end.end();
}

void Program::refuseToHold(QWidget* owner) {
    services_.messages.information(owner, QString::fromUtf8(kHoldRefused));
    exit();
}

} // namespace kontrol
