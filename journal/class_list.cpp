/*
 * Reads class lists exported from spreadsheets and writes them back. On import, decodeText picks
 * the encoding, detectSeparator picks the column separator, and splitRows cuts quoted CSV into
 * rows that keep their line numbers. Each row then gets its surname, name and class from a heading
 * row or by position, and is checked, normalised, and refused when invalid or repeated. foldName
 * and pupilKey give the forms that ignore case and ё, which sorting, lookup, completion and the
 * duplicate test all compare. classListFile writes a list that importClassList reads back, and
 * readClassLists loads every such file from the class-list folder.
 */
#include "journal/class_list.h"

#include "common/cp1251.h"
#include "journal/pupil.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace journal {
namespace {

// Lowercase with "ё" as "е" and "’" as "'", character for character (the length stays).
QString foldLetters(const QString& text) {
    QString out = text.toLower();
    for (QChar& ch : out) {
        if (ch == u'ё') ch = u'е';
        else if (ch == u'\u2019') ch = u'\'';
    }
    return out;
}

// Orders by folded surname, then folded name; the last line breaks ties between spellings that
// fold alike (Ёлкин, Елкин) by raw code units, so only pupils with identical surname and name stay
// in input order.
bool lessByName(const ListedPupil& a, const ListedPupil& b) {
    const int bySurname = foldName(a.surname).compare(foldName(b.surname));
    if (bySurname != 0) return bySurname < 0;
    const int byName = foldName(a.name).compare(foldName(b.name));
    if (byName != 0) return byName < 0;
    return a.surname < b.surname || (a.surname == b.surname && a.name < b.name);
}

// ---- Reading the bytes of an export ----------------------------------------------------------------

QString decodeText(const QByteArray& bytes, TextEncoding* encoding) {
    // A byte-order mark decides the encoding alone and is stripped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = TextEncoding::Utf8;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *encoding = TextEncoding::Utf16;
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Without a mark, UTF-8 is tried first, and plain ASCII passes as UTF-8; a single invalid
    // sequence sends the whole file to code page 1251.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        *encoding = TextEncoding::Utf8;
        return text;
    }
    // Not UTF-8: the code page Russian Windows and its spreadsheets write.
    *encoding = TextEncoding::Windows1251;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const char32_t ch = forms::fromCp1251(static_cast<unsigned char>(byte));
        // A byte that fromCp1251 maps to 0 becomes U+FFFD, so this branch yields one character per
        // byte.
        text.append(ch ? QChar(char16_t(ch)) : QChar(u'\uFFFD'));
    }
    return text;
}

// The separator most of the first rows hold outside quotation marks: ";" before a tab before ",".
QChar detectSeparator(const QString& text) {
    // A candidate scores the rows it appears in, not how often: a row with three semicolons adds
    // one. On a tie, or when none appears (an empty text), the earlier candidate wins, giving ';'.
    const std::array<QChar, 3> candidates = {u';', u'\t', u','};
    std::array<int, 3> rowsWith{};
    std::array<bool, 3> inRow{};
    int rows = 0;
    bool quoted = false;
    bool blank = true;
    // One step past the end reads a virtual line break, so a last row with no newline still
    // counts; only the first 20 non-blank rows are scanned.
    for (qsizetype i = 0; i <= text.size() && rows < 20; ++i) {
        const QChar ch = i < text.size() ? text.at(i) : QChar(u'\n');
        // A doubled quotation mark toggles twice and leaves the state as it was.
        if (ch == u'"') quoted = !quoted;
        if (quoted) continue;
        if (ch == u'\n') {
            if (!blank) {
                ++rows;
                for (std::size_t c = 0; c < candidates.size(); ++c) rowsWith[c] += inRow[c] ? 1 : 0;
            }
            inRow = {};
            blank = true;
            continue;
        }
        if (ch != u'\r' && !ch.isSpace()) blank = false;
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (ch == candidates[c]) inRow[c] = true;
    }
    std::size_t best = 0;
    for (std::size_t c = 1; c < candidates.size(); ++c)
        if (rowsWith[c] > rowsWith[best]) best = c;
    return candidates[best];
}

// line is the 1-based line of the text where the row starts, so a refusal can name it.
struct Row {
    int line = 0;
    QStringList fields;
};

// Fields in quotation marks may hold the separator, line breaks and doubled quotation marks.
std::vector<Row> splitRows(const QString& text, QChar separator) {
    std::vector<Row> rows;
    Row row{1, {}};
    QString field;
    int line = 1;
    bool quoted = false;
    bool wasQuoted = false;
    const auto endField = [&] {
        // Unquoted fields are trimmed and quoted ones kept as written, so quotes preserve leading
        // and trailing spaces.
        row.fields.append(wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == u'"') {
                // Inside quotes, two quotation marks make one literal mark, and a single one
                // closes the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (ch == u'\n') ++line;
                field.append(ch);
            }
            continue;
        }
        // A quotation mark opens a quoted field only when nothing but whitespace precedes it in
        // the field, and that whitespace is discarded; a mark in the middle of a field stays a
        // plain character.
        if (ch == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (ch == separator) {
            endField();
        } else if (ch == u'\n' || ch == u'\r') {
            // \r\n, a lone \r and a lone \n each end one row and advance the line count by one.
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            endField();
            rows.push_back(std::move(row));
            ++line;
            row = Row{line, {}};
        } else {
            field.append(ch);
        }
    }
    // A text that ends with a line break leaves an empty row here, which is not pushed.
    if (!field.isEmpty() || wasQuoted || !row.fields.isEmpty()) {
        endField();
        rows.push_back(std::move(row));
    }
    // Rows of nothing but empty fields (blank lines, a spreadsheet's empty rows) are not rows.
    std::erase_if(rows, [](const Row& r) {
        return std::all_of(r.fields.cbegin(), r.fields.cend(), [](const QString& f) { return f.trimmed().isEmpty(); });
    });
    return rows;
}

// ---- Columns ------------------------------------------------------------------------------------

enum class Column { Other, Surname, Name, Class, FullName };

Column headingColumn(const QString& field) {
    // Folding and removing dots and colons turns "Ф.И.О." into "фио", "Ф. И. О." into "ф и о" and
    // "Кл.:" into "кл"; commas stay, hence the listed variants that hold them.
    QString word = foldName(field);
    word.remove(u'.');
    word.remove(u':');
    if (word == u"фамилия") return Column::Surname;
    if (word == u"имя") return Column::Name;
    if (word == u"класс" || word == u"кл") return Column::Class;
    if (word == u"фио" || word == u"ф и о" || word == u"ученик" || word == u"учащийся" || word == u"обучающийся" ||
        word == u"фамилия имя" || word == u"фамилия, имя" || word == u"фамилия и имя" ||
        word == u"фамилия имя отчество" || word == u"фамилия, имя, отчество")
        return Column::FullName;
    return Column::Other;
}

// Whether CheckClass accepts the field as it stands, before any normalising.
bool looksLikeClass(const QString& field) { return CheckClass(field.toStdString()) == FieldCheck::Fine; }

// A row naming a column ("Фамилия", "ФИО") and holding no class: a pupil may be called "Ученик".
bool isHeading(const QStringList& fields) {
    return std::any_of(fields.cbegin(), fields.cend(), [](const QString& f) { return headingColumn(f) != Column::Other; }) &&
           std::none_of(fields.cbegin(), fields.cend(), looksLikeClass);
}

// "12", " 12. " and "12." count; "", "." and anything holding a non-digit do not.
bool isRowNumber(const QString& field) {
    QString digits = field.trimmed();
    if (digits.endsWith(u'.')) digits.chop(1);
    if (digits.isEmpty()) return false;
    return std::all_of(digits.cbegin(), digits.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// Surname and name out of "Иванова Мария Петровна": the first two words; the rest is dropped.
void splitFullName(const QString& full, QString* surname, QString* name) {
    // A missing word gives an empty string, so a single word fills only the surname.
    const QStringList words = full.simplified().split(u' ', Qt::SkipEmptyParts);
    *surname = words.value(0);
    *name = words.value(1);
}

// what and whatGenitive are the field's word in the two grammatical forms the messages need.
QString nameReason(FieldCheck check, const QString& what, const QString& whatGenitive, const QString& value) {
    switch (check) {
    case FieldCheck::Fine: return {};
    case FieldCheck::Empty: return QStringLiteral("нет %1").arg(whatGenitive);
    case FieldCheck::TooLong: return QStringLiteral("%1 длиннее %2 букв").arg(what).arg(kMaxNameLength);
    case FieldCheck::Malformed:
        return QStringLiteral("%1 «%2»: только буквы, а между частями - дефис, апостроф или пробел").arg(what, value);
    }
    return {};
}

QString classReason(FieldCheck check, const QString& value) {
    if (check == FieldCheck::Fine) return {};
    if (check == FieldCheck::Empty) return QStringLiteral("нет класса");
    return QStringLiteral("класс «%1»: нужен номер от 1 до 11 и, если нужно, буква, например 7Б").arg(value);
}

} // namespace

// simplified trims and collapses inner whitespace, so " Иванова  Мария " folds to "иванова мария".
QString foldName(const QString& name) { return foldLetters(name.simplified()); }

// simplified turns any tab inside a surname or name into a space, so the tab separators always
// keep the parts apart.
QString pupilKey(const QString& surname, const QString& name, const QString& schoolClass) {
    return foldName(surname) + u'\t' + foldName(name) + u'\t' +
           QString::fromStdString(NormalClass(schoolClass.toStdString()));
}

ClassList::ClassList(QString schoolClass, std::vector<ListedPupil> pupils)
    : class_(std::move(schoolClass)), pupils_(std::move(pupils)) {
    std::stable_sort(pupils_.begin(), pupils_.end(), lessByName);
}

// A linear search that ignores class, case and ё; when several pupils match, the first in sorted
// order is returned, as a pointer into this list.
const ListedPupil* ClassList::find(const QString& surname, const QString& name) const {
    const QString wantedSurname = foldName(surname);
    const QString wantedName = foldName(name);
    for (const ListedPupil& pupil : pupils_)
        if (foldName(pupil.surname) == wantedSurname && foldName(pupil.name) == wantedName) return &pupil;
    return nullptr;
}

// Gives the first candidate, in the given order and spelled as the candidate is, that is longer
// than typed and starts with it after folding: "ива" against {"Иванова", "Иванов"} gives
// "Иванова".
QString completion(const QStringList& candidates, const QString& typed) {
    if (typed.isEmpty()) return {};
    const QString prefix = foldLetters(typed);
    // "Иванов" typed, with both "Иванов" and "Иванова" on the list: nothing more to offer.
    for (const QString& candidate : candidates)
        if (foldLetters(candidate) == prefix) return {};
    for (const QString& candidate : candidates)
        if (candidate.size() > typed.size() && foldLetters(candidate).startsWith(prefix)) return candidate;
    return {};
}

ImportResult importClassList(const QByteArray& bytes, const QString& defaultClass) {
    ImportResult result;
    const QString text = decodeText(bytes, &result.encoding);
    if (text.contains(QChar(u'\0'))) {
        result.problem = QStringLiteral("Это не текстовый файл. Сохраните список из таблицы как CSV.");
        return result;
    }
    result.separator = detectSeparator(text);
    std::vector<Row> rows = splitRows(text, result.separator);

    // Where each column is: by the heading, or surname, name and class in that order.
    std::vector<Column> columns;
    // With a heading, its row is consumed and each of its fields names the column below it;
    // without one, columns are taken by position further down.
    if (!rows.empty() && isHeading(rows.front().fields)) {
        result.heading = true;
        for (const QString& field : rows.front().fields) columns.push_back(headingColumn(field));
        rows.erase(rows.begin());
        const auto has = [&](Column c) { return std::find(columns.begin(), columns.end(), c) != columns.end(); };
        // A heading with neither a full-name column nor a surname column stops the whole import
        // with no pupils.
        if (!has(Column::FullName) && !has(Column::Surname)) {
            result.problem = QStringLiteral("В заголовке таблицы нет столбца «Фамилия» или «ФИО».");
            return result;
        }
    }
    const QString fallbackClass = QString::fromStdString(NormalClass(defaultClass.toStdString()));

    std::map<QString, int> seen;  // pupil key -> line
    for (const Row& row : rows) {
        QString surname, name, schoolClass;
        if (result.heading) {
            // Fields beyond the heading's width are ignored, and a later column of the same kind
            // overwrites an earlier one; a full-name column sets both surname and name.
            for (qsizetype i = 0; i < row.fields.size() && std::size_t(i) < columns.size(); ++i) {
                const QString& field = row.fields.at(i);
                switch (columns[std::size_t(i)]) {
                case Column::Surname: surname = field; break;
                case Column::Name: name = field; break;
                case Column::Class: schoolClass = field; break;
                case Column::FullName: splitFullName(field, &surname, &name); break;
                case Column::Other: break;
                }
            }
        } else {
            QStringList fields = row.fields;
            while (!fields.isEmpty() && fields.constLast().trimmed().isEmpty()) fields.removeLast();
            if (fields.size() > 1 && isRowNumber(fields.constFirst())) fields.removeFirst();
            // Three or more fields are surname, name and class, with any extra fields ignored; a
            // single field is split as a full name.
            if (fields.size() >= 3) {
                surname = fields.at(0);
                name = fields.at(1);
                schoolClass = fields.at(2);
            } else if (fields.size() == 2 && looksLikeClass(fields.at(1))) {
                splitFullName(fields.at(0), &surname, &name);
                schoolClass = fields.at(1);
            } else if (fields.size() == 2) {
                surname = fields.at(0);
                name = fields.at(1);
            } else {
                splitFullName(fields.value(0), &surname, &name);
            }
        }
        if (schoolClass.trimmed().isEmpty()) schoolClass = fallbackClass;

        const std::string surname8 = surname.toStdString(), name8 = name.toStdString(),
                          class8 = schoolClass.toStdString();
        // Only the first failing check is reported, in the order surname, name, class; the checks
        // see the text as read, while the pupil stores it normalised.
        QString reason = nameReason(CheckName(surname8), QStringLiteral("фамилия"), QStringLiteral("фамилии"),
                                    surname.trimmed());
        if (reason.isEmpty())
            reason = nameReason(CheckName(name8), QStringLiteral("имя"), QStringLiteral("имени"), name.trimmed());
        if (reason.isEmpty()) reason = classReason(CheckClass(class8), schoolClass.trimmed());
        ListedPupil pupil{QString::fromStdString(NormalName(surname8)), QString::fromStdString(NormalName(name8)),
                          QString::fromStdString(NormalClass(class8))};
        // The duplicate test runs only on otherwise valid rows and compares folded keys, so the
        // first occurrence is kept and each later one is refused with the first one's line.
        if (reason.isEmpty()) {
            const auto [place, fresh] = seen.emplace(pupilKey(pupil.surname, pupil.name, pupil.schoolClass), row.line);
            if (!fresh) reason = QStringLiteral("этот ученик уже есть в списке (строка %1)").arg(place->second);
        }
        if (!reason.isEmpty()) {
            result.refused.push_back({row.line, row.fields.join(QStringLiteral("; ")), reason});
            continue;
        }
        result.pupils.push_back(std::move(pupil));
    }
    return result;
}

// Writes a UTF-8 byte-order mark, a heading and one CRLF-ended row per pupil in list order, which
// importClassList reads back as UTF-8 with ';' and a heading.
QByteArray classListFile(const ClassList& list) {
    // Names and classes hold no separator, quotation mark or line break, and begin with a letter
    // or a digit, never with what a spreadsheet takes for a formula: no field needs quoting.
    QByteArray out("\xEF\xBB\xBF");
    out += QStringLiteral("Фамилия;Имя;Класс\r\n").toUtf8();
    for (const ListedPupil& pupil : list.pupils())
        out += (pupil.surname + u';' + pupil.name + u';' + pupil.schoolClass + QStringLiteral("\r\n"))
                   .toUtf8();
    return out;
}

// Only a class that CheckClass accepts and that NormalClass leaves unchanged gets a file name; any
// other gets an empty string.
QString classListFileName(const QString& schoolClass) {
    const std::string text = schoolClass.toStdString();
    if (CheckClass(text) != FieldCheck::Fine || NormalClass(text) != text) return {};
    return schoolClass + QLatin1String(kClassListSuffix);
}

QString classListsFolder(const QString& journalFolder) {
    return QDir(journalFolder).filePath(QLatin1String(kClassListsFolder));
}

ClassLists readClassLists(const QString& journalFolder) {
    ClassLists lists;
    if (journalFolder.isEmpty()) return lists;
    const QDir folder(classListsFolder(journalFolder));
    const QString suffix = QLatin1String(kClassListSuffix);
    for (const QString& file : folder.entryList({QStringLiteral("*") + suffix}, QDir::Files | QDir::Readable)) {
        const QString schoolClass = file.chopped(suffix.size());
        // Skips files whose stem is not a class in normal form, since classListFileName would not
        // give back their name.
        if (classListFileName(schoolClass) != file) continue;
        QFile in(folder.filePath(file));
        // The size is checked before and after reading: reading one byte past the limit catches a
        // file that is larger than it reported when opened.
        if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxClassListBytes) continue;
        const QByteArray bytes = in.read(kMaxClassListBytes + 1);
        if (bytes.size() > kMaxClassListBytes) continue;
        // The file's class fills rows that have none, and pupils of any other class are dropped.
        // Problems and refused rows are not reported, and a file with no pupils left adds no list.
        ImportResult read = importClassList(bytes, schoolClass);
        std::erase_if(read.pupils, [&](const ListedPupil& p) { return p.schoolClass != schoolClass; });
        if (!read.pupils.empty()) lists.emplace(schoolClass, ClassList(schoolClass, std::move(read.pupils)));
    }
    return lists;
}

} // namespace journal
