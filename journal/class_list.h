#pragma once
// Class lists: the pupils of each class as the school's register has them (surname, first name and
// class; nothing else is kept), which the teacher's program imports or the teacher types, and which
// the test's name form offers to the pupil so that every record carries the register's spelling.
//
// Where they lie: the folder `classes` inside the journal folder, one file per class named after
// the class ("7Б.csv"), each a CSV as a spreadsheet opens it (UTF-8 with a byte-order mark, ";",
// CR LF, a heading). The folder is readable by every classroom account and writable only by the
// teachers; the journal folder around it stays a drop box pupils cannot list.
//
// Plain C++ over Qt Core: no files here except readClassLists, no screen.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace journal {

inline constexpr char kClassListsFolder[] = "classes";
inline constexpr char kClassListSuffix[] = ".csv";
// A class of forty is about two kilobytes; a file far larger than any register export is refused.
inline constexpr qint64 kMaxClassListBytes = 1024 * 1024;

struct ListedPupil {
    QString surname;
    QString name;
    QString schoolClass;  // as stored: "7Б"
    friend bool operator==(const ListedPupil&, const ListedPupil&) = default;
};

// ---- Matching names typed by pupils to the list ---------------------------------------------------

// A name as records and lists are matched: lowercase, "ё" as "е", "’" as "'", no spaces around it
// and single spaces between its parts.
QString foldName(const QString& name);
// One pupil of one class: folded surname and name, and the stored class.
QString pupilKey(const QString& surname, const QString& name, const QString& schoolClass);

// The pupils of one class, in the alphabet's order (surname, then name, "ё" as "е").
class ClassList {
public:
    ClassList() = default;
    ClassList(QString schoolClass, std::vector<ListedPupil> pupils);

    const QString& schoolClass() const { return class_; }
    const std::vector<ListedPupil>& pupils() const { return pupils_; }
    bool empty() const { return pupils_.empty(); }

    // The pupil of the list that surname and name name, by the matching rules; null when none.
    const ListedPupil* find(const QString& surname, const QString& name) const;

private:
    QString class_;
    std::vector<ListedPupil> pupils_;
};

// Every class list found, by stored class.
using ClassLists = std::map<QString, ClassList>;

// ---- Type-ahead ----------------------------------------------------------------------------------

// The first of `candidates` (in their order) that begins with `typed`, case, "ё"/"е" and "’"/"'"
// alike, and is longer than it; empty when none, and when one of them is what was typed. The candidate is returned in its own spelling.
QString completion(const QStringList& candidates, const QString& typed);

// ---- Import --------------------------------------------------------------------------------------

enum class TextEncoding { Utf8, Utf16, Windows1251 };

struct RefusedRow {
    int line = 0;     // 1-based line of the file
    QString text;     // the row as it was read, fields joined by "; "
    QString reason;   // Russian, for the teacher
};

struct ImportResult {
    std::vector<ListedPupil> pupils;  // checked, tidied, in file order, no pupil twice
    std::vector<RefusedRow> refused;
    TextEncoding encoding = TextEncoding::Utf8;
    QChar separator = u';';
    bool heading = false;  // the first row named the columns
    QString problem;       // the file as a whole could not be read (empty when it could)
};

// A CSV or text export of a register: UTF-8 (with or without a byte-order mark), UTF-16 with its
// mark, or Windows-1251; fields separated by ";", "," or a tab (whichever the rows hold); quoted
// fields with doubled quotation marks. The columns are found by a heading row when there is one
// ("Фамилия", "Имя", "Класс", or "ФИО" / "Ученик" for the whole name, whose first two words are
// surname and name); without one, the fields are surname, name and class in that order, a leading
// column of row numbers skipped. Any other column (a patronymic, a date of birth) is dropped.
// A row without a class takes `defaultClass` when it is given. Each row is checked as the name form
// checks what a pupil types; a row that fails, or names a pupil already listed, is refused with
// the reason.
ImportResult importClassList(const QByteArray& bytes, const QString& defaultClass = {});

// One class's file as it is stored: UTF-8 with a byte-order mark, ";", CR LF, the heading
// "Фамилия;Имя;Класс", then one row per pupil.
QByteArray classListFile(const ClassList& list);
// The file's name inside the lists folder for a stored class ("7Б.csv"); empty for a text that is
// not a class, so nothing but a checked class ever becomes part of a path.
QString classListFileName(const QString& schoolClass);

// The lists of a journal folder, as the test and the teacher's program read them: every "*.csv" of
// its lists folder whose name is a class, each read to at most kMaxClassListBytes, only the rows of
// that class kept. An absent or unreadable folder gives no lists.
ClassLists readClassLists(const QString& journalFolder);
QString classListsFolder(const QString& journalFolder);

} // namespace journal
