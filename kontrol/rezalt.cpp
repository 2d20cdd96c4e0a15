/*
 * Builds the result window: a fixed heading, a red label left empty until showMark fills it, and
 * an exit button that hands over to the program's password window.
 */
#include "kontrol/rezalt.h"

#include "kontrol/look.h"

namespace kontrol {

using forms::Face;

Rezalt::Rezalt(Program& program)
    : Form(QStringLiteral("Rezalt"), QStringLiteral("Form4"), 3960, 1995, forms::Placement::At, 7935, 3495),
      program_(program) {
    setBackColor(kPaleBlue);
    new forms::Label(this, "Label1", 0, 240, 3855, 495, QStringLiteral("Ваша оценка"),
                     forms::font(Face::TimesNewRoman, 14.25, true), kPaleBlue, kNavy, forms::Label::Align::Centre);
    mark_ = new forms::Label(this, "Rez", 0, 840, 3855, 495, QString(), forms::font(Face::TimesNewRoman, 14.25, true),
                             kPaleBlue, kRed, forms::Label::Align::Centre);

    auto* vixod = new forms::CommandButton(this, "Vixod", 1800, 1440, 375, 375, exitCaption(),
                                           forms::font(Face::ArialNarrow, 8.25));
    vixod->setAccessibleName(exitAccessibleName());
    // From here on only the password ends the program; the mark stays covered by the password window.
    connect(vixod, &QPushButton::clicked, this, [this] {
        program_.showPass();
        // Disabling the whole form also disables Vixod, so later clicks cannot call showPass
        // again.
        setFormEnabled(false);
    });
    vixod->setFocus();
}

// QString::number writes a positive value with no sign or padding, e.g. 4 becomes "4".
void Rezalt::showMark(std::int16_t mark) { mark_->setText(QString::number(mark)); }

} // namespace kontrol
