#pragma once
// The one screen of the apron assembly exercise: three apron parts, the bibs and pockets to fit to
// them with their red marks, the places where the fitted parts are drawn, the task text, the
// prompts, the credit line and the exit button "Х".
#include "common/controls.h"
#include "common/display_mode.h"
#include "common/form.h"
#include "common/services.h"
#include "komplekt/apron_assembly.h"

#include <array>

namespace komplekt {

class KomplektForm : public forms::Form {
    Q_OBJECT
public:
    explicit KomplektForm(forms::Services services);

    // Runs once, before the form is first shown: notes the pupil's screen size, switches the
    // display to 800 x 600 and puts on the background the pupil sees.
    void load();
    // The way out: the display goes back to the noted size, then the program ends.
    void exit();

    const ApronAssembly& assembly() const { return assembly_; }
    const display::DisplayModeGuard& displayGuard() const { return guard_; }

private:
    void apply(const std::vector<Change>& changes);
    forms::Image* item(Row row, int number) const;
    forms::Shape* mark(Row row, int number) const;
    forms::Shape* createMark(const QString& name, int left, int top, int size);

    forms::Services services_;
    display::DisplayModeGuard guard_;
    ApronAssembly assembly_;

    forms::Label* lblRazrab_ = nullptr;
    forms::Label* lblZadan_ = nullptr;
    forms::Label* lblZDnagr_ = nullptr;
    forms::Label* lblZDkarm_ = nullptr;
    forms::Label* lblZDfart_ = nullptr;
    std::array<forms::Image*, kAprons> aprons_{};
    std::array<forms::Image*, kBibs> bibs_{};
    std::array<forms::Image*, kPockets> pockets_{};
    std::array<forms::Shape*, kAprons> apronMarks_{};
    std::array<forms::Shape*, kBibs> bibMarks_{};
    std::array<forms::Shape*, kPockets> pocketMarks_{};
    std::array<forms::Image*, kAprons> bibPlaces_{};
    std::array<std::array<forms::Image*, kPocketPlaces>, kAprons> pocketPlaces_{};
};

} // namespace komplekt
