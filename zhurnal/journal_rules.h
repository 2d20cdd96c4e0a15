#pragma once
// The rules of the teacher's journal as plain C++: how classes, names and times of the records are
// ordered and searched, what the summary of the rows shown counts, the texts of counts, durations and
// the folder's state, and how a row becomes a CSV line that Excel and LibreOffice Calc open in a
// Russian locale.
//
// Texts the records hold are UTF-16 (as they come from the JSON files); texts written out are UTF-8.
#include "journal/questions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zhurnal {

// What the table, the report and the CSV say of a run that began and never reached its mark.
inline constexpr std::string_view kNotFinished = "не закончен";

// ---- Classes ----------------------------------------------------------------------------------

// A class orders by its number, then by its letter: "7Б" < "7В" < "10А" < "11".
struct ClassKey {
    int number = 0;       // 1..11; 0 for a text that is not a class, which orders first
    char16_t letter = 0;  // the capital letter, or 0 for none
    friend bool operator==(const ClassKey&, const ClassKey&) = default;
    friend bool operator<(const ClassKey& a, const ClassKey& b) {
        return a.number != b.number ? a.number < b.number : a.letter < b.letter;
    }
};
ClassKey classKey(std::u16string_view schoolClass);

// ---- Searching names --------------------------------------------------------------------------

// A name folded for searching and ordering: Latin and Cyrillic letters in lowercase, "ё" as "е".
// Folded names order as the Russian alphabet does (Latin before Cyrillic).
std::u16string foldForSearch(std::u16string_view text);

// Whether a folded name holds every word of a folded query, in any order ("мар ив" finds
// "иванова мария"). An empty query finds every name.
bool nameMatches(std::u16string_view foldedName, std::u16string_view foldedQuery);

// ---- The filter of the rows shown ---------------------------------------------------------------

// What the filter looks at in one record. Days are numbered consecutively (Julian day numbers),
// each the date on which the record ended, in the time of the computer that wrote it.
struct RowFacts {
    std::u16string_view schoolClass;
    int day = 0;
    std::u16string_view foldedName;  // foldForSearch("surname name")
};

struct Filter {
    std::u16string schoolClass;  // exactly this class; empty for all
    std::optional<int> fromDay;  // inclusive
    std::optional<int> toDay;    // inclusive
    std::u16string foldedQuery;  // foldForSearch of what the teacher typed
};

bool passes(const Filter& filter, const RowFacts& row);

// ---- The summary of the rows shown --------------------------------------------------------------

inline constexpr int kCellsPerLevel = journal::kCellsPerLevel;

struct ResultFacts {
    int level = 0;  // 1 or 2
    int mark = 0;   // 1..5; 0 for a run not finished, which counts only among the records and pupils
    std::array<bool, kCellsPerLevel> right{};
    std::u16string_view pupil;  // what tells pupils apart: folded surname, name and class
};

struct LevelSummary {
    int records = 0;
    std::array<int, kCellsPerLevel> wrong{};  // per answer cell, in the level's order
};

struct Summary {
    int records = 0;
    int unfinished = 0;         // runs among the records that never reached their mark
    int pupils = 0;             // different pupils among the records
    std::array<int, 6> marks{};  // marks[1] .. marks[5]
    std::array<LevelSummary, 2> levels{};  // levels[0] is level 1; finished runs only
};

Summary summarize(std::span<const ResultFacts> rows);

// ---- Texts for the teacher ----------------------------------------------------------------------

// The word for a count in Russian: one ("1 запись", "21 запись"), few ("2 записи", "34 записи") or
// many ("5 записей", "11 записей", "0 записей").
enum class Plural { One, Few, Many };
Plural pluralOf(long long count);

// "45 с", "9 мин 39 с", "1 ч 05 мин": how long the pupil took, for a time in whole seconds.
std::string durationText(long long seconds);

// ---- The folder and the counts, for the teacher -------------------------------------------------

// "1 запись", "22 записи", "25 записей": a count and its noun in the form the count asks for (UTF-8).
std::string countText(long long count, std::string_view one, std::string_view few, std::string_view many);

// The line under the table: "Показано: 76 записей" when every record is shown, else "Показано 3 из
// 21 записи" (after "из" the noun is in the genitive, singular only after a 1).
std::string shownCountText(long long shown, long long all);

// What the last look at an open folder found, as far as the note above the table is concerned.
enum class FolderFound {
    Readable,     // its records are read (or it is not looked at yet): nothing to say
    Missing,      // no such folder, or a network share that is not connected
    NotAFolder,
    NotReadable,  // there, but the teacher's account may not list it
};

// The note above the table about the folder (UTF-8), or "" when there is nothing to say. folder is
// the path as the teacher's system writes it, empty when none is open: then the note says whether
// the machine's journal is off or no folder was chosen.
std::string folderStateText(std::string_view folder, FolderFound found, bool machineJournalOff);

// Where the folder open came from, for the line under its path.
enum class FolderOrigin {
    None,             // no folder open
    Policy,           // the machine's journal folder, as Group Policy sets it
    MachineSetting,   // the machine's journal folder, as its own settings name it
    CommandLine,      // named when the program was started
    Teacher,          // chosen by the teacher now
    TeacherLastTime,  // the one the teacher chose last time
};

// That line (UTF-8), or "" when no folder is open.
std::string folderOriginText(FolderOrigin origin);

// ---- CSV ----------------------------------------------------------------------------------------

// UTF-8 with a byte-order mark, fields separated by ";", lines ended by CR LF: what Excel and
// LibreOffice Calc read in a Russian locale without asking anything.
inline constexpr std::string_view kCsvBom = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// One field: a text that a spreadsheet would take as a formula (it starts with "=", "+", "-", "@",
// a tab or a carriage return) gets an apostrophe in front, so it stays text; a field holding the
// separator, a quotation mark, a line break or a leading or trailing space is quoted, its quotation
// marks doubled.
std::string csvField(std::string_view utf8);
// A whole line, CR LF included.
std::string csvLine(std::span<const std::string> fields);

} // namespace zhurnal
