// The exit password: its built-in default, the setting that replaces it, the fall-back when that
// setting is broken, and the tool that writes it. Every test puts the setting in a temporary folder
// of its own.
//
// QSettings keeps what it has read of a file for as long as the file's size and time stamp stay the
// same, so a test that reads a file and rewrites it at once with as many bytes may be shown the old
// content: a test that needs several contents uses several files.
#include "kontrol/exit_password.h"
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

// The process's umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }

private:
    mode_t saved_;
};

int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return int(info.st_mode & 07777);
}

class ExitPassword : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Like /etc: others may pass through the folders above the setting's own.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
        testing::useSettingsFileForTesting(file());
    }
    void TearDown() override { testing::useSettingsFileForTesting(QString()); }

    QString folder() const { return dir_.path() + QStringLiteral("/SewingClassroom"); }
    QString file() const { return folder() + QStringLiteral("/kontrol.ini"); }

    // Writes the setting's file as it is now named.
    static void writeFile(const QByteArray& content) {
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile out(settingsFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }

    QByteArray readFile() const {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static void expectBuiltIn(const Hash& hash) {
        const Hash builtIn = builtInHash();
        EXPECT_EQ(hash.salt, builtIn.salt);
        EXPECT_EQ(hash.iterations, builtIn.iterations);
        EXPECT_EQ(hash.key, builtIn.key);
    }

    QTemporaryDir dir_;
};

// Published PBKDF2-HMAC-SHA256 test vectors, among them a key longer than one hash block.
TEST(Pbkdf2Sha256, GivesThePublishedKeys) {
    struct Case {
        QByteArray password, salt;
        int iterations;
        int keyBytes;
        const char* key;
    };
    const Case cases[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pbkdf2Sha256(c.password, c.salt, c.iterations, c.keyBytes).toHex(), QByteArray(c.key)) << c.iterations;
}

TEST_F(ExitPassword, TheBuiltInHashIsASlowSaltedHashOf5830) {
    const Hash builtIn = builtInHash();
    EXPECT_EQ(builtIn.salt.size(), kSaltBytes);
    EXPECT_GE(builtIn.iterations, kIterations);
    EXPECT_EQ(builtIn.key.size(), kKeyBytes);
    EXPECT_EQ(derive(QStringLiteral("5830"), builtIn.salt, builtIn.iterations).key, builtIn.key);
}

TEST_F(ExitPassword, WithNothingSetTheBuiltInPasswordWorks) {
    expectBuiltIn(storedHash());
    EXPECT_TRUE(isExitPassword(QStringLiteral("5830")));
    EXPECT_FALSE(isExitPassword(QStringLiteral("5831")));
}

TEST_F(ExitPassword, ComparesTheWholeTextExactly) {
    // A quick hash of the same password: exactness does not depend on the iteration count.
    const Hash hash = derive(QStringLiteral("5830"), QByteArray("0123456789abcdef"), 1000);
    EXPECT_TRUE(matches(QStringLiteral("5830"), hash));
    for (const QString& wrong : {QStringLiteral(" 5830"), QStringLiteral("5830 "), QStringLiteral("a5830b"),
                                 QStringLiteral("58300"), QStringLiteral("583"), QString(), QStringLiteral("5830\n")})
        EXPECT_FALSE(matches(wrong, hash)) << wrong.toStdString();

    const Hash lettered = derive(QStringLiteral("Пароль"), QByteArray("0123456789abcdef"), 1000);
    EXPECT_TRUE(matches(QStringLiteral("Пароль"), lettered));
    EXPECT_FALSE(matches(QStringLiteral("пароль"), lettered));
    EXPECT_FALSE(matches(QStringLiteral("ПАРОЛЬ"), lettered));

    const QString longText(1000, QChar(u'ж'));
    EXPECT_TRUE(matches(longText, derive(longText, QByteArray("salt"), 1000)));
}

TEST_F(ExitPassword, ASetPasswordReplacesTheBuiltInOneAndOnlyItsHashIsStored) {
    const QString password = QStringLiteral("Новый пароль 7");
    ASSERT_TRUE(storeHash(makeHash(password)));

    EXPECT_TRUE(isExitPassword(password));
    EXPECT_FALSE(isExitPassword(QStringLiteral("5830")));

    const QByteArray content = readFile();
    EXPECT_TRUE(content.contains("pbkdf2-sha256$" + QByteArray::number(kIterations) + "$")) << content.constData();
    EXPECT_FALSE(content.contains(password.toUtf8()));
    EXPECT_FALSE(content.contains("\\x41d"));  // "Н" as QSettings would escape it
}

TEST_F(ExitPassword, EveryNewHashHasItsOwnRandomSalt) {
    const Hash first = makeHash(QStringLiteral("пароль"));
    const Hash second = makeHash(QStringLiteral("пароль"));
    EXPECT_EQ(first.salt.size(), kSaltBytes);
    EXPECT_EQ(first.iterations, kIterations);
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.key, second.key);
}

TEST_F(ExitPassword, EncodesAndDecodesAHash) {
    const Hash hash = derive(QStringLiteral("x"), QByteArray::fromHex("00ff10"), 1234);
    const auto decoded = decode(encode(hash));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->salt, hash.salt);
    EXPECT_EQ(decoded->iterations, 1234);
    EXPECT_EQ(decoded->key, hash.key);
}

TEST_F(ExitPassword, ABrokenSettingFallsBackToTheBuiltInPassword) {
    const QByteArray key(64, 'a');
    const QByteArray broken[] = {
        "[exit]\npassword=garbage\n",
        "[exit]\npassword=\n",
        "[exit]\npassword=md5$600000$00ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$many$00ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$0$00ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$-5$00ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$999999999$00ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$1000$$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$1000$zz$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$1000$0ff$" + key + "\n",
        "[exit]\npassword=pbkdf2-sha256$1000$00ff$abcd\n",
        "[exit]\npassword=pbkdf2-sha256$1000$00ff$" + key + "$extra\n",
        "[exit]\npassword=pbkdf2-sha256, 1000\n",  // read back as a list
        QByteArray("\x00\xff\xfe[\x01=\x02\n\x80", 9),
    };
    int number = 0;
    for (const QByteArray& content : broken) {
        testing::useSettingsFileForTesting(folder() + QStringLiteral("/broken%1.ini").arg(++number));
        writeFile(content);
        EXPECT_FALSE(settingHash().has_value()) << content.constData();
        expectBuiltIn(storedHash());  // a second read, of what QSettings keeps from the first
    }
    EXPECT_TRUE(isExitPassword(QStringLiteral("5830")));
}

// QSettings reads an unclosed section header with a complaint the first time and without one after
// that; whichever kontrol makes of such a file, it makes the same of it at every try.
TEST_F(ExitPassword, AFileReadWithAComplaintGivesTheSameAnswerEveryTime) {
    const Hash hash = derive(QStringLiteral("учитель"), QByteArray("0123456789abcdef"), 1000);
    writeFile("[exit\npassword=" + encode(hash).toLatin1() + "\n");
    const bool first = isExitPassword(QStringLiteral("учитель"));
    EXPECT_EQ(isExitPassword(QStringLiteral("учитель")), first);
    EXPECT_EQ(isExitPassword(QStringLiteral("5830")), !first);
}

TEST_F(ExitPassword, AnUnreadableSettingFallsBackToTheBuiltInPassword) {
    // A folder where the file should be cannot be read as settings by anyone.
    ASSERT_TRUE(QDir().mkpath(file()));
    expectBuiltIn(storedHash());
}

TEST_F(ExitPassword, TheToolWritesTheNewPassword) {
    const ToolOutcome outcome = changeExitPassword(QStringLiteral("швейка"), QStringLiteral("швейка"));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.message.contains(file())) << outcome.message.toStdString();
    EXPECT_TRUE(isExitPassword(QStringLiteral("швейка")));
    EXPECT_FALSE(readFile().contains(QStringLiteral("швейка").toUtf8()));
}

TEST_F(ExitPassword, TheToolRefusesAnEmptyPasswordAndChangesNothing) {
    ToolOutcome outcome = changeExitPassword(QString(), QString());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, QStringLiteral("Пароль не может быть пустым. Ничего не изменено."));
    EXPECT_FALSE(QFile::exists(file()));

    ASSERT_TRUE(storeHash(derive(QStringLiteral("старый"), QByteArray("0123456789abcdef"), 1000)));
    const QByteArray before = readFile();
    outcome = changeExitPassword(QString(), QString());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(readFile(), before);
}

TEST_F(ExitPassword, TheToolRefusesTwoDifferentTextsAndChangesNothing) {
    ASSERT_TRUE(storeHash(derive(QStringLiteral("старый"), QByteArray("0123456789abcdef"), 1000)));
    const QByteArray before = readFile();
    const ToolOutcome outcome = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый "));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, QStringLiteral("Пароли не совпадают. Ничего не изменено."));
    EXPECT_EQ(readFile(), before);
}

TEST_F(ExitPassword, TheToolSaysSoWhenItCannotWrite) {
    // The settings folder would have to be made inside a file: no one can write there.
    QFile blocker(dir_.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testing::useSettingsFileForTesting(blocker.fileName() + QStringLiteral("/SewingClassroom/kontrol.ini"));

    const ToolOutcome outcome = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Не удалось записать пароль"))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Ничего не изменено.")));
    expectBuiltIn(storedHash());
}

TEST_F(ExitPassword, TheToolRefusesAPasswordLongerThanTheFieldHolds) {
    ASSERT_TRUE(storeHash(derive(QStringLiteral("старый"), QByteArray("0123456789abcdef"), 1000)));
    const QByteArray before = readFile();

    const QString tooLong(kMaxPasswordLength + 1, QChar(u'ж'));
    const ToolOutcome refused = changeExitPassword(tooLong, tooLong);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.message,
              QStringLiteral("Пароль длиннее 32767 знаков не поместится в поле ввода kontrol. Ничего не изменено."));
    EXPECT_EQ(readFile(), before);

    const QString longest(kMaxPasswordLength, QChar(u'ж'));
    EXPECT_EQ(changeExitPassword(longest, longest).exitCode, 0);
    EXPECT_TRUE(isExitPassword(longest));
}

// --hash: the hash printed is one the setting takes as it stands (a password typed twice gives two
// hashes with salts of their own, both of which it matches); it refuses what changing the password
// refuses; and it writes nothing, not even over an earlier setting.
TEST_F(ExitPassword, TheToolPrintsAHashOfThePasswordAndWritesNothing) {
    const ToolOutcome first = hashOfPassword(QStringLiteral("швейка"), QStringLiteral("швейка"));
    const ToolOutcome second = hashOfPassword(QStringLiteral("швейка"), QStringLiteral("швейка"));
    ASSERT_EQ(first.exitCode, 0) << first.message.toStdString();
    EXPECT_NE(first.message, second.message);
    EXPECT_FALSE(first.message.contains(QStringLiteral("швейка")));
    EXPECT_FALSE(QFile::exists(file()));
    for (const QString& printed : {first.message, second.message}) {
        const std::optional<Hash> hash = decode(printed);
        ASSERT_TRUE(hash.has_value()) << printed.toStdString();
        EXPECT_EQ(hash->iterations, kIterations);
        EXPECT_TRUE(matches(QStringLiteral("швейка"), *hash));
        EXPECT_FALSE(matches(QStringLiteral("5830"), *hash));
    }
    // Written by an administrator elsewhere, the printed text is the setting.
    writeFile("[exit]\npassword=" + first.message.toLatin1() + '\n');
    EXPECT_TRUE(isExitPassword(QStringLiteral("швейка")));
    EXPECT_FALSE(isExitPassword(QStringLiteral("5830")));

    const QByteArray before = readFile();
    const QString tooLong(kMaxPasswordLength + 1, QChar(u'ж'));
    const struct {
        QString password, repeated, refusal;
    } refused[] = {
        {QString(), QString(), QStringLiteral("Пароль не может быть пустым.")},
        {QStringLiteral("новый"), QStringLiteral("новый "), QStringLiteral("Пароли не совпадают.")},
        {tooLong, tooLong, QStringLiteral("Пароль длиннее 32767 знаков не поместится в поле ввода kontrol.")},
    };
    for (const auto& row : refused) {
        const ToolOutcome outcome = hashOfPassword(row.password, row.repeated);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.message, row.refusal);
    }
    EXPECT_EQ(readFile(), before);
}

// Whatever the umask of the person running the tool, and whatever an earlier run under a strict
// umask left behind, the folder ends up rwxr-xr-x and the file rw-r--r--, so that kontrol, run by
// a pupil, can read the teacher's password.
TEST_F(ExitPassword, TheToolLeavesTheSettingReadableByEveryoneWhateverTheUmask) {
    const Umask strict(077);
    for (const bool leftFromAStrictRun : {false, true}) {
        SCOPED_TRACE(leftFromAStrictRun ? "folder 0700 and file 0600 already there" : "nothing there yet");
        // Two levels are missing in the first case: each is created open to others.
        const QString above = dir_.path() + QStringLiteral("/xdg");
        const QString file = above + QStringLiteral("/SewingClassroom/kontrol.ini");
        QDir(above).removeRecursively();
        testing::useSettingsFileForTesting(file);
        if (leftFromAStrictRun) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            ASSERT_EQ(::chmod(QFile::encodeName(above).constData(), 0755), 0);
            writeFile("[exit]\npassword=" + encode(derive(QStringLiteral("старый"), "salt", 1000)).toLatin1() + '\n');
            ASSERT_EQ(modeOf(QFileInfo(file).absolutePath()), 0700);
            ASSERT_EQ(modeOf(file), 0600);
        }

        const ToolOutcome outcome = changeExitPassword(QStringLiteral("швейка"), QStringLiteral("швейка"));
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message.toStdString();
        EXPECT_EQ(modeOf(above), 0755);
        EXPECT_EQ(modeOf(QFileInfo(file).absolutePath()), 0755);
        EXPECT_EQ(modeOf(file), 0644);
        EXPECT_TRUE(isExitPassword(QStringLiteral("швейка")));
    }
}

TEST_F(ExitPassword, TheToolRefusesWhenAFolderAboveKeepsOthersOut) {
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0700), 0);
    const ToolOutcome outcome = changeExitPassword(QStringLiteral("швейка"), QStringLiteral("швейка"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Папка %1 закрыта для других пользователей").arg(dir_.path())))
        << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Ничего не изменено.")));
    EXPECT_FALSE(QFile::exists(file()));
}

// A reader that opened the file before the write still reads the whole old content: the new file
// replaces the old one in one step instead of being written into it.
TEST_F(ExitPassword, AReaderNeverSeesAHalfWrittenSetting) {
    ASSERT_TRUE(storeHash(derive(QStringLiteral("старый"), QByteArray("0123456789abcdef"), 1000)));
    const QByteArray before = readFile();
    QFile reader(file());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    ASSERT_TRUE(storeHash(derive(QStringLiteral("новый"), QByteArray("fedcba9876543210"), 20000)));
    EXPECT_EQ(reader.readAll(), before);
    EXPECT_NE(readFile(), before);
    EXPECT_TRUE(matches(QStringLiteral("новый"), storedHash()));
}

// What is written is read back as kontrol reads it; a hash kontrol would not accept (here one asking
// for more iterations than kontrol checks) is not left behind: the setting is put back as it was.
TEST_F(ExitPassword, ASettingThatDoesNotReadBackAsWrittenIsUndone) {
    const Hash unreadable = derive(QStringLiteral("x"), QByteArray("0123456789abcdef"), 1);
    const Hash tooSlow{unreadable.salt, kMaxIterations + 1, unreadable.key};
    for (const bool hadOne : {false, true}) {
        SCOPED_TRACE(hadOne ? "over an earlier setting" : "with no setting before");
        QDir(folder()).removeRecursively();
        QByteArray before;
        if (hadOne) {
            ASSERT_TRUE(storeHash(derive(QStringLiteral("старый"), QByteArray("0123456789abcdef"), 1000)));
            before = readFile();
        }

        QString problem;
        EXPECT_FALSE(storeHash(tooSlow, &problem));
        EXPECT_EQ(problem, QStringLiteral("Записанный пароль не читается из %1 так, как он записан. "
                                          "Ничего не изменено.")
                               .arg(file()));
        EXPECT_EQ(QFile::exists(file()), hadOne);
        EXPECT_EQ(readFile(), before);
    }
    EXPECT_TRUE(matches(QStringLiteral("старый"), storedHash()));
}

} // namespace
} // namespace kontrol::password
