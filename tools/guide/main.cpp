// guide <template> <folder> [NAME=value ...]: the teacher's guide. Each program's screen is
// created here as the program creates it, with stand-in services, under Qt's offscreen platform;
// real clicks and keys bring it to a state worth showing, and the 800 x 600 scene is saved as a
// picture. The answer tables are asked of the rules (answers.h) and checked on the screens as a
// pupil would give them. Every @NAME@ of the template is replaced: by the generated tables, or
// by the values given on the command line; one left over is an error. The chapters are one file
// each (chapter_*.cpp); what they share is page.h.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/application.h"
#include "kontrol/exit_password.h"
#include "tools/guide/answers.h"
#include "tools/guide/page.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <cstdio>

namespace {

// The password that holds until the teacher sets another; checked against the program's own.
constexpr char kBuiltInPassword[] = "5830";

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so at every form shown; the order of the forms is the stage's.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message != QLatin1String("This plugin does not support raise()")) qtHandler(type, context, message);
    });
    forms::prepareProcess();
    QApplication app(argc, argv);
    forms::setUpApplication(app);
    // A caret that does not blink is drawn the same in every picture, so the build draws the same
    // pictures every time.
    QApplication::setCursorFlashTime(0);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: guide <template> <folder> [NAME=value ...]\n");
        return 2;
    }
    QFile templateFile(args[1]);
    if (!templateFile.open(QIODevice::ReadOnly)) guide::fail("cannot read " + args[1]);
    const QString page = QString::fromUtf8(templateFile.readAll());
    guide::Folder out(args[2]);

    QMap<QString, QString> values;
    for (const QString& arg : args.mid(3)) {
        const qsizetype eq = arg.indexOf(u'=');
        if (eq <= 0) guide::fail("not NAME=value: " + arg);
        values[arg.left(eq)] = guide::html(arg.mid(eq + 1));
    }
    // The password the guide states is the one the program holds until another is set.
    if (!kontrol::password::matches(QString::fromLatin1(kBuiltInPassword), kontrol::password::builtInHash()))
        guide::fail("the built-in exit password is not " + QString::fromLatin1(kBuiltInPassword));
    values["BUILT_IN_PASSWORD"] = QString::fromLatin1(kBuiltInPassword);
    values["PASSWORD_FILE"] = guide::html(kontrol::password::settingsFile());
    // The Windows registry key, in full and as reg.exe takes it.
    const QString key = QStringLiteral("Software\\%1\\%2")
                            .arg(QLatin1String(kontrol::password::kOrganisation),
                                 QLatin1String(kontrol::password::kApplication));
    values["PASSWORD_KEY"] = guide::html(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key);
    values["PASSWORD_KEY_SHORT"] = guide::html(QStringLiteral("HKLM\\") + key);
    // Group Policy's key, which the programs read before the machine's own.
    values["POLICY_KEY_SHORT"] =
        guide::html(QStringLiteral("HKLM\\") + QLatin1String(journal::settings::kPolicyRegistryKey));

    try {
        values["ANSWERS_ZADANIE"] = guide::silhouettes(out, values);
        guide::skirtTest(out, values);
        guide::apronSet(out);
        values["ANSWERS_OTDELKA"] = guide::apronTrim(out, values);
        guide::journalPictures(out, values);
    } catch (const guide::UnclearRule& e) {
        guide::fail(QString::fromStdString(e.what()));
    }
    // Written last: a guide folder with its page is a whole one.
    out.write(QStringLiteral("index.html"), guide::fill(page, values));
    return 0;
}
