/*
 * Turns a journal record into JSON and reads one back, refusing a record that breaks any rule
 * checked below. toJson writes progress for a begun record, and finished, right and mark for a
 * finished one. parse checks, in order: the size, the JSON, the format tag and version, the
 * attempt and state, the pupil, the computer and account, the level, the times, and the answers
 * against the level's cells and the answer key. For a finished record it then checks the right
 * count and the mark. newAttempt makes the id parse accepts, supersedes orders two records, and
 * fileNameFor builds a file name.
 */
#include "journal/record.h"

#include "journal/pupil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

namespace journal {
namespace {

// Times are written with milliseconds and the offset from UTC they were taken in.
QString timeText(const QDateTime& time) {
    // Converting to a fixed offset equal to the time's own keeps the instant and makes the text
    // end in that offset, the form timeFrom insists on.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// An ISO 8601 time that names its offset (or Z); a time without one cannot be placed.
std::optional<QDateTime> timeFrom(const QJsonValue& value) {
    // The pattern checks only the shape; fromString still has to find a real date and time, so a
    // month of 13 passes the pattern and fails at isValid.
    static const QRegularExpression withOffset(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,3})?(Z|[+-]\d{2}:\d{2})$)"));
    if (!value.isString() || !withOffset.match(value.toString()).hasMatch()) return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// A whole number in the JSON: no fraction, within [low, high].
std::optional<int> wholeFrom(const QJsonValue& value, int low, int high) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // A fraction is found by truncating: 2.5 becomes 2, which differs from 2.5, so it is refused
    // before the range test.
    if (number != double(qint64(number)) || number < low || number > high) return std::nullopt;
    return int(number);
}

bool plainText(const QString& text, int maxLength) {
    // Lengths are in UTF-16 units, and since every surrogate is refused, a character beyond the
    // Basic Multilingual Plane, such as an emoji, fails however short the text is.
    if (text.size() > maxLength) return false;
    for (const QChar ch : text)
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
            ch.isSurrogate() || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
    return true;
}

// The values a cell can hold as the test's fields let them be typed, and no longer than a record
// keeps.
bool fitsCell(const Cell& cell, int level, const QString& value) {
    // value.size() counts UTF-16 units; the characters are then checked as code points against
    // what the cell's field keeps.
    return value.size() <= kMaxAnswerLength && mayHold(cell.kind, level, value.toStdU32String());
}

ReadResult broken(const QString& problem) { return {ReadStatus::Broken, {}, problem}; }

// Whether each cell's "right" is what the answer key says of its value.
bool agreesWithKey(int level, const std::vector<Answer>& answers) {
    // The caller has already checked that answers holds all eight cells of the level in order;
    // first gets question 1's values, second question 2's.
    std::array<std::string, 4> first, second;
    for (std::size_t i = 0; i < 4; ++i) {
        first[i] = answers[i].value.toStdString();
        second[i] = answers[4 + i].value.toStdString();
    }
    RightAnswers key{};
    if (level == 1) {
        std::array<int, 4> ticks{};
        // Values have already passed fitsCell, so a check-box value here is "0" or "1".
        for (std::size_t i = 0; i < 4; ++i) ticks[i] = first[i] == "1" ? 1 : 0;
        key = RightAnswersLevel1(ticks, second);
    } else {
        key = RightAnswersLevel2(first, second);
    }
    for (std::size_t i = 0; i < key.size(); ++i)
        if (answers[i].right != key[i]) return false;
    return true;
}

const QString kBegun = QStringLiteral("begun");
const QString kFinished = QStringLiteral("finished");

// The pupil's field, checked as the name form checks it; names as stored are already tidy.
bool pupilField(const QJsonObject& pupil, const char* key, bool isClass, QString& out) {
    const QJsonValue value = pupil.value(QLatin1String(key));
    if (!value.isString()) return false;
    out = value.toString();
    const std::string utf8 = out.toStdString();
    // Besides passing the check, the text must be its own normal form: "7б" passes CheckClass but
    // normalises to "7Б", so it is refused.
    if (isClass) return CheckClass(utf8) == FieldCheck::Fine && NormalClass(utf8) == utf8;
    return CheckName(utf8) == FieldCheck::Fine && NormalName(utf8) == utf8;
}

} // namespace

// Every record is written with kFormatVersion, an attempt and a state; the keys that depend on the
// state are the ones parse forbids for the other state.
QByteArray toJson(const Record& record) {
    QJsonArray answers;
    for (const Answer& answer : record.answers)
        answers.append(QJsonObject{{QStringLiteral("cell"), answer.cell},
                                   {QStringLiteral("value"), answer.value},
                                   {QStringLiteral("right"), answer.right}});
    const QJsonObject pupil{{QStringLiteral("surname"), record.surname},
                            {QStringLiteral("name"), record.name},
                            {QStringLiteral("class"), record.schoolClass}};
    QJsonObject root{{QStringLiteral("format"), QLatin1String(kFormat)},
                     {QStringLiteral("version"), kFormatVersion},
                     {QStringLiteral("attempt"), record.attempt},
                     {QStringLiteral("state"), record.isBegun() ? kBegun : kFinished},
                     {QStringLiteral("pupil"), pupil},
                     {QStringLiteral("computer"), record.computer},
                     {QStringLiteral("account"), record.account},
                     {QStringLiteral("level"), record.level},
                     {QStringLiteral("started"), timeText(record.started)},
                     {QStringLiteral("answers"), answers}};
    if (record.isBegun()) {
        root.insert(QStringLiteral("progress"), record.progress);
    } else {
        root.insert(QStringLiteral("finished"), timeText(record.finished));
        root.insert(QStringLiteral("right"), record.right);
        root.insert(QStringLiteral("mark"), record.mark);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReadResult parse(const QByteArray& bytes) {
    if (bytes.size() > kMaxRecordBytes)
        return {ReadStatus::TooLarge, {}, QStringLiteral("файл больше %1 КБ").arg(kMaxRecordBytes / 1024)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {ReadStatus::NotJson, {}, QStringLiteral("не запись журнала: файл не в формате JSON или оборван")};
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return {ReadStatus::Foreign, {}, QStringLiteral("не запись журнала теста")};
    const auto version = wholeFrom(root.value(QStringLiteral("version")), 1, 1000000);
    if (!version) return broken(QStringLiteral("не указана версия записи"));
    if (*version > kFormatVersion)
        return {ReadStatus::Newer, {},
                QStringLiteral("запись версии %1 сделана более новой программой").arg(*version)};

    Record record;
    bool begun = false;
    // Attempt and state are read only from version 2 on; an older record keeps begun false, so it
    // is read as finished and its attempt is left unset.
    if (*version >= 2) {
        // Thirty-two lowercase hex digits, the form newAttempt produces.
        static const QRegularExpression attemptId(QStringLiteral("^[0-9a-f]{32}$"));
        const QJsonValue attempt = root.value(QStringLiteral("attempt"));
        if (!attempt.isString() || !attemptId.match(attempt.toString()).hasMatch())
            return broken(QStringLiteral("неверный номер попытки"));
        record.attempt = attempt.toString();
        const QJsonValue state = root.value(QStringLiteral("state"));
        // A state that is missing or not a string equals neither QJsonValue, so it is refused here
        // too.
        if (state != QJsonValue(kBegun) && state != QJsonValue(kFinished))
            return broken(QStringLiteral("неверное состояние записи"));
        begun = state == QJsonValue(kBegun);
    }
    if (begun) {
        // Nothing of an end: a record that says it is begun and carries a mark is not one.
        for (const char* key : {"finished", "right", "mark"})
            if (root.contains(QLatin1String(key))) return broken(QStringLiteral("незаконченная запись с оценкой"));
        const auto progress = wholeFrom(root.value(QStringLiteral("progress")), 0, 1000000);
        if (!progress) return broken(QStringLiteral("неверный номер сохранения ответов"));
        record.progress = *progress;
    } else if (root.contains(QStringLiteral("progress"))) {
        return broken(QStringLiteral("законченная запись с номером сохранения"));
    }

    // A missing or non-object pupil becomes an empty object, so each field then fails as not a
    // string.
    const QJsonObject pupil = root.value(QStringLiteral("pupil")).toObject();
    if (!pupilField(pupil, "surname", false, record.surname)) return broken(QStringLiteral("неверная фамилия"));
    if (!pupilField(pupil, "name", false, record.name)) return broken(QStringLiteral("неверное имя"));
    if (!pupilField(pupil, "class", true, record.schoolClass)) return broken(QStringLiteral("неверный класс"));

    const QJsonValue computer = root.value(QStringLiteral("computer"));
    const QJsonValue account = root.value(QStringLiteral("account"));
    if (!computer.isString() || !plainText(computer.toString(), kMaxMachineNameLength))
        return broken(QStringLiteral("неверное имя компьютера"));
    if (!account.isString() || !plainText(account.toString(), kMaxMachineNameLength))
        return broken(QStringLiteral("неверное имя учётной записи"));
    record.computer = computer.toString();
    record.account = account.toString();

    // The level is read before the answers because it chooses the cells they are checked against.
    const auto level = wholeFrom(root.value(QStringLiteral("level")), 1, 2);
    if (!level) return broken(QStringLiteral("неверный уровень"));
    record.level = *level;

    const auto started = timeFrom(root.value(QStringLiteral("started")));
    if (!started) return broken(QStringLiteral("неверное время"));
    record.started = *started;
    // Only a finished record has a finish time; it may equal the start but not come before it.
    if (!begun) {
        const auto finished = timeFrom(root.value(QStringLiteral("finished")));
        if (!finished || *finished < *started) return broken(QStringLiteral("неверное время"));
        record.finished = *finished;
    }

    const QJsonValue answersValue = root.value(QStringLiteral("answers"));
    const std::span<const Cell> cells = cellsOfLevel(record.level);
    // A begun record may have no answers yet; otherwise every cell of the level, in order.
    const bool none = begun && answersValue.isArray() && answersValue.toArray().isEmpty();
    if (!answersValue.isArray() || (!none && answersValue.toArray().size() != qsizetype(cells.size())))
        return broken(QStringLiteral("неверный список ответов"));
    const QJsonArray answers = answersValue.toArray();
    int counted = 0;
    for (std::size_t i = 0; !none && i < cells.size(); ++i) {
        // A non-object entry becomes an empty object whose cell name cannot match, so it is
        // refused as a wrong answer.
        const QJsonObject item = answers.at(qsizetype(i)).toObject();
        const QJsonValue value = item.value(QStringLiteral("value"));
        const QJsonValue right = item.value(QStringLiteral("right"));
        // Cell names must come in the level's order, because the key and scoring work by position.
        if (item.value(QStringLiteral("cell")).toString() != QLatin1String(cells[i].name) || !value.isString() ||
            !right.isBool() || !fitsCell(cells[i], record.level, value.toString()))
            return broken(QStringLiteral("неверный ответ в клетке %1").arg(QLatin1String(cells[i].name)));
        record.answers.push_back({QLatin1String(cells[i].name), value.toString(), right.toBool()});
        // counted tallies the stored verdicts, which agreesWithKey then ties to the key, so it
        // ends up equal to the key's own count.
        counted += right.toBool() ? 1 : 0;
    }
    if (!none && !agreesWithKey(record.level, record.answers))
        return broken(QStringLiteral("отметки верных ответов не сходятся с ключом"));
    // A begun record is returned without reading any right count or mark.
    if (begun) return {ReadStatus::Fine, record, {}};

    const auto rightCount = wholeFrom(root.value(QStringLiteral("right")), 0, 8);
    const auto mark = wholeFrom(root.value(QStringLiteral("mark")), 1, 5);
    if (!rightCount || *rightCount != counted) return broken(QStringLiteral("число верных ответов не сходится"));
    // rightCount is 0 to 8 here, so MarkFor always answers from its table: 5 right answers require
    // mark 3.
    if (!mark || *mark != MarkFor(std::int16_t(*rightCount), 0))
        return broken(QStringLiteral("оценка не сходится с числом верных ответов"));
    record.right = *rightCount;
    record.mark = *mark;
    return {ReadStatus::Fine, record, {}};
}

ReadResult readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadStatus::Unreadable, {}, QStringLiteral("файл не открывается: %1").arg(file.errorString())};
    if (file.size() > kMaxRecordBytes)
        return {ReadStatus::TooLarge, {}, QStringLiteral("файл больше %1 КБ").arg(kMaxRecordBytes / 1024)};
    // A file that grows while it is read is cut at the limit and then refused as too large.
    return parse(file.read(kMaxRecordBytes + 1));
}

// Two 64-bit values from the system generator, each written as 16 zero-padded lowercase hex
// digits, make the 32-digit id that parse demands.
QString newAttempt() {
    QRandomGenerator* random = QRandomGenerator::system();
    return QStringLiteral("%1%2").arg(random->generate64(), 16, 16, QLatin1Char('0')).arg(random->generate64(), 16, 16,
                                                                                         QLatin1Char('0'));
}

// A finished record beats a begun one, never the other way round. Between two begun records the
// higher progress wins, and between two finished ones the current record stays. For example, begun
// with progress 3 supersedes begun with 2, but not a finished record.
bool supersedes(const Record& candidate, const Record& current) {
    if (candidate.isBegun() != current.isBegun()) return !candidate.isBegun();
    return candidate.isBegun() && candidate.progress > current.progress;
}

// The name is the UTC finish time, a host part, the random number in 16 hex digits, then
// kRecordSuffix.
QString fileNameFor(const QDateTime& finished, const QString& computer, quint64 random) {
    QString host;
    for (const QChar ch : computer) {
        // At most 32 host characters are kept; the limit is tested before each character, so a
        // trailing hyphen may still be chopped afterwards.
        if (host.size() == 32) break;
        const bool plain = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
        // ASCII letters and digits are kept in lowercase. Each run of other characters becomes one
        // hyphen, and none is put before the first kept character: "Класс-3 PC" gives "3-pc".
        if (plain) host += ch.toLower();
        else if (!host.isEmpty() && !host.endsWith(u'-')) host += u'-';
    }
    while (host.endsWith(u'-')) host.chop(1);
    // A computer name with no ASCII letter or digit falls back to "pc".
    if (host.isEmpty()) host = QStringLiteral("pc");
    return QStringLiteral("%1-%2-%3%4")
        .arg(finished.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")), host)
        .arg(random, 16, 16, QLatin1Char('0'))
        .arg(QLatin1String(kRecordSuffix));
}

} // namespace journal
