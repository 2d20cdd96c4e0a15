// The program's process (started in place of the checker's own, alone or by the command given,
// with the machine's settings hidden or given; watched until it ends) and the X servers opened.
#include "desktop_check_p.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace desktop_check {

// The program, started alone, or the command given in its place. With a folder to hide, it runs in
// a mount namespace of its own with an empty folder there: a setting the machine holds (kontrol's
// password) is not seen; with settings given, a copy of them lies in that folder under their own
// name, which the program then reads as the machine's.
pid_t startProgram(const std::vector<std::string>& command, const QString& hide, const QString& errors,
                   const QString& settings) {
    QByteArray settingsContent;
    if (!settings.isEmpty()) {
        QFile in(settings);
        if (!in.open(QIODevice::ReadOnly)) {
            failed("cannot read the settings " + settings);
            return -1;
        }
        settingsContent = in.readAll();
    }
    // The folder the empty one is mounted on: the settings folder itself, or, where the machine has
    // none, the nearest folder above it, with the rest of the path made inside.
    QString mountPoint = hide;
    QStringList below;
    while (!settings.isEmpty() && !mountPoint.isEmpty() && !QFileInfo(mountPoint).isDir()) {
        below.prepend(QFileInfo(mountPoint).fileName());
        mountPoint = QFileInfo(mountPoint).absolutePath();
    }
    const QByteArray settingsCopy = (hide + u'/' + QFileInfo(settings).fileName()).toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        if (!errors.isEmpty()) {
            const int fd = ::open(errors.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) dup2(fd, STDERR_FILENO);
        }
        if (!mountPoint.isEmpty() && QFileInfo(mountPoint).isDir()) {
            const QByteArray folder = mountPoint.toLocal8Bit();
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0) {
                std::perror("desktop_check: hiding the machine's setting (run as root)");
                _exit(126);
            }
            if (!settings.isEmpty()) {
                QString made = mountPoint;
                for (const QString& part : below) {
                    made += u'/' + part;
                    ::mkdir(made.toLocal8Bit().constData(), 0755);
                }
                const int fd = ::open(settingsCopy.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, settingsContent.constData(), size_t(settingsContent.size())) != settingsContent.size()) {
                    std::perror("desktop_check: the settings given");
                    _exit(126);
                }
                ::close(fd);
            }
        }
        std::vector<char*> argv;
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror("exec");
        _exit(127);
    }
    return child;
}

bool Child::running() {
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    return !reaped;
}

void Child::killIfRunning() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

QString endText(int status) {
    return WIFEXITED(status) ? QString("exit status %1").arg(WEXITSTATUS(status)) : QString("signal %1").arg(WTERMSIG(status));
}

Display* openDisplay(const QString& address, const char* what) {
    const QString name = address.mid(address.indexOf(':') + 1);  // "x11::5" -> ":5"
    Display* d = XOpenDisplay(name.toLocal8Bit().constData());
    if (!d) failed(QString("cannot open the X display %1 (%2)").arg(address, what));
    return d;
}

} // namespace desktop_check
