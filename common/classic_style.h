#pragma once
// The classic Windows look the screens were designed in, with two changes: passwords show "*",
// and a disabled form keeps drawing its controls as they were (it only stops taking input).
#include <QProxyStyle>

namespace forms {

class ClassicStyle final : public QProxyStyle {
public:
    ClassicStyle();
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Copies the active colours into the disabled group, so a disabled form looks unchanged.
void keepLookWhenDisabled(QPalette& palette);

} // namespace forms
