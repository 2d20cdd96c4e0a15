#pragma once
// How each of the four programs starts, written once for their main.cpp: the steps before Qt, the
// application, the platform's services, and for the programs that switch the display the watcher
// that gives it back and the ways a session ends them.
#include "common/services.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace forms {

class ProgramStart {
public:
    enum class Display { LeftAlone, Switched };

    // For a program that switches the display, the watcher that gives it back if the program is
    // killed starts first, while the process has one thread (only a signal to both leaves it
    // switched); then the process is prepared and the application and the services are made.
    ProgramStart(char** argv, Display display);
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    Services& services() { return platform_->services(); }
    void fitSceneToScreen() { platform_->fitSceneToScreen(); }
    // A logout, a kill or a lost display connection leaves through `exit`, the way the program's
    // own exits do, so the display comes back.
    void leaveThrough(QObject* context, const std::function<void()>& exit);
    int exec() { return app_->exec(); }

private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<PlatformServices> platform_;
};

// An exercise that switches the display and has one form: the display is switched (the form's
// load), the scene is fitted to the screen it gave, and the form is shown. Order matters.
template <class ExerciseForm>
int runSwitchingExercise(char** argv) {
    ProgramStart start(argv, ProgramStart::Display::Switched);
    ExerciseForm form(start.services());
    form.load();
    start.fitSceneToScreen();
    start.leaveThrough(&form, [&form] { form.exit(); });
    form.showForm();
    return start.exec();
}

} // namespace forms
