#include "journal/machine_settings.h"

#include "journal/machine_settings_p.h"
#include "journal/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace journal::settings {

QString& fileForTesting() {
    static QString file;
    return file;
}

QString& policyFileForTesting() {
    static QString file;
    return file;
}

namespace {

using Kind = StoreResult::Kind;

// Replaces the file's content in one step: it is written under a temporary name beside the file,
// made readable by every account whatever the umask, and only then renamed over the file, so a
// reader sees the old content or the new, never a part. An empty `content` removes the file.
bool replaceFile(const QString& file, const QByteArray& content) {
    if (content.isEmpty()) return !QFile::exists(file) || QFile::remove(file);
    return writeWhole(file, content, 0644);
}

// The file's whole content, or nothing when it cannot be read; empty when there is no file.
std::optional<QByteArray> fileContent(const QString& file) {
    if (!QFileInfo::exists(file)) return QByteArray();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    return in.readAll();
}

// The settings file's content with the one key changed, written by QSettings itself (which knows
// how to quote a value with commas, backslashes or letters beyond ASCII) into a private copy, so
// that every other group and key comes through as QSettings reads it.
std::optional<QByteArray> withValue(const QByteArray& content, const QString& key,
                                    const std::optional<QString>& value) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return std::nullopt;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    {
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) return std::nullopt;
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (value) settings.setValue(key, *value);
        else settings.remove(key);
        settings.sync();
        if (settings.status() == QSettings::AccessError) return std::nullopt;
    }
    return fileContent(copy);
}

} // namespace

Choice choose(Held policy, Held machine) {
    const bool ignored = policy == Held::Unusable;
    if (policy == Held::Usable) return {Origin::Policy, false};
    if (machine == Held::Usable) return {Origin::Machine, ignored};
    return {Origin::None, ignored};
}

namespace {

// What one layer holds for `key`, and its text when it holds one: a value of another kind (a
// number in the registry) is there but cannot be used.
Held heldIn(const QVariant& value, const Usable& usable, QString* text) {
    if (!value.isValid()) return Held::Nothing;
    if (value.typeId() != QMetaType::QString) return Held::Unusable;
    *text = value.toString();
    return usable(*text) ? Held::Usable : Held::Unusable;
}

} // namespace

std::optional<QString> machineValue(const QString& key) {
    const QVariant value = open()->value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

InForce inForce(const QString& key, const Usable& usable) {
    QString policy;
    QString machine;
    const Held fromPolicy = heldIn(policyValue(key), usable, &policy);
    const Held fromMachine = heldIn(open()->value(key), usable, &machine);
    const Choice choice = choose(fromPolicy, fromMachine);
    InForce result;
    result.origin = choice.origin;
    result.policyIgnored = choice.policyIgnored;
    if (choice.origin == Origin::Policy) result.value = policy;
    if (choice.origin == Origin::Machine) result.value = machine;
    return result;
}

QString place() {
    // Asked of QSettings only for the registry key: opening the file would read it for nothing.
    return inFile() ? filePath() : open()->fileName();
}

StoreResult store(const QString& key, const std::optional<QString>& value, const std::function<bool()>& readsBack) {
    const QString where = place();
    // What is there now, to be put back if the new settings do not read back as meant.
    std::optional<QByteArray> previousContent;
    QVariant previousValue;
    if (inFile()) {
        if (const StoreResult ready = prepareFolder(where); ready.kind != Kind::Stored) return ready;
        previousContent = fileContent(where);
        if (!previousContent) return {Kind::CannotWrite};
        // The file is written here rather than by QSettings in place, which would create a new file
        // with the umask's permissions; the read-back shows that QSettings reads it as meant.
        const auto content = withValue(*previousContent, key, value);
        if (!content || !replaceFile(where, *content)) return {Kind::CannotWrite};
    } else {
        const auto registry = open();
        previousValue = registry->value(key);
        if (value) registry->setValue(key, *value);
        else registry->remove(key);
        registry->sync();
        if (registry->status() != QSettings::NoError) return {Kind::CannotWrite};
    }

    if (readsBack()) return {};

    bool restored = false;
    if (inFile()) {
        restored = replaceFile(where, *previousContent);
    } else {
        const auto registry = open();
        if (previousValue.isValid()) registry->setValue(key, previousValue);
        else registry->remove(key);
        registry->sync();
        restored = registry->status() == QSettings::NoError;
    }
    return {Kind::DoesNotReadBack, {}, restored};
}

namespace testing {
void useFileForTesting(const QString& file) { fileForTesting() = file; }
void usePolicyFileForTesting(const QString& file) { policyFileForTesting() = file; }
} // namespace testing

} // namespace journal::settings
