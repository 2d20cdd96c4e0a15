// Where the exit password is read from does not depend on the session kontrol runs in: with
// XDG_CONFIG_DIRS and XDG_CONFIG_HOME pointing at folders that hold a pupil's own password, kontrol
// still reads the one file the build fixed, and the pupil's password does not end the test.
//
// A program of its own, since QSettings takes its folders from the environment once, at its first
// use in the process; nothing here writes, and no test file is put in place of the machine's.
#include "kontrol/exit_password.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace kontrol::password {
namespace {

void plant(const QString& folder, const QByteArray& content) {
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/SewingClassroom")));
    // The program's own file and the organisation-wide one that QSettings falls back to.
    for (const QString& name : {QStringLiteral("/SewingClassroom/kontrol.ini"), QStringLiteral("/SewingClassroom.ini")}) {
        QFile out(folder + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
}

TEST(ExitPasswordPlace, ThePupilsEnvironmentDoesNotMoveIt) {
    QTemporaryDir planted;
    ASSERT_TRUE(planted.isValid());
    const Hash pupils = derive(QStringLiteral("ученик"), QByteArray("0123456789abcdef"), 1000);
    const QByteArray content = "[exit]\npassword=" + encode(pupils).toLatin1() + '\n';
    const QString systemDirs = planted.filePath(QStringLiteral("xdg-first"));
    const QString userHome = planted.filePath(QStringLiteral("home-config"));
    plant(systemDirs, content);
    plant(userHome, content);
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemDirs) + ":/etc/xdg");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userHome));

    // The environment does reach QSettings: its own system and user scopes would now give the
    // pupil's password.
    for (const auto scope : {QSettings::SystemScope, QSettings::UserScope}) {
        QSettings qtScope(QSettings::IniFormat, scope, QLatin1String(kOrganisation), QLatin1String(kApplication));
        ASSERT_TRUE(qtScope.fileName().startsWith(planted.path())) << qtScope.fileName().toStdString();
        const auto hash = decode(qtScope.value(QLatin1String(kKey)).toString());
        ASSERT_TRUE(hash.has_value());
        ASSERT_TRUE(matches(QStringLiteral("ученик"), *hash));
    }

    EXPECT_EQ(settingsFile().toStdString(), EXPECTED_EXIT_PASSWORD_FILE);
    EXPECT_FALSE(isExitPassword(QStringLiteral("ученик")));
    EXPECT_NE(storedHash().key, pupils.key);
}

} // namespace
} // namespace kontrol::password
