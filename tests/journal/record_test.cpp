// The journal's record format without a screen: who the pupil may be, a record written and read
// back, every way a file can fail to be a record, and the names records are stored under.
#include "journal/pupil.h"
#include "journal/record.h"

#include "common/cp1251.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace journal {
namespace {

// Encodes one code point as a UTF-8 std::string; used to build names whose byte count differs from
// their letter count.
std::string utf8(const char32_t ch) {
    return QString::fromUcs4(&ch, 1).toStdString();
}

// ---- The name form's key filters -------------------------------------------------------------

TEST(PupilKeys, NamesTakeLettersOfBothAlphabetsHyphenApostropheSpaceAndBackspace) {
    // Each code is a code page 1251 byte, as the inline labels show; kept means the filter returns
    // the same code, otherwise it must return 0.
    struct Case {
        int code;
        bool kept;
    };
    // Refused codes include digits, punctuation, the dash, the numero sign, guillemets, the double
    // quote, the slash, code 0, carriage return and the no-break space 0xA0; Backspace (8) is kept
    // so the field stays editable.
    const Case cases[] = {
        {'A', true},  {'z', true},  {0xC0, true} /* А */, {0xFF, true} /* я */, {0xA8, true} /* Ё */,
        {0xB8, true} /* ё */, {0xB2, true} /* І */, {0xA1, true} /* Ў */, {'-', true}, {'\'', true},
        {0x92, true} /* ’ */, {' ', true}, {8, true} /* Backspace */,
        {'0', false}, {'9', false}, {'.', false}, {'_', false}, {0x96, false} /* – */, {0xB9, false} /* № */,
        {0xAB, false} /* « */, {'"', false}, {'/', false}, {0, false}, {13, false}, {0xA0, false} /* NBSP */,
    };
    // A filter returns the code itself to accept a key and 0 to drop it.
    for (const Case& c : cases)
        EXPECT_EQ(FilterNameKey(c.code), c.kept ? c.code : 0) << "code " << c.code;
}

// Every byte from 0x80 to 0xFF is checked against its Unicode value from fromCp1251 instead of a
// hand list, so any byte the filters disagree on is caught.
TEST(PupilKeys, OfTheUpperHalfOfTheCodePageOnlyCyrillicLettersAndTheApostropheAreKept) {
    for (int code = 0x80; code < 256; ++code) {
        const char32_t ch = forms::fromCp1251(code);
        const bool cyrillicLetter = ch >= 0x0400 && ch <= 0x04FF;
        // Names keep the Cyrillic block U+0400 to U+04FF plus the typographic apostrophe U+2019;
        // classes keep only the Cyrillic letters.
        EXPECT_EQ(FilterNameKey(code) != 0, cyrillicLetter || ch == U'\u2019') << "code " << code;
        EXPECT_EQ(FilterClassKey(code) != 0, cyrillicLetter) << "code " << code;
    }
}

TEST(PupilKeys, ClassesTakeDigitsCyrillicLettersAndBackspace) {
    // Every digit is kept unchanged.
    for (int code = '0'; code <= '9'; ++code) EXPECT_EQ(FilterClassKey(code), code);
    // Latin letters, space, hyphen, slash and the numero sign are refused, so a class can hold
    // only digits and Cyrillic letters.
    for (const int code : {int('A'), int('b'), int(' '), int('-'), int('/'), 0xB9})
        EXPECT_EQ(FilterClassKey(code), 0) << "code " << code;
    EXPECT_EQ(FilterClassKey(8), 8);
    EXPECT_EQ(FilterClassKey(0xC1), 0xC1);  // Б
}

// ---- Checking a whole field ------------------------------------------------------------------

struct FieldCase {
    const char* text;
    FieldCheck expected;
};

// CheckName reads a UTF-8 std::string: it trims outer spaces, allows a hyphen or apostrophe only
// between letters, allows runs of inner spaces, and rejects invalid or cut-short UTF-8 and any
// letter outside the Latin and Cyrillic alphabets.
TEST(PupilFields, Names) {
    // Forty single-byte letters sit exactly at the length limit.
    const std::string forty(40, 'a');
    const FieldCase cases[] = {
        {"Иванова", FieldCheck::Fine},
        {"  Иванова  ", FieldCheck::Fine},
        {"Петров-Водкин", FieldCheck::Fine},
        {"Анна Мария", FieldCheck::Fine},
        {"Анна   Мария", FieldCheck::Fine},
        {"д'Артаньян", FieldCheck::Fine},
        {"О’Коннор", FieldCheck::Fine},
        {"Smith", FieldCheck::Fine},
        {"Ёлкина", FieldCheck::Fine},
        {"Я", FieldCheck::Fine},
        {"", FieldCheck::Empty},
        {"   ", FieldCheck::Empty},
        {"-", FieldCheck::Malformed},
        {"Иванова-", FieldCheck::Malformed},
        {"-Иванова", FieldCheck::Malformed},
        {"'Иван", FieldCheck::Malformed},
        {"Анна--Мария", FieldCheck::Malformed},
        {"Анна -Мария", FieldCheck::Malformed},
        {"Иван0в", FieldCheck::Malformed},
        {"Иван.", FieldCheck::Malformed},
        {"Ivan\tov", FieldCheck::Malformed},
        {"Иван\xff", FieldCheck::Malformed},   // not UTF-8
        {"Иван\xd0", FieldCheck::Malformed},   // a sequence cut short
        {"Ἀλέξανδρος", FieldCheck::Malformed},  // Greek is neither alphabet
    };
    for (const FieldCase& c : cases) EXPECT_EQ(CheckName(c.text), c.expected) << '"' << c.text << '"';
    // The forty-first letter turns Fine into TooLong, so the limit is 40 letters inclusive.
    EXPECT_EQ(CheckName(forty), FieldCheck::Fine);
    EXPECT_EQ(CheckName(forty + "a"), FieldCheck::TooLong);
    // Forty Cyrillic letters are eighty bytes and still fit.
    std::string cyrillic;
    // Forty two-byte letters make 80 bytes, so a byte-based limit would fail this case.
    for (int i = 0; i < 40; ++i) cyrillic += utf8(U'ж');
    EXPECT_EQ(CheckName(cyrillic), FieldCheck::Fine);
    EXPECT_EQ(CheckName(cyrillic + utf8(U'ж')), FieldCheck::TooLong);
}

// Cases show a class as a number from 1 to 11 without a leading zero, optionally followed by one
// Cyrillic letter in either case, with spaces ignored; the four-character "11АБ" is TooLong while
// three-character misshapes are Malformed.
TEST(PupilFields, Classes) {
    const FieldCase cases[] = {
        {"1", FieldCheck::Fine},       {"9", FieldCheck::Fine},         {"10", FieldCheck::Fine},
        {"11", FieldCheck::Fine},      {"7Б", FieldCheck::Fine},        {"7б", FieldCheck::Fine},
        {"11А", FieldCheck::Fine},     {" 7 Б ", FieldCheck::Fine},     {"", FieldCheck::Empty},
        {"  ", FieldCheck::Empty},     {"0", FieldCheck::Malformed},    {"12", FieldCheck::Malformed},
        {"07", FieldCheck::Malformed}, {"Б7", FieldCheck::Malformed},   {"7ББ", FieldCheck::Malformed},
        {"7B", FieldCheck::Malformed} /* Latin B */, {"Б", FieldCheck::Malformed}, {"11АБ", FieldCheck::TooLong},
        {"111", FieldCheck::Malformed}, {"7-Б", FieldCheck::Malformed},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(CheckClass(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PupilFields, StoredFormIsTidy) {
    // NormalName trims the ends and collapses inner runs of spaces to one.
    EXPECT_EQ(NormalName("  Анна   Мария "), "Анна Мария");
    EXPECT_EQ(NormalName("Иванова"), "Иванова");
    // NormalClass removes spaces and uppercases the letter, including ё to Ё.
    EXPECT_EQ(NormalClass(" 7 б"), "7Б");
    EXPECT_EQ(NormalClass("11ё"), "11Ё");
    EXPECT_EQ(NormalClass("10"), "10");
}

// ---- A record written and read back ----------------------------------------------------------

Record sampleRecord() {
    // A finished level 1 record that the other tests copy and change field by field.
    Record record;
    // Thirty-two lowercase hex digits, the only attempt form the reader accepts, per the refusal
    // cases below.
    record.attempt = QStringLiteral("0123456789abcdef0123456789abcdef");
    record.surname = QStringLiteral("Иванова");
    record.name = QStringLiteral("Мария");
    record.schoolClass = QStringLiteral("7Б");
    record.computer = QStringLiteral("class-pc-07");
    record.account = QStringLiteral("pupil");
    record.level = 1;
    // The fixed +3 hour offset lets the tests check that times keep their offset rather than being
    // turned into UTC.
    const QTimeZone moscow(3 * 3600);
    // Milliseconds are set so the round trip must keep sub-second precision.
    record.started = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 2, 125), moscow);
    record.finished = QDateTime(QDate(2026, 12, 13), QTime(10, 24, 41, 7), moscow);
    // On level 1 the first four cells are check boxes holding 0 or 1 and the last four are digit
    // fields, one left empty.
    const char* values[] = {"0", "1", "1", "1", "3", "2", "", "2"};
    // Six cells are right, which must equal record.right; marking a wrong cell as right is refused
    // against the answer key.
    const bool rights[] = {true, true, true, false, true, true, true, false};
    for (std::size_t i = 0; i < 8; ++i)
        record.answers.push_back({QLatin1String(cellsOfLevel(1)[i].name), QString::fromUtf8(values[i]), rights[i]});
    record.right = 6;
    // The mark must match the count of right cells: the same record with mark 5 or 0 is refused
    // below.
    record.mark = 4;
    return record;
}

TEST(Record, ReadsBackAsWritten) {
    const Record written = sampleRecord();
    // The record goes through its own JSON and back, so every field toJson writes must be read
    // again unchanged.
    const ReadResult read = parse(toJson(written));
    ASSERT_EQ(read.status, ReadStatus::Fine) << read.problem.toStdString();
    const Record& r = read.record;
    EXPECT_EQ(r.attempt, written.attempt);
    // A record with a finish time is not begun.
    EXPECT_FALSE(r.isBegun());
    EXPECT_EQ(r.surname, written.surname);
    EXPECT_EQ(r.name, written.name);
    EXPECT_EQ(r.schoolClass, written.schoolClass);
    EXPECT_EQ(r.computer, written.computer);
    EXPECT_EQ(r.account, written.account);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.started, written.started);
    EXPECT_EQ(r.finished, written.finished);
    // The offset survives reading, not just the instant, since equal QDateTimes can differ in
    // offset.
    EXPECT_EQ(r.started.offsetFromUtc(), 3 * 3600);
    ASSERT_EQ(r.answers.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(r.answers[i].cell, written.answers[i].cell);
        EXPECT_EQ(r.answers[i].value, written.answers[i].value);
        EXPECT_EQ(r.answers[i].right, written.answers[i].right);
    }
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.mark, 4);
}

TEST(Record, IsUtf8JsonThatNamesItsFormatVersionAndOffset) {
    const QByteArray json = toJson(sampleRecord());
    // These checks rely on the key and colon spacing of toJson's indented output.
    EXPECT_TRUE(json.contains("\"format\": \"sewing-classroom/kontrol-journal\""));
    EXPECT_TRUE(json.contains("\"version\": 2"));
    EXPECT_TRUE(json.contains("\"state\": \"finished\""));
    EXPECT_TRUE(json.contains("\"attempt\": \"0123456789abcdef0123456789abcdef\""));
    // Times are written in ISO form with milliseconds and the numeric offset.
    EXPECT_TRUE(json.contains("\"started\": \"2026-12-13T10:15:02.125+03:00\""));
    // Cyrillic text is stored as raw UTF-8 bytes rather than escaped.
    EXPECT_TRUE(json.contains(QStringLiteral("Иванова").toUtf8()));
}

TEST(Record, LevelTwoWordsRoundTrip) {
    Record record = sampleRecord();
    record.level = 2;
    record.answers.clear();
    // Level 2 fields hold Cyrillic words and digits, and every cell is marked right here, giving 8
    // right and mark 5.
    const char* values[] = {"ст", "сб", "ди", "дтс", "3", "2", "4", "1"};
    for (std::size_t i = 0; i < 8; ++i)
        record.answers.push_back({QLatin1String(cellsOfLevel(2)[i].name), QString::fromUtf8(values[i]), true});
    record.right = 8;
    record.mark = 5;
    const ReadResult read = parse(toJson(record));
    ASSERT_EQ(read.status, ReadStatus::Fine) << read.problem.toStdString();
    // The fourth answer is a three-letter Cyrillic word, so multibyte values must survive the
    // round trip.
    EXPECT_EQ(read.record.answers[3].value, QStringLiteral("дтс"));
}

// ---- Begun records and the records of one attempt -------------------------------------------

// The run of sampleRecord as it stood before its mark: no end, no count, no mark.
Record begunRecord(int progress, bool withAnswers) {
    Record record = sampleRecord();
    // An invalid QDateTime stands for no finish time; toJson then writes the state as begun and
    // omits finished and mark.
    record.finished = QDateTime();
    record.right = 0;
    record.mark = 0;
    // The progress number is how supersedes orders the begun records of one attempt.
    record.progress = progress;
    // A begun record may hold no answers or all eight; four are refused below.
    if (!withAnswers) record.answers.clear();
    return record;
}

TEST(BegunRecord, ReadsBackWithOrWithoutTheAnswersSoFar) {
    for (const bool withAnswers : {false, true}) {
        // Progress 3 goes with answers and 0 without.
        const Record written = begunRecord(withAnswers ? 3 : 0, withAnswers);
        const QByteArray json = toJson(written);
        EXPECT_TRUE(json.contains("\"state\": \"begun\""));
        EXPECT_FALSE(json.contains("\"finished\":"));
        EXPECT_FALSE(json.contains("\"mark\":"));
        const ReadResult read = parse(json);
        ASSERT_EQ(read.status, ReadStatus::Fine) << read.problem.toStdString();
        const Record& r = read.record;
        EXPECT_TRUE(r.isBegun());
        EXPECT_FALSE(r.finished.isValid());
        EXPECT_EQ(r.attempt, written.attempt);
        EXPECT_EQ(r.started, written.started);
        EXPECT_EQ(r.progress, written.progress);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.mark, 0);
        ASSERT_EQ(r.answers.size(), withAnswers ? 8u : 0u);
        // Index 4 is the first digit field of sampleRecord, holding "3".
        if (withAnswers) EXPECT_EQ(r.answers[4].value, QStringLiteral("3"));
    }
}

// A record written before attempts existed is read as a finished run with no attempt id.
TEST(BegunRecord, AVersionOneRecordIsStillAFinishedRun) {
    // Turns a current record into the older layout: version 1 with no attempt or state.
    QJsonObject root = QJsonDocument::fromJson(toJson(sampleRecord())).object();
    root[QStringLiteral("version")] = 1;
    root.remove(QStringLiteral("attempt"));
    root.remove(QStringLiteral("state"));
    const ReadResult read = parse(QJsonDocument(root).toJson());
    ASSERT_EQ(read.status, ReadStatus::Fine) << read.problem.toStdString();
    EXPECT_TRUE(read.record.attempt.isEmpty());
    EXPECT_FALSE(read.record.isBegun());
    // The finished fields of the old layout still read, mark included.
    EXPECT_EQ(read.record.mark, 4);
}

TEST(BegunRecord, AFinalRecordStandsForItsRunThenTheLatestAnswers) {
    const Record final = sampleRecord();
    // Three begun records of one attempt with rising progress, to compare with the final one and
    // with each other.
    const Record start = begunRecord(0, false), first = begunRecord(1, true), second = begunRecord(2, true);
    struct Case {
        const char* what;
        // Each case holds references, so the records above must outlive the array, which they do
        // within this test.
        const Record& candidate;
        const Record& current;
        bool supersedes;
    };
    const Case cases[] = {
        {"the final over the start", final, start, true},
        {"the final over answers saved", final, second, true},
        {"answers saved never over the final", second, final, false},
        {"later answers over earlier", second, first, true},
        {"earlier answers never over later", first, second, false},
        {"answers over the start", first, start, true},
        {"the same begun record", first, first, false},
        {"a second final record", final, final, false},
    };
    // A finished record supersedes any begun one; a begun one never supersedes a finished one;
    // among begun records only higher progress wins; an equal record, or a second final one, does
    // not supersede.
    for (const Case& c : cases) EXPECT_EQ(supersedes(c.candidate, c.current), c.supersedes) << c.what;
}

TEST(BegunRecord, AttemptIdsAreRandomHex) {
    // Attempt ids come from newAttempt; two calls are expected to differ.
    const QString a = newAttempt(), b = newAttempt();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(a).hasMatch());
}

// ---- Files that are not records --------------------------------------------------------------

using Change = std::function<void(QJsonObject&)>;

// The sample record as a JSON object, ready for one field to be broken.
QJsonObject sampleObject() { return QJsonDocument::fromJson(toJson(sampleRecord())).object(); }

// toArray and toObject return copies, so the changed item must be written back into the array, and
// the array back into the root, or the change is lost.
void setAnswer(QJsonObject& root, int index, const char* key, const QJsonValue& value) {
    QJsonArray answers = root[QStringLiteral("answers")].toArray();
    QJsonObject item = answers[index].toObject();
    item[QLatin1String(key)] = value;
    answers[index] = item;
    root[QStringLiteral("answers")] = answers;
}

// Pupil fields sit in a nested "pupil" object under the keys surname, name and class; it is
// copied, changed and written back like the answers.
void setPupil(QJsonObject& root, const char* key, const QJsonValue& value) {
    QJsonObject pupil = root[QStringLiteral("pupil")].toObject();
    pupil[QLatin1String(key)] = value;
    root[QStringLiteral("pupil")] = pupil;
}

// One way to spoil the sample record, paired with the status parse must report.
struct BadCase {
    const char* what;
    Change change;
    ReadStatus expected;
};

// Only a missing or other format gives Foreign and only a higher version number gives Newer;
// everything else that fails to hold together, including a version given as text or 0, is Broken.
TEST(Record, RefusesEveryFieldThatDoesNotHoldTogether) {
    const BadCase cases[] = {
        {"another format", [](QJsonObject& r) { r[QStringLiteral("format")] = QStringLiteral("other"); },
         ReadStatus::Foreign},
        {"no format", [](QJsonObject& r) { r.remove(QStringLiteral("format")); }, ReadStatus::Foreign},
        {"a later version", [](QJsonObject& r) { r[QStringLiteral("version")] = 3; }, ReadStatus::Newer},
        {"no attempt", [](QJsonObject& r) { r.remove(QStringLiteral("attempt")); }, ReadStatus::Broken},
        {"attempt in capitals",
         [](QJsonObject& r) { r[QStringLiteral("attempt")] = QStringLiteral("0123456789ABCDEF0123456789ABCDEF"); },
         ReadStatus::Broken},
        {"attempt too short", [](QJsonObject& r) { r[QStringLiteral("attempt")] = QStringLiteral("0123"); },
         ReadStatus::Broken},
        {"no state", [](QJsonObject& r) { r.remove(QStringLiteral("state")); }, ReadStatus::Broken},
        {"state unknown", [](QJsonObject& r) { r[QStringLiteral("state")] = QStringLiteral("abandoned"); },
         ReadStatus::Broken},
        {"finished with a progress number", [](QJsonObject& r) { r[QStringLiteral("progress")] = 1; },
         ReadStatus::Broken},
        {"begun with an end and a mark", [](QJsonObject& r) { r[QStringLiteral("state")] = QStringLiteral("begun"); },
         ReadStatus::Broken},
        {"begun with a mark",
         [](QJsonObject& r) {
             r[QStringLiteral("state")] = QStringLiteral("begun");
             r[QStringLiteral("progress")] = 0;
             r.remove(QStringLiteral("finished"));
             // The mark stays, so a begun record still carrying a mark is refused.
             r.remove(QStringLiteral("right"));
         },
         ReadStatus::Broken},
        {"begun without a progress number",
         [](QJsonObject& r) {
             r[QStringLiteral("state")] = QStringLiteral("begun");
             // A begun record that drops every finish field but has no progress number is still
             // refused.
             for (const char* key : {"finished", "right", "mark"}) r.remove(QLatin1String(key));
         },
         ReadStatus::Broken},
        {"begun with four answers",
         [](QJsonObject& r) {
             r[QStringLiteral("state")] = QStringLiteral("begun");
             r[QStringLiteral("progress")] = 1;
             for (const char* key : {"finished", "right", "mark"}) r.remove(QLatin1String(key));
             QJsonArray a = r[QStringLiteral("answers")].toArray();
             while (a.size() > 4) a.removeLast();
             r[QStringLiteral("answers")] = a;
         },
         ReadStatus::Broken},
        {"begun with a cell marked right against the key",
         [](QJsonObject& r) {
             r[QStringLiteral("state")] = QStringLiteral("begun");
             r[QStringLiteral("progress")] = 1;
             for (const char* key : {"finished", "right", "mark"}) r.remove(QLatin1String(key));
             // Cell 3 is wrong in the sample, so a begun record that claims it right contradicts
             // the key.
             setAnswer(r, 3, "right", true);
         },
         ReadStatus::Broken},
        {"version as text", [](QJsonObject& r) { r[QStringLiteral("version")] = QStringLiteral("1"); },
         ReadStatus::Broken},
        {"version 0", [](QJsonObject& r) { r[QStringLiteral("version")] = 0; }, ReadStatus::Broken},
        {"surname with a digit", [](QJsonObject& r) { setPupil(r, "surname", QStringLiteral("Ив4нова")); },
         ReadStatus::Broken},
        {"surname too long", [](QJsonObject& r) { setPupil(r, "surname", QString(41, u'ж')); }, ReadStatus::Broken},
        {"name missing", [](QJsonObject& r) { setPupil(r, "name", QJsonValue()); }, ReadStatus::Broken},
        {"name untidy", [](QJsonObject& r) { setPupil(r, "name", QStringLiteral(" Мария")); }, ReadStatus::Broken},
        {"class 12", [](QJsonObject& r) { setPupil(r, "class", QStringLiteral("12")); }, ReadStatus::Broken},
        {"class lowercase", [](QJsonObject& r) { setPupil(r, "class", QStringLiteral("7б")); }, ReadStatus::Broken},
        {"no pupil", [](QJsonObject& r) { r.remove(QStringLiteral("pupil")); }, ReadStatus::Broken},
        {"computer with a line break",
         [](QJsonObject& r) { r[QStringLiteral("computer")] = QStringLiteral("pc\nfake row"); }, ReadStatus::Broken},
        {"account too long", [](QJsonObject& r) { r[QStringLiteral("account")] = QString(257, u'a'); },
         ReadStatus::Broken},
        {"level 3", [](QJsonObject& r) { r[QStringLiteral("level")] = 3; }, ReadStatus::Broken},
        {"level 1.5", [](QJsonObject& r) { r[QStringLiteral("level")] = 1.5; }, ReadStatus::Broken},
        {"level 2 with level 1 cells", [](QJsonObject& r) { r[QStringLiteral("level")] = 2; }, ReadStatus::Broken},
        {"start without offset",
         [](QJsonObject& r) { r[QStringLiteral("started")] = QStringLiteral("2026-12-13T10:15:02"); },
         ReadStatus::Broken},
        {"start not a time", [](QJsonObject& r) { r[QStringLiteral("started")] = QStringLiteral("вчера"); },
         ReadStatus::Broken},
        {"end before start",
         [](QJsonObject& r) { r[QStringLiteral("finished")] = QStringLiteral("2026-12-13T10:15:01+03:00"); },
         ReadStatus::Broken},
        {"seven answers",
         [](QJsonObject& r) {
             QJsonArray a = r[QStringLiteral("answers")].toArray();
             a.removeLast();
             r[QStringLiteral("answers")] = a;
         },
         ReadStatus::Broken},
        {"cells out of order", [](QJsonObject& r) { setAnswer(r, 0, "cell", QStringLiteral("O112")); },
         ReadStatus::Broken},
        {"check box value 2", [](QJsonObject& r) { setAnswer(r, 0, "value", QStringLiteral("2")); },
         ReadStatus::Broken},
        {"digit 4 on level 1", [](QJsonObject& r) { setAnswer(r, 4, "value", QStringLiteral("4")); },
         ReadStatus::Broken},
        {"letter in a digit field", [](QJsonObject& r) { setAnswer(r, 4, "value", QStringLiteral("а")); },
         ReadStatus::Broken},
        {"right as text", [](QJsonObject& r) { setAnswer(r, 0, "right", QStringLiteral("true")); },
         ReadStatus::Broken},
        {"a wrong cell marked right, the count and mark to match",
         [](QJsonObject& r) {
             // Raising the count to 7 keeps the count consistent with the cells, so only the check
             // of each cell against the key can refuse this.
             setAnswer(r, 3, "right", true);
             r[QStringLiteral("right")] = 7;
         },
         ReadStatus::Broken},
        {"count not matching the cells", [](QJsonObject& r) { r[QStringLiteral("right")] = 7; }, ReadStatus::Broken},
        {"mark not matching the count", [](QJsonObject& r) { r[QStringLiteral("mark")] = 5; }, ReadStatus::Broken},
        {"mark 0", [](QJsonObject& r) { r[QStringLiteral("mark")] = 0; }, ReadStatus::Broken},
    };
    for (const BadCase& c : cases) {
        // Each case starts from a fresh sample so changes never pile up across cases.
        QJsonObject root = sampleObject();
        c.change(root);
        const ReadResult read = parse(QJsonDocument(root).toJson());
        EXPECT_EQ(read.status, c.expected) << c.what;
        // Every refusal must also carry a problem text to show.
        if (read.status != ReadStatus::Fine) EXPECT_FALSE(read.problem.isEmpty()) << c.what;
    }
}

TEST(Record, RefusesWhatIsNotAJsonObject) {
    const QByteArray whole = toJson(sampleRecord());
    // A record cut in half, empty input, a top-level array and bytes that do not form a JSON
    // object are all NotJson, not Broken.
    EXPECT_EQ(parse(whole.left(whole.size() / 2)).status, ReadStatus::NotJson);
    EXPECT_EQ(parse("").status, ReadStatus::NotJson);
    EXPECT_EQ(parse("[1, 2]").status, ReadStatus::NotJson);
    EXPECT_EQ(parse("\xff\xfe{").status, ReadStatus::NotJson);
}

TEST(Record, FilesOverTheLimitAreNotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.json"));
    QFile out(big);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QByteArray padded = toJson(sampleRecord());
    // Whitespace after the opening brace keeps the JSON valid, so only the size can cause the
    // refusal; the padding alone equals kMaxRecordBytes.
    padded.insert(1, QByteArray(kMaxRecordBytes, ' '));  // still a valid record, only far too large
    out.write(padded);
    out.close();
    // readFile and parse both check size, so a large file is refused by size whether it comes from
    // disk or from memory.
    EXPECT_EQ(readFile(big).status, ReadStatus::TooLarge);
    EXPECT_EQ(parse(padded).status, ReadStatus::TooLarge);

    const QString fine = dir.filePath(QStringLiteral("fine.json"));
    QFile small(fine);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(toJson(sampleRecord()));
    small.close();
    EXPECT_EQ(readFile(fine).status, ReadStatus::Fine);
    // A missing file is Unreadable, apart from the statuses about its content.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("missing.json"))).status, ReadStatus::Unreadable);
}

// ---- File names ------------------------------------------------------------------------------

TEST(RecordNames, TimeComputerAndRandomPartOnly) {
    // The finish time is at +03:00, and the expected names show 07:24:41, so the name uses UTC
    // time.
    const QDateTime finished(QDate(2026, 12, 13), QTime(10, 24, 41), QTimeZone(3 * 3600));
    struct Case {
        QString computer;
        QString expected;
    };
    // Cases show the computer part lowercased, runs of other characters turned into one hyphen,
    // with no slash, backslash or dot left, "pc" when nothing is left, and at most 32 characters;
    // the random value is written as 16 zero-padded hex digits.
    const Case cases[] = {
        {QStringLiteral("class-pc-07"), QStringLiteral("20261213-072441-class-pc-07-00000000000000ff.json")},
        {QStringLiteral("PC 7/../..\\x"), QStringLiteral("20261213-072441-pc-7-x-00000000000000ff.json")},
        {QStringLiteral("Кабинет"), QStringLiteral("20261213-072441-pc-00000000000000ff.json")},
        {QString(), QStringLiteral("20261213-072441-pc-00000000000000ff.json")},
        {QString(60, u'a'), QStringLiteral("20261213-072441-") + QString(32, u'a') + QStringLiteral("-00000000000000ff.json")},
    };
    for (const Case& c : cases) EXPECT_EQ(fileNameFor(finished, c.computer, 0xff), c.expected) << c.computer.toStdString();
    // Two random values give two names for the same computer and second.
    EXPECT_NE(fileNameFor(finished, QStringLiteral("pc"), 1), fileNameFor(finished, QStringLiteral("pc"), 2));
}

} // namespace
} // namespace journal
