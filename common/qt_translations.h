#pragma once
// Qt's own texts in Russian: the entry fields' context menu (Отменить действие, Вырезать,
// Копировать, Вставить, Удалить, Выделить всё) and whatever else Qt itself puts on the screen.
class QCoreApplication;

namespace forms {

// Installs Qt's Russian translation, embedded in the program, on the application. It stays
// installed for the rest of the process; a second call changes nothing. Returns whether the
// translation is installed.
bool installRussianQtTexts(QCoreApplication& app);

} // namespace forms
