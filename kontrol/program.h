#pragma once
// What all forms of the test share: the services of the world outside, the module Mod1, the journal
// of marks where the machine's settings turn it on, and the forms that are created the first time a
// handler shows them and then live until the end.
#include "common/services.h"
#include "kontrol/mod1.h"

#include <memory>

class QWidget;

namespace kontrol {

// What the teacher reads when the test refuses to start.
inline constexpr char kHoldRefused[] =
    "Тест не может начаться на этом компьютере: в настройках клавиатуры включен параметр "
    "grab:break_actions, с которым сочетания Ctrl+Alt+* и Ctrl+Alt+/ на цифровом блоке клавиатуры "
    "закрывают тест. Отключить их на время теста не удалось. Попросите администратора убрать этот "
    "параметр (руководство учителя, раздел «Клавиши X-сервера, которые закрывают тест»).";

class JournalKeeper;
class ScreenKeyboard;
class Uchenik;
class Uroven1;
class Uroven2;
class Rezalt;
class Pass;

class Program {
public:
    // The journal is on or off as the machine's settings say at this moment.
    explicit Program(forms::Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    forms::Services& services() { return services_; }
    Mod1& mod() { return mod_; }
    // The journal of marks, or null when it is off.
    JournalKeeper* journal() const { return journal_.get(); }
    // The test's own on-screen keyboard, which the forms tell which keys each field takes; it comes
    // up where there is a touch screen or where the machine's settings turn it on.
    ScreenKeyboard& keyboard() { return *keyboard_; }

    // Each creates its form on the first call (running its load there, before it is first shown)
    // and shows it in front. The name form goes on to the level given; a level form shown begins
    // the run that the journal records.
    Uchenik& showUchenik(int level);
    Uroven1& showUroven1();
    Uroven2& showUroven2();
    Rezalt& showRezalt();
    Pass& showPass();

    // The forms created so far, or null.
    Uchenik* uchenik() const { return uchenik_.get(); }
    Uroven1* uroven1() const { return uroven1_.get(); }
    Uroven2* uroven2() const { return uroven2_.get(); }
    Rezalt* rezalt() const { return rezalt_.get(); }
    Pass* pass() const { return pass_.get(); }

    // Every exit: back to the screen size noted at start-up, then the program ends at once; with the
    // journal on, once the record of the run is kept on disk (or after a few seconds at most).
    void exit();

    // The test cannot hold the pupil soundly on this computer (the X server's grab-breaking keys
    // are on and cannot be taken out): the teacher is told so over `owner`, and the program ends
    // through its exit.
    void refuseToHold(QWidget* owner);

private:
    forms::Services services_;
    Mod1 mod_;
    std::unique_ptr<JournalKeeper> journal_;
    std::unique_ptr<ScreenKeyboard> keyboard_;
    std::unique_ptr<Uchenik> uchenik_;
    std::unique_ptr<Uroven1> uroven1_;
    std::unique_ptr<Uroven2> uroven2_;
    std::unique_ptr<Rezalt> rezalt_;
    std::unique_ptr<Pass> pass_;
};

} // namespace kontrol
