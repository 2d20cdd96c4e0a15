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
    // Test1 or Test2: with the journal on, the name form first; then the level form. The menu never
    // comes back.
    void startLevel(int level);

    Program program_;
};

} // namespace kontrol
