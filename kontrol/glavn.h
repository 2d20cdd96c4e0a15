#pragma once
// Glavn, the start-up menu: the pupil picks a level, or leaves before starting one.
#include "common/form.h"
#include "kontrol/program.h"

namespace kontrol {

class Glavn : public forms::Form {
    Q_OBJECT
public:
    explicit Glavn(forms::Services services);
    ~Glavn() override;

    // Runs once, before the form is first shown: notes the screen size and switches the display
    // to 800 x 600.
    void load();

    Program& program() { return program_; }

private:
    Program program_;
};

} // namespace kontrol
