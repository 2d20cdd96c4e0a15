#pragma once
// Pass, the password window over the result: the right password restores the display and ends the
// program; any other text, an empty one included, is refused and stays in the field.
#include "common/controls.h"
#include "common/form.h"
#include "common/text_box.h"
#include "kontrol/program.h"

namespace kontrol {

class Pass : public forms::Form {
    Q_OBJECT
public:
    explicit Pass(Program& program);

private:
    void check();

    Program& program_;
    forms::TextBox* password_ = nullptr;
};

} // namespace kontrol
