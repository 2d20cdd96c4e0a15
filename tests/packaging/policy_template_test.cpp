// The administrative template for Group Policy (packaging/windows/policy): the ADMX and its ADML in
// each language are well-formed XML of Group Policy's schema, the policies write exactly the keys
// and value names the programs read (the constants of the code, not a copy of them), as plain
// strings (kontrol does not expand environment variables), and every text and field the ADMX names
// is there in each language.
#include "journal/folder_setting.h"
#include "journal/machine_settings.h"
#include "kontrol/exit_password.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <set>
#include <utility>

namespace {

// Root elements are compared as "namespace|localName", as the readers build them.
const QString kNamespace = QStringLiteral("http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions");
// The folder comes from the `POLICY_FOLDER` preprocessor definition. The ADMX sits in it, and each
// language's ADML sits in a subfolder named after the language.
const QString kFolder = QStringLiteral(POLICY_FOLDER);
// The first language's string ids become the reference for the others, and only "ru-RU" may
// contain Cyrillic.
const QStringList kLanguages = {QStringLiteral("ru-RU"), QStringLiteral("en-US")};

// `kind` is the element's tag name. An empty `key` means the element writes under its policy's
// key.
struct Element {
    QString id, kind, key, valueName;
    QMap<QString, QString> attributes;
};
struct Policy {
    // `presentation` keeps the raw attribute, of the form "$(presentation.id)".
    QString name, policyClass, key, presentation;
    QList<Element> elements;
};
struct Admx {
    QString root;
    QList<Policy> policies;
    // Ids taken from any attribute of any element whose whole value is "$(string.id)" or
    // "$(presentation.id)".
    QSet<QString> stringRefs, presentationRefs;
};
struct Adml {
    QString root;
    QSet<QString> strings;
    // The character data of the whole file, joined together, used only for the language check.
    QString allText;
    QMap<QString, QSet<QString>> presentations;  // id -> refIds of its fields
};

// Reads the whole file; fails the test on any XML error.
QString parseError(QXmlStreamReader& xml, const QString& file) {
    // An empty result means no XML error; callers test it with `isEmpty()`.
    return xml.hasError() ? QStringLiteral("%1:%2: %3").arg(file).arg(xml.lineNumber()).arg(xml.errorString()) : QString();
}

void noteRefs(const QXmlStreamAttributes& attributes, Admx& admx) {
    // The pattern must match the whole value. For example, "$(string.X)" adds "X" to `stringRefs`.
    static const QRegularExpression ref(QStringLiteral("^\\$\\((string|presentation)\\.([^)]+)\\)$"));
    for (const auto& a : attributes) {
        const auto match = ref.match(a.value().toString());
        if (!match.hasMatch()) continue;
        (match.captured(1) == QLatin1String("string") ? admx.stringRefs : admx.presentationRefs) << match.captured(2);
    }
}

Admx readAdmx(const QString& file, QString* error) {
    Admx admx;
    QFile in(file);
    // `error` must not be null. An unreadable file is reported through it, and an empty `Admx` is
    // returned.
    if (!in.open(QIODevice::ReadOnly)) {
        *error = file + QStringLiteral(": cannot be read");
        return admx;
    }
    QXmlStreamReader xml(&in);
    Policy* policy = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // The first start element is the root.
        if (admx.root.isEmpty()) admx.root = xml.namespaceUri().toString() + u'|' + xml.name().toString();
        // References are collected from every element, not only from policies.
        noteRefs(xml.attributes(), admx);
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("policy")) {
            admx.policies.append({a.value(QLatin1String("name")).toString(), a.value(QLatin1String("class")).toString(),
                                  a.value(QLatin1String("key")).toString(),
                                  a.value(QLatin1String("presentation")).toString(), {}});
            // Fields attach to the most recent policy; field elements met before any policy are
            // dropped while the pointer is null.
            policy = &admx.policies.back();
        } else if (policy && (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("decimal") ||
                              xml.name() == QLatin1String("enum") || xml.name() == QLatin1String("boolean") ||
                              xml.name() == QLatin1String("list") || xml.name() == QLatin1String("multiText"))) {
            Element e{a.value(QLatin1String("id")).toString(), xml.name().toString(),
                      a.value(QLatin1String("key")).toString(), a.value(QLatin1String("valueName")).toString(), {}};
            for (const auto& attribute : a) e.attributes.insert(attribute.name().toString(), attribute.value().toString());
            policy->elements.append(e);
        }
    }
    *error = parseError(xml, file);
    return admx;
}

Adml readAdml(const QString& file, QString* error) {
    Adml adml;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = file + QStringLiteral(": cannot be read");
        return adml;
    }
    QXmlStreamReader xml(&in);
    QString presentation;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Text is collected before start elements are filtered, so character data from every
        // element counts.
        if (token == QXmlStreamReader::Characters) adml.allText += xml.text();
        if (token != QXmlStreamReader::StartElement) continue;
        if (adml.root.isEmpty()) adml.root = xml.namespaceUri().toString() + u'|' + xml.name().toString();
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("string")) adml.strings << a.value(QLatin1String("id")).toString();
        if (xml.name() == QLatin1String("presentation")) {
            presentation = a.value(QLatin1String("id")).toString();
            // The entry is created even if the presentation has no fields, so the lookup by id
            // later still finds it.
            adml.presentations[presentation];
        }
        // Any element with a `refId` that follows a presentation counts as a field of that
        // presentation, until the next presentation starts.
        if (!presentation.isEmpty() && a.hasAttribute(QLatin1String("refId")))
            adml.presentations[presentation] << a.value(QLatin1String("refId")).toString();
    }
    *error = parseError(xml, file);
    return adml;
}

// "journal/folder" -> {"<policy key>\journal", "folder"}: where Group Policy must write a setting.
std::pair<QString, QString> policyValueOf(const char* settingKey) {
    const QString key = QLatin1String(settingKey);
    const qsizetype slash = key.lastIndexOf(u'/');
    // For example, "journal/folder" has its last slash at 7. The key becomes the policy key +
    // "\journal", and the value name becomes "folder". Inner slashes turn into backslashes.
    return {QLatin1String(journal::settings::kPolicyRegistryKey) + u'\\' + key.left(slash).replace(u'/', u'\\'),
            key.mid(slash + 1)};
}

TEST(PolicyTemplate, NamesExactlyTheKeysAndValuesTheProgramsRead) {
    QString error;
    const Admx admx = readAdmx(kFolder + QStringLiteral("/SewingClassroom.admx"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(admx.root, kNamespace + QStringLiteral("|policyDefinitions"));

    std::set<std::pair<QString, QString>> written;
    for (const Policy& p : admx.policies) {
        // Computer policies: HKEY_LOCAL_MACHINE, which kontrol reads, not the user's hive.
        EXPECT_EQ(p.policyClass, QStringLiteral("Machine")) << p.name.toStdString();
        for (const Element& e : p.elements) {
            // Only text fields are expected, so every value is written as a string.
            EXPECT_EQ(e.kind, QStringLiteral("text")) << e.id.toStdString();
            EXPECT_NE(e.attributes.value(QStringLiteral("expandable")), QStringLiteral("true"))
                << e.id.toStdString() << ": an expandable string, which kontrol would read unexpanded";
            EXPECT_EQ(e.attributes.value(QStringLiteral("required")), QStringLiteral("true")) << e.id.toStdString();
            // An element's own key overrides its policy's key.
            written.insert({e.key.isEmpty() ? p.key : e.key, e.valueName});
        }
    }
    const std::set<std::pair<QString, QString>> read = {policyValueOf(journal::kFolderKey),
                                                        policyValueOf(kontrol::password::kKey)};
    // Set equality: no value may be missing, none may be extra, and duplicates count once.
    EXPECT_EQ(written, read);
    // The machine's own key differs only by the policy key's "Policies\".
    EXPECT_EQ(QString(QLatin1String(journal::settings::kPolicyRegistryKey)).remove(QStringLiteral("Policies\\")),
              QLatin1String(journal::settings::kMachineRegistryKey));
}

TEST(PolicyTemplate, EachLanguageHasEveryTextAndField) {
    QString error;
    const Admx admx = readAdmx(kFolder + QStringLiteral("/SewingClassroom.admx"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Guards against a template with no string references, which would make the loop below check
    // nothing.
    ASSERT_FALSE(admx.stringRefs.isEmpty());
    QSet<QString> firstStrings;
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const Adml adml = readAdml(kFolder + u'/' + language + QStringLiteral("/SewingClassroom.adml"), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(adml.root, kNamespace + QStringLiteral("|policyDefinitionResources"));
        for (const QString& id : admx.stringRefs) EXPECT_TRUE(adml.strings.contains(id)) << "no string " << id.toStdString();
        // The first language read sets the reference set; every later language must hold exactly
        // the same ids.
        if (firstStrings.isEmpty()) firstStrings = adml.strings;
        EXPECT_EQ(adml.strings, firstStrings) << "the languages hold different texts";
        for (const Policy& p : admx.policies) {
            // Stripping "$(presentation." and ")" leaves the bare id used by the ADML.
            const QString id = QString(p.presentation).remove(QStringLiteral("$(presentation.")).remove(u')');
            ASSERT_TRUE(adml.presentations.contains(id)) << "no presentation " << id.toStdString();
            QSet<QString> fields;
            for (const Element& e : p.elements) fields << e.id;
            // A presentation's fields must be exactly its policy's element ids, no more and no
            // fewer.
            EXPECT_EQ(adml.presentations.value(id), fields) << id.toStdString();
        }
        // A Cyrillic letter anywhere in the text marks Russian; English text must contain none,
        // and Russian text must contain some.
        const bool cyrillic = adml.allText.contains(QRegularExpression(QStringLiteral("[а-яА-Я]")));
        EXPECT_EQ(cyrillic, language == QLatin1String("ru-RU"));
    }
}

} // namespace
