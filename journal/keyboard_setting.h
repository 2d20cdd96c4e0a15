#pragma once
// Whether kontrol shows its own on-screen keyboard: the key keyboard/screen of the machine's
// settings (in kontrol.ini the group [keyboard] with screen=...; on Windows the same key under the
// machine's registry key). "on" shows it on every computer (one without a keyboard at a board),
// "off" on none; missing or anything else leaves it to the computer: shown where there is a touch
// screen.
#include <QString>
#include <QVariant>

namespace journal {

inline constexpr char kScreenKeyboardKey[] = "keyboard/screen";

enum class ScreenKeyboard { Auto, On, Off };

// The setting's value as read, a text or (from the registry) a number: "on", "yes", "true" or a
// number other than 0 turn it on; "off", "no", "false" or 0 turn it off; case and spaces around do
// not count.
ScreenKeyboard ParseScreenKeyboard(const QVariant& value);
// The text that stores that choice ("on", "off"; nothing for Auto).
QString ScreenKeyboardText(ScreenKeyboard choice);

// As the machine's settings have it now.
ScreenKeyboard screenKeyboardSetting();

} // namespace journal
