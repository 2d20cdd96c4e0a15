#pragma once
// One result of the test as the journal keeps it: who the pupil is, on which computer and account,
// the level, when it began (the level form shown) and ended (the mark shown), every answer cell as
// the pupil left it and whether it counted, the number right and the mark.
//
// On disk a record is one UTF-8 JSON file of its own, written by kontrol and read by the journal
// program, which treats every file as untrusted: a size limit, then every field checked.
#include "journal/questions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace journal {

// What the first two fields of every record say: this kind of file, in this version of its format.
inline constexpr char kFormat[] = "sewing-classroom/kontrol-journal";
inline constexpr int kFormatVersion = 1;
// A record is a few kilobytes; anything much larger is not one.
inline constexpr qint64 kMaxRecordBytes = 64 * 1024;
// Longest computer or account name, and longest text of one answer cell, that a record may hold.
inline constexpr int kMaxMachineNameLength = 256;
inline constexpr int kMaxAnswerLength = 256;
// The ending of every record's file name; the temporary files records are written through have
// other names.
inline constexpr char kRecordSuffix[] = ".json";

// ---- The record -------------------------------------------------------------------------------

struct Answer {
    QString cell;   // the control's name
    QString value;  // the text as typed, or "1" / "0" for a check box
    bool right = false;
};

struct Record {
    QString surname;
    QString name;
    QString schoolClass;  // "7Б"
    QString computer;
    QString account;
    int level = 0;        // 1 or 2
    QDateTime started;    // with the offset from UTC it was taken in
    QDateTime finished;
    std::vector<Answer> answers;  // the cells of the level, in their order
    int right = 0;                // 0..8
    int mark = 0;                 // 1..5
};

// The record as UTF-8 JSON (Qt's own writer), indented for a person who opens the file.
QByteArray toJson(const Record& record);

enum class ReadStatus {
    Fine,
    TooLarge,   // over kMaxRecordBytes
    Unreadable, // the file cannot be opened or read
    NotJson,    // not a JSON object
    Foreign,    // JSON, but not a record of this kind
    Newer,      // a record of a later format version than this program knows
    Broken,     // a record of this kind whose fields do not hold together
};

struct ReadResult {
    ReadStatus status = ReadStatus::Broken;
    Record record;    // only when Fine
    QString problem;  // Russian, for the teacher: what is wrong, when not Fine
};

// Every field is checked: types, the pupil's names and class by the rules of the name form, the
// level and its eight cells in order, the values each kind of cell can hold, the times (an offset
// from UTC given, the end not before the start), the number right against the cells that counted,
// and the mark against the grade table.
ReadResult parse(const QByteArray& bytes);
// Reads at most kMaxRecordBytes of the file (a larger file is not read at all) and parses them.
ReadResult readFile(const QString& path);

// The name of a new record's file: the end time (UTC), the computer's name reduced to Latin
// letters, digits and hyphens, and 16 random hexadecimal digits, e.g.
// "20261213-072441-class-pc-07-3f9c0e1a2b4d5c6e.json". Nothing the pupil typed is part of it.
QString fileNameFor(const QDateTime& finished, const QString& computer, quint64 random);

} // namespace journal
