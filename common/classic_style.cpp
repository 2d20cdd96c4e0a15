/*
 * Wraps Qt's Windows style, overrides three style hints, and copies each colour role's active
 * brush into the disabled group, so a disabled control keeps its colours.
 */
#include "common/classic_style.h"

#include <QPalette>
#include <QStyleFactory>

namespace forms {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_LineEdit_PasswordCharacter: return '*';
    // Zero for both hints means disabled text is drawn plainly, neither etched nor dithered.
    case SH_EtchDisabledText:
    case SH_DitherDisabledText: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void keepLookWhenDisabled(QPalette& palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r == QPalette::NoRole) continue;
        palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Active, r));
    }
}

} // namespace forms
