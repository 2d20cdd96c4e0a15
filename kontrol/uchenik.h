#pragma once
// Uchenik, the name form: with the journal of marks on, Test1 and Test2 show it before their level
// form. The pupil gives surname, first name and class; Dalee (or Enter in the class field) checks
// them, a message naming the first field that is empty or wrong, and goes on to the level. Its
// exit, like the menu's, ends the program: no level has begun yet.
#include "common/controls.h"
#include "common/form.h"
#include "common/text_box.h"
#include "kontrol/program.h"

namespace kontrol {

class Uchenik : public forms::Form {
    Q_OBJECT
public:
    explicit Uchenik(Program& program);

    // The level that Dalee goes on to.
    void setLevel(int level);

private:
    // The fields checked in their order; the first one empty or wrong is named in a message and
    // takes the focus. All fine: the pupil goes into the journal and the level form is shown.
    void goOn();

    Program& program_;
    int level_ = 1;
    forms::Label* levelLabel_ = nullptr;
    forms::TextBox* surname_ = nullptr;
    forms::TextBox* name_ = nullptr;
    forms::TextBox* class_ = nullptr;
};

} // namespace kontrol
