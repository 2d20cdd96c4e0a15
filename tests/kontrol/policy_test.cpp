// Group Policy's layer over the machine's own settings: which of the two holds for the exit password
// and the journal folder, a policy withdrawn, and what kontrol-password writes and says while a
// policy sets what it changes. The policy's settings and the machine's own are files here, as the
// tests put them in place of the registry.
//
// QSettings keeps what it has read of a file while its size and time stay the same, so every case
// writes files of its own.
#include "journal/folder_setting.h"
#include "journal/machine_settings.h"
#include "kontrol/exit_password.h"
#include "kontrol/password_tool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kontrol::password {
namespace {

using journal::settings::Choice;
using journal::settings::choose;
using journal::settings::Held;
using journal::settings::Origin;

// ---- The order of the layers --------------------------------------------------------------------

TEST(PolicyLayer, AUsablePolicyValueComesFirstAndABrokenOneIsPassedOver) {
    struct Case {
        Held policy, machine;
        Origin origin;
        bool policyIgnored;
    };
    const Case cases[] = {
        {Held::Usable, Held::Usable, Origin::Policy, false},
        {Held::Usable, Held::Unusable, Origin::Policy, false},
        {Held::Usable, Held::Nothing, Origin::Policy, false},
        {Held::Nothing, Held::Usable, Origin::Machine, false},     // no policy, or one withdrawn
        {Held::Unusable, Held::Usable, Origin::Machine, true},     // a mistake in the policy
        {Held::Nothing, Held::Nothing, Origin::None, false},       // the program's default
        {Held::Nothing, Held::Unusable, Origin::None, false},
        {Held::Unusable, Held::Nothing, Origin::None, true},
        {Held::Unusable, Held::Unusable, Origin::None, true},
    };
    for (const Case& c : cases) {
        const Choice choice = choose(c.policy, c.machine);
        EXPECT_EQ(choice.origin, c.origin) << int(c.policy) << " " << int(c.machine);
        EXPECT_EQ(choice.policyIgnored, c.policyIgnored) << int(c.policy) << " " << int(c.machine);
    }
}

// ---- Both layers as files -------------------------------------------------------------------------

// A password of few iterations, quick to check, with a salt of its own.
QString quickHash(const QString& password, const char* salt = "0123456789abcdef") {
    return encode(derive(password, QByteArray(salt), 1000));
}

class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // QTemporaryDir creates its directory for the owner alone; this widens it to 0755, and the
        // fixture stops if chmod fails.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
        // These two folders serve as the machine's and the policy's journal folders in the cases
        // below, so they are made once before any case names them.
        ASSERT_TRUE(QDir().mkpath(folder("machine-journal")));
        ASSERT_TRUE(QDir().mkpath(folder("policy-journal")));
    }
    void TearDown() override {
        // After each test both redirections are handed an empty path, since the files they point
        // at go away with dir_.
        journal::settings::testing::useFileForTesting(QString());
        journal::settings::testing::usePolicyFileForTesting(QString());
    }

    QString folder(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // Each layer's file, written afresh under a name of its own; a layer with no values has no file.
    void use(const char* name, const QMap<QString, QString>& machine, const QMap<QString, QString>& policy) {
        // The case name becomes the subdirectory, so the cases of one test need names that differ;
        // both paths are passed on even when a layer's file is never written.
        const QString base = dir_.filePath(QLatin1String(name));
        journal::settings::testing::useFileForTesting(write(base + QStringLiteral("/machine/kontrol.ini"), machine));
        journal::settings::testing::usePolicyFileForTesting(write(base + QStringLiteral("/policy/kontrol.ini"), policy));
    }
    static QString write(const QString& file, const QMap<QString, QString>& values) {
        // The directory is made even for an empty layer, but no file is created then, so that
        // layer reads as holding nothing. The QSettings object writes its values out when it is
        // destroyed at the end of the block, before the path is returned.
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!values.isEmpty()) {
            QSettings settings(file, QSettings::IniFormat);
            for (auto it = values.begin(); it != values.end(); ++it) settings.setValue(it.key(), it.value());
        }
        return file;
    }
    // A QSettings opened on the one file reads that file alone, past both layers, so a test sees
    // exactly what was written there.
    static QString read(const QString& file, const char* key) { return QSettings(file, QSettings::IniFormat).value(QLatin1String(key)).toString(); }

    QTemporaryDir dir_;
};

// The keys as the settings files name them, as QStrings to fill the case maps.
const QString kPassword = QLatin1String(kKey);
const QString kFolder = QLatin1String(journal::kFolderKey);

TEST_F(Layers, ThePasswordAndTheFolderInForceComeFromTheRightLayer) {
    const QString machineHash = quickHash(QStringLiteral("компьютер"));
    const QString policyHash = quickHash(QStringLiteral("политика"));
    const QString machineFolder = folder("machine-journal");
    const QString policyFolder = folder("policy-journal");
    struct Case {
        const char* name;
        QMap<QString, QString> machine, policy;
        // Where nothing usable is set, "5830" is the password that ends the test, as the cases
        // with Origin::None show.
        QString password;  // the one that ends the test
        Origin passwordFrom;
        QString journal;
        Origin journalFrom;
    };
    // "each setting its own layer" shows that a layer is chosen key by key, not file by file. In
    // "a broken policy hash and a blank policy folder", a plain password is not a hash and a
    // folder of spaces counts as unusable, so both keys fall back to the machine. The last case
    // falls through to the default.
    const Case cases[] = {
        {"nothing set", {}, {}, QStringLiteral("5830"), Origin::None, {}, Origin::None},
        {"the machine's own", {{kPassword, machineHash}, {kFolder, machineFolder}}, {},
         QStringLiteral("компьютер"), Origin::Machine, machineFolder, Origin::Machine},
        {"policy over the machine's own", {{kPassword, machineHash}, {kFolder, machineFolder}},
         {{kPassword, policyHash}, {kFolder, policyFolder}}, QStringLiteral("политика"), Origin::Policy, policyFolder,
         Origin::Policy},
        {"policy alone", {}, {{kPassword, policyHash}, {kFolder, policyFolder}}, QStringLiteral("политика"),
         Origin::Policy, policyFolder, Origin::Policy},
        {"each setting its own layer", {{kPassword, machineHash}}, {{kFolder, policyFolder}},
         QStringLiteral("компьютер"), Origin::Machine, policyFolder, Origin::Policy},
        {"a broken policy hash and a blank policy folder", {{kPassword, machineHash}, {kFolder, machineFolder}},
         {{kPassword, QStringLiteral("политика")}, {kFolder, QStringLiteral("  ")}}, QStringLiteral("компьютер"),
         Origin::Machine, machineFolder, Origin::Machine},
        {"a broken policy hash over nothing", {}, {{kPassword, QStringLiteral("pbkdf2-sha256$1000$00$00")}},
         QStringLiteral("5830"), Origin::None, {}, Origin::None},
    };
    for (const Case& c : cases) {
        use(c.name, c.machine, c.policy);
        SCOPED_TRACE(c.name);
        // For each case the hash in force must come from the expected layer, the expected password
        // must open it, and the folder must match along with its origin.
        EXPECT_EQ(hashInForce().origin, c.passwordFrom);
        EXPECT_TRUE(isExitPassword(c.password));
        // Once another password is in force, the default must stop working rather than stay on as
        // a fallback.
        if (c.password != QStringLiteral("5830")) EXPECT_FALSE(isExitPassword(QStringLiteral("5830")));
        EXPECT_EQ(journal::folderSetting(), c.journal);
        EXPECT_EQ(journal::folderInForce().origin, c.journalFrom);
    }
}

TEST_F(Layers, AWithdrawnPolicyLeavesTheMachinesOwnInForce) {
    use("withdrawn", {{kPassword, quickHash(QStringLiteral("компьютер"))}, {kFolder, folder("machine-journal")}},
        {{kPassword, quickHash(QStringLiteral("политика"))}, {kFolder, folder("policy-journal")}});
    // These first confirm that the policy holds, so the checks after the removal show the change
    // came from the file being gone.
    ASSERT_TRUE(isExitPassword(QStringLiteral("политика")));
    ASSERT_EQ(journal::folderSetting(), folder("policy-journal"));

    // policyPlace is the path the fixture set for the policy layer. Deleting the file withdraws
    // the policy, and the very next reads must fall back to the machine layer with no other step.
    ASSERT_TRUE(QFile::remove(journal::settings::policyPlace()));
    EXPECT_TRUE(isExitPassword(QStringLiteral("компьютер")));
    EXPECT_FALSE(isExitPassword(QStringLiteral("политика")));
    EXPECT_EQ(journal::folderSetting(), folder("machine-journal"));
    EXPECT_EQ(journal::folderInForce().origin, Origin::Machine);
}

// ---- kontrol-password under a policy ------------------------------------------------------------

// The fault this guards against: the tool read back what it wrote through both layers, found the
// policy's value, took its write for a failure and undid it.
TEST_F(Layers, TheToolWritesTheMachinesOwnSettingAndSaysThatThePolicyHolds) {
    // Only the policy layer holds values, so the machine file does not exist yet when its path is
    // taken.
    use("tool", {}, {{kPassword, quickHash(QStringLiteral("политика"))}, {kFolder, folder("policy-journal")}});
    // The machine layer's own file, read directly later to see what the tool wrote.
    const QString machineFile = journal::settings::filePath();

    // The tool is given the same new password twice and must succeed with exit code 0 under a
    // policy.
    const ToolOutcome password = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый"));
    ASSERT_EQ(password.exitCode, 0) << password.message.toStdString();
    // The message must say that group policy sets the exit password. The new hash must still reach
    // the machine layer, while the policy password stays the one in force.
    EXPECT_TRUE(password.message.contains(QStringLiteral("пароль выхода задаёт групповая политика")))
        << password.message.toStdString();
    ASSERT_TRUE(machineHash().has_value());
    EXPECT_TRUE(matches(QStringLiteral("новый"), *machineHash()));
    EXPECT_TRUE(isExitPassword(QStringLiteral("политика")));  // the policy still holds

    const ToolOutcome on = setJournalFolder(folder("machine-journal"));
    ASSERT_EQ(on.exitCode, 0) << on.message.toStdString();
    EXPECT_TRUE(on.message.contains(QStringLiteral("папку журнала задаёт групповая политика")) &&
                on.message.contains(folder("policy-journal")))
        << on.message.toStdString();
    // The folder the tool wrote is checked in the machine file itself, while the folder in force
    // stays the policy's.
    EXPECT_EQ(read(machineFile, journal::kFolderKey), folder("machine-journal"));
    EXPECT_EQ(journal::folderSetting(), folder("policy-journal"));

    // Turning the journal off empties only the machine's folder setting; the policy's folder stays
    // in force and the message names the policy.
    const ToolOutcome off = turnJournalOff();
    ASSERT_EQ(off.exitCode, 0) << off.message.toStdString();
    EXPECT_TRUE(off.message.contains(QStringLiteral("групповая политика"))) << off.message.toStdString();
    EXPECT_TRUE(journal::machineFolderSetting().isEmpty());
    EXPECT_EQ(journal::folderSetting(), folder("policy-journal"));
}

TEST_F(Layers, TheToolSaysNothingOfAPolicyThatSetsNothingAndWarnsOfABrokenOne) {
    use("no policy", {}, {});
    ToolOutcome outcome = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый"));
    ASSERT_EQ(outcome.exitCode, 0);
    // The stem "политик" matches any form of the word, so neither message may mention a policy at
    // all when the policy layer holds nothing.
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("политик"))) << outcome.message.toStdString();
    outcome = setJournalFolder(folder("machine-journal"));
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("политик"))) << outcome.message.toStdString();

    // A plain password in the policy layer is not a hash: the tool still succeeds, warns that this
    // is not a password hash, and the machine layer's value holds.
    use("broken policy", {}, {{kPassword, QStringLiteral("5830")}});
    outcome = changeExitPassword(QStringLiteral("новый"), QStringLiteral("новый"));
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("это не хеш пароля"))) << outcome.message.toStdString();
    EXPECT_EQ(hashInForce().origin, Origin::Machine);
}

// ---- A hash given to the tool ---------------------------------------------------------------------

TEST_F(Layers, AGivenHashIsStoredOnlyWhenItIsOne) {
    // The salt differs from quickHash's default, so this hash differs from every other hash in the
    // file.
    const QString good = quickHash(QStringLiteral("учитель"), "fedcba9876543210");
    struct Case {
        const char* name;
        QString given;
        bool stored;
    };
    // Only the exact printed form, or that form followed by "\r", is stored. The plain password,
    // empty text, an unknown scheme name, a truncated key, and a hash-shaped string whose
    // iteration count is one over kMaxIterations each give exit code 1.
    const Case cases[] = {
        {"as --hash prints it", good, true},
        {"with a Windows line end", good + QStringLiteral("\r"), true},
        {"the password itself", QStringLiteral("учитель"), false},
        {"empty", QString(), false},
        {"an unknown scheme", QString(good).replace(QStringLiteral("pbkdf2-sha256"), QStringLiteral("md5")), false},
        {"a key cut short", good.left(good.size() - 2), false},
        {"too many iterations", QStringLiteral("pbkdf2-sha256$%1$00$%2").arg(kMaxIterations + 1).arg(QString(64, u'0')),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.name, {}, {});
        const ToolOutcome outcome = setExitPasswordHash(c.given);
        EXPECT_EQ(outcome.exitCode, c.stored ? 0 : 1) << outcome.message.toStdString();
        // A rejected hash must leave no machine file behind at all.
        EXPECT_EQ(QFile::exists(journal::settings::filePath()), c.stored);
        const auto stored = settingHash();
        ASSERT_EQ(stored.has_value(), c.stored);
        // A stored hash re-encodes to the clean printed form, so the trailing "\r" has been
        // dropped.
        if (stored) EXPECT_EQ(encode(*stored), good);
        // What the tool says never repeats the hash.
        if (!c.given.isEmpty()) EXPECT_FALSE(outcome.message.contains(c.given.trimmed()));
    }
}

// machineSettingsText prints key=value lines, each ending in "\n", in the order journal, password,
// and then policy-journal and policy-password. The machine keys appear even when empty; the policy
// keys appear only when the policy sets them.
TEST_F(Layers, TheMachinesSettingsForScriptsNameEachLayer) {
    const QString machineHash = quickHash(QStringLiteral("компьютер"));
    const QString policyHash = quickHash(QStringLiteral("политика"));
    use("empty", {}, {});
    EXPECT_EQ(machineSettingsText(), QStringLiteral("journal=\npassword=\n"));
    use("machine", {{kPassword, machineHash}, {kFolder, folder("machine-journal")}}, {});
    EXPECT_EQ(machineSettingsText(),
              QStringLiteral("journal=%1\npassword=%2\n").arg(folder("machine-journal"), machineHash));
    use("both", {{kPassword, machineHash}}, {{kPassword, policyHash}, {kFolder, folder("policy-journal")}});
    EXPECT_EQ(machineSettingsText(), QStringLiteral("journal=\npassword=%1\npolicy-journal=%2\npolicy-password=%3\n")
                                         .arg(machineHash, folder("policy-journal"), policyHash));
}

} // namespace
} // namespace kontrol::password
