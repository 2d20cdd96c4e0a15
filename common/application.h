#pragma once
// Process set-up shared by the four programs.
class QApplication;

namespace forms {

// Before the QApplication is created. The programs set their own scale (the scene fitted to the
// screen), so the desktop's scale factor is switched off.
void prepareProcess();

// The argument count to create the QApplication with: the program's name alone. No argument
// changes a program, Qt's own (-reverse, -style, -platform and the like) included.
int& programNameOnly();
// After it: embedded fonts, the classic style and its palette, the default font.
void setUpApplication(QApplication& app);

} // namespace forms
