/*
 * Turns the keyboard/screen setting into On, Off or Auto, accepting words or registry numbers, and
 * maps a choice back to its stored text.
 */
#include "journal/keyboard_setting.h"

#include "journal/machine_settings.h"

#include <QSettings>

namespace journal {

ScreenKeyboard ParseScreenKeyboard(const QVariant& value) {
    if (!value.isValid()) return ScreenKeyboard::Auto;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("on") || text == QLatin1String("yes") || text == QLatin1String("true"))
        return ScreenKeyboard::On;
    if (text == QLatin1String("off") || text == QLatin1String("no") || text == QLatin1String("false"))
        return ScreenKeyboard::Off;
    // A registry number arrives here as digits: "2" gives On, "0" Off, and text such as "maybe"
    // stays Auto.
    bool number = false;
    const long long n = text.toLongLong(&number);
    if (number) return n != 0 ? ScreenKeyboard::On : ScreenKeyboard::Off;
    return ScreenKeyboard::Auto;
}

QString ScreenKeyboardText(ScreenKeyboard choice) {
    switch (choice) {
    case ScreenKeyboard::On: return QStringLiteral("on");
    case ScreenKeyboard::Off: return QStringLiteral("off");
    // Auto has no stored text and falls through to the empty string.
    case ScreenKeyboard::Auto: break;
    }
    return {};
}

ScreenKeyboard screenKeyboardSetting() {
    return ParseScreenKeyboard(settings::open()->value(QLatin1String(kScreenKeyboardKey)));
}

} // namespace journal
