#pragma once
// What all forms of the test share: the services of the world outside, the module Mod1, and the
// forms that are created the first time a handler shows them and then live until the end.
#include "common/services.h"
#include "kontrol/test_rules.h"

#include <memory>

namespace kontrol {

class Uroven1;
class Uroven2;
class Rezalt;
class Pass;

class Program {
public:
    explicit Program(forms::Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    forms::Services& services() { return services_; }
    Mod1& mod() { return mod_; }

    // Each creates its form on the first call (running its load there, before it is first shown)
    // and shows it in front.
    Uroven1& showUroven1();
    Uroven2& showUroven2();
    Rezalt& showRezalt();
    Pass& showPass();

    // The forms created so far, or null.
    Uroven1* uroven1() const { return uroven1_.get(); }
    Uroven2* uroven2() const { return uroven2_.get(); }
    Rezalt* rezalt() const { return rezalt_.get(); }
    Pass* pass() const { return pass_.get(); }

    // Every exit: back to the screen size noted at start-up, then the program ends at once.
    void exit();

private:
    forms::Services services_;
    Mod1 mod_;
    std::unique_ptr<Uroven1> uroven1_;
    std::unique_ptr<Uroven2> uroven2_;
    std::unique_ptr<Rezalt> rezalt_;
    std::unique_ptr<Pass> pass_;
};

} // namespace kontrol
