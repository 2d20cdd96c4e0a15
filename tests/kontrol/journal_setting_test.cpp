// The journal's setting as kontrol-password writes it: beside the exit password in the machine's
// settings, each kept when the other is written; the folder checked before anything is written;
// and read back as kontrol reads it, whatever the folder's name holds.
#include "journal/folder_setting.h"
#include "kontrol/exit_password.h"
#include "kontrol/journal_folder_default.h"
#include "kontrol/password_tool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

namespace kontrol::password {
namespace {

int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return int(info.st_mode & 07777);
}

class JournalSetting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
        testing::useSettingsFileForTesting(settings());
        ASSERT_TRUE(QDir().mkpath(journal()));
    }
    void TearDown() override { testing::useSettingsFileForTesting(QString()); }

    QString settings() const { return dir_.path() + QStringLiteral("/SewingClassroom/kontrol.ini"); }
    QString journal() const { return dir_.path() + QStringLiteral("/journal"); }
    QByteArray content() const {
        QFile in(settings());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // A password of few iterations, quick to check; each of its own length, so that QSettings, which
    // keeps what it read of a file by its size and time, never takes one for another.
    static Hash quickHash(const QString& password, int iterations) {
        return derive(password, QByteArray("0123456789abcdef"), iterations);
    }

    QTemporaryDir dir_;
};

// The fault this mends: writing the password used to rewrite the whole file with it alone.
TEST_F(JournalSetting, ThePasswordAndTheJournalEachKeepTheOther) {
    ASSERT_TRUE(storeHash(quickHash(QStringLiteral("учитель"), 1000)));
    const ToolOutcome on = setJournalFolder(journal());
    ASSERT_EQ(on.exitCode, 0) << on.message.toStdString();
    EXPECT_TRUE(matches(QStringLiteral("учитель"), storedHash()));
    EXPECT_EQ(journal::folderSetting(), journal());

    ASSERT_TRUE(storeHash(quickHash(QStringLiteral("другой"), 10000)));
    EXPECT_EQ(journal::folderSetting(), journal());
    EXPECT_TRUE(matches(QStringLiteral("другой"), storedHash()));

    const ToolOutcome off = turnJournalOff();
    ASSERT_EQ(off.exitCode, 0) << off.message.toStdString();
    EXPECT_EQ(off.message, QStringLiteral("Журнал теста выключен. Настройка записана в %1.").arg(settings()));
    EXPECT_TRUE(journal::folderSetting().isEmpty());
    EXPECT_TRUE(matches(QStringLiteral("другой"), storedHash()));
    EXPECT_FALSE(content().contains("journal"));
}

TEST_F(JournalSetting, TheJournalAloneOffLeavesNoFile) {
    ASSERT_EQ(setJournalFolder(journal()).exitCode, 0);
    ASSERT_TRUE(QFile::exists(settings()));
    ASSERT_EQ(turnJournalOff().exitCode, 0);
    EXPECT_FALSE(QFile::exists(settings()));
    EXPECT_EQ(turnJournalOff().exitCode, 0);  // off already: nothing to do, nothing wrong
}

// Folder names as schools have them: spaces, Russian letters, commas (which QSettings would read as
// a list if written bare), quotes, backslashes, equals signs, semicolons.
TEST_F(JournalSetting, AnyFolderNameReadsBackAsWritten) {
    const QString names[] = {
        QStringLiteral("Журнал 7Б класса"), QStringLiteral("a,b"), QStringLiteral("x\"y\\z"),
        QStringLiteral("k=v; #1"), QStringLiteral(" leading space"),
    };
    int n = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // A file of settings of its own each time: QSettings keeps what it read of one by its size
        // and time.
        testing::useSettingsFileForTesting(dir_.path() + QStringLiteral("/s%1/kontrol.ini").arg(++n));
        const QString folder = dir_.path() + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        const ToolOutcome outcome = setJournalFolder(folder);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message.toStdString();
        EXPECT_EQ(journal::folderSetting(), folder);
        EXPECT_TRUE(outcome.message.startsWith(
            QStringLiteral("Журнал теста включён: kontrol сдаёт записи в папку %1. Настройка записана в ").arg(folder)));
    }
}

TEST_F(JournalSetting, AFolderThatCannotTakeRecordsChangesNothing) {
    ASSERT_TRUE(storeHash(quickHash(QStringLiteral("учитель"), 1000)));
    ASSERT_EQ(setJournalFolder(journal()).exitCode, 0);
    const QByteArray before = content();
    QFile file(dir_.path() + QStringLiteral("/a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString folder;
        QString message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Папка журнала не указана. Ничего не изменено.")},
        {QStringLiteral("   "), QStringLiteral("Папка журнала не указана. Ничего не изменено.")},
        {QStringLiteral("journal"), QStringLiteral("Укажите полный путь к папке журнала, например %1, а не journal. "
                                                   "Ничего не изменено.")
                                        .arg(defaultJournalFolder())},
        {dir_.path() + QStringLiteral("/missing"),
         QStringLiteral("Папки %1/missing нет. Создайте её или подключите сетевую папку и повторите. Ничего не изменено.")
             .arg(dir_.path())},
        {file.fileName(), QStringLiteral("%1 - не папка. Ничего не изменено.").arg(file.fileName())},
        // Nobody, root included, creates a file there.
        {QStringLiteral("/proc"), QStringLiteral("В папку /proc не удаётся записать файл: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const ToolOutcome outcome = setJournalFolder(c.folder);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.message.startsWith(c.message)) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Ничего не изменено.")));
        EXPECT_EQ(content(), before);
    }
    EXPECT_EQ(journal::folderSetting(), journal());
}

// The probe file that shows the folder takes a new file is gone again; the settings are readable
// by every account whatever the umask of the administrator.
TEST_F(JournalSetting, LeavesNoProbeAndASettingEveryoneReads) {
    const mode_t saved = ::umask(077);
    const ToolOutcome outcome = setJournalFolder(journal());
    ::umask(saved);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message.toStdString();
    EXPECT_TRUE(QDir(journal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(modeOf(settings()), 0644);
    EXPECT_EQ(modeOf(QFileInfo(settings()).absolutePath()), 0755);
}

// Where a folder's permissions speak for the pupils' accounts, the administrator is told what they
// mean; a drop box (others may add, not list) draws no warning.
TEST_F(JournalSetting, WarnsOfAFolderPupilsCannotAddToOrCanList) {
    struct Case {
        int mode;
        bool cannotAdd;
        bool canList;
    };
    const Case cases[] = {{03733, false, false}, {01777, false, true}, {0755, true, true}, {0700, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(journal()).constData(), mode_t(c.mode)), 0);
        const ToolOutcome outcome = setJournalFolder(journal());
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message.toStdString();
        EXPECT_EQ(outcome.message.contains(QStringLiteral("остальные пользователи не могут добавлять файлы")), c.cannotAdd)
            << outcome.message.toStdString();
        EXPECT_EQ(outcome.message.contains(QStringLiteral("любой пользователь может просмотреть записи")), c.canList)
            << outcome.message.toStdString();
    }
}

} // namespace
} // namespace kontrol::password
