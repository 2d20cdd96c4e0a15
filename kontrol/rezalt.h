#pragma once
// Rezalt, the small result window with the mark; its exit button asks for the password.
#include "common/controls.h"
#include "common/form.h"
#include "kontrol/program.h"

#include <cstdint>

namespace kontrol {

class Rezalt : public forms::Form {
    Q_OBJECT
public:
    explicit Rezalt(Program& program);

    // The mark as "1" to "5", without sign or leading space.
    void showMark(std::int16_t mark);

private:
    Program& program_;
    forms::Label* mark_ = nullptr;
};

} // namespace kontrol
