// The exit password: its built-in default, the system-wide setting that replaces it, the fall-back
// when that setting is broken, and the tool that writes it. The system-wide settings location is
// redirected into a temporary folder for every test.
#include "kontrol/exit_password.h"
#include "kontrol/password_tool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace kontrol::password {
namespace {

class ExitPassword : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir_.path());
    }

    QString file() const { return dir_.path() + QStringLiteral("/SewingClassroom/kontrol.ini"); }

    void writeFile(const QByteArray& content) const {
        QDir().mkpath(dir_.path() + QStringLiteral("/SewingClassroom"));
        QFile out(file());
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
        "[exit\npassword=pbkdf2-sha256$1000$00ff$" + key + "\n",
        QByteArray("\x00\xff\xfe[\x01=\x02\n\x80", 9),
    };
    for (const QByteArray& content : broken) {
        writeFile(content);
        expectBuiltIn(storedHash());
    }
    writeFile(broken[0]);
    EXPECT_TRUE(isExitPassword(QStringLiteral("5830")));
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
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, blocker.fileName());

    const ToolOutcome outcome = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Не удалось записать пароль"))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Ничего не изменено.")));
    expectBuiltIn(storedHash());
}

} // namespace
} // namespace kontrol::password
