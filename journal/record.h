#pragma once
// One run of a level of the test as the journal keeps it: who the pupil is, on which computer and
// account, the level, when it began (the level form shown) and ended (the mark shown), every answer
// cell as the pupil left it and whether it counted, the number right and the mark.
//
// A run leaves more than one record, all sharing the run's attempt id: a begun record when the level
// form is shown (no end, no mark, no answers yet), further begun records with the answers as they
// stand every little while, and the final record at the mark. The final record stands for the run;
// a run that never reached its mark is shown by its latest begun record, as not finished. Every
// record is a file of its own, never rewritten: each is delivered exactly once like any other.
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
// Version 1: finished runs only, no attempt id. Version 2: an attempt id and a state, "begun" or
// "finished", in every record; a program that knows only version 1 refuses these as newer.
inline constexpr int kFormatVersion = 2;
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
    QString attempt;      // 32 lowercase hexadecimal digits, shared by every record of one run;
                          // empty in a record of version 1
    int progress = 0;     // a begun record: 0 when the level form was shown, then 1, 2... for each
                          // later one with the answers as they stood
    QString surname;
    QString name;
    QString schoolClass;  // "7Б"
    QString computer;
    QString account;
    int level = 0;        // 1 or 2
    QDateTime started;    // with the offset from UTC it was taken in
    QDateTime finished;   // null in a begun record
    std::vector<Answer> answers;  // the cells of the level, in their order; a begun record may have none
    int right = 0;                // 0..8; 0 in a begun record
    int mark = 0;                 // 1..5; 0 in a begun record

    // A level started and not (yet) ended: shown as not finished.
    bool isBegun() const { return !finished.isValid(); }
};

// A new attempt id: 32 random lowercase hexadecimal digits.
QString newAttempt();

// Of two records of one attempt, whether `candidate` stands for the run rather than `current`: a
// final record before any begun one, a later begun record before an earlier. Equal ones: false.
bool supersedes(const Record& candidate, const Record& current);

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
// level and its eight cells in order, the values each kind of cell can hold, whether each cell
// counted against the answer key, the times (an offset from UTC given, the end not before the
// start), the number right against the cells that counted, and the mark against the grade table.
// Version 2 besides: the attempt id, and a state that the fields agree with (a begun record has no
// end, no number right and no mark, and its eight cells or none).
ReadResult parse(const QByteArray& bytes);
// Reads at most kMaxRecordBytes of the file (a larger file is not read at all) and parses them.
ReadResult readFile(const QString& path);

// The name of a new record's file: the end time (UTC; the start for a begun record), the computer's name reduced to Latin
// letters, digits and hyphens, and 16 random hexadecimal digits, e.g.
// "20261213-072441-class-pc-07-3f9c0e1a2b4d5c6e.json". Nothing the pupil typed is part of it.
QString fileNameFor(const QDateTime& finished, const QString& computer, quint64 random);

} // namespace journal
