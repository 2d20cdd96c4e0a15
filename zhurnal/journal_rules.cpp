/*
 * Implements the journal's plain rules: class keys for ordering, folding and word matching of
 * names, the row filter, the summary of shown rows, the Russian count and duration texts, the
 * folder notes, and CSV escaping. Each function works only on its arguments and keeps no state. A
 * filter or summary expects names already passed through foldForSearch, so the matching here is
 * plain substring search on folded text.
 */
#include "zhurnal/journal_rules.h"

#include <algorithm>
#include <unordered_set>

namespace zhurnal {

// ---- Classes ----------------------------------------------------------------------------------

ClassKey classKey(std::u16string_view schoolClass) {
    // Reads at most two leading digits: "10А" gives number 10 with "А" left over.
    const auto digit = [](char16_t ch) { return ch >= u'0' && ch <= u'9'; };
    std::size_t i = 0;
    int number = 0;
    while (i < schoolClass.size() && i < 2 && digit(schoolClass[i])) number = number * 10 + (schoolClass[i++] - u'0');
    // No leading digit, or a number outside 1..11, gives the default key {0, 0}, which orders
    // first; "12Б" and "0" land here.
    if (i == 0 || number < 1 || number > 11) return {};
    // Digits alone mean a class without a letter: "11" is {11, 0}.
    if (i == schoolClass.size()) return {number, 0};
    // Exactly one non-digit may follow the number: "103" (a third digit), "7 Б" and "7БВ" all give
    // {0, 0}.
    if (i + 1 != schoolClass.size() || digit(schoolClass[i])) return {};
    // Ordered as the alphabet orders it: folded, so that "ё" stands with "е" and a stray lowercase
    // letter beside its capital.
    return {number, foldForSearch(schoolClass.substr(i))[0]};
}

// ---- Searching names --------------------------------------------------------------------------

namespace {

// Latin capitals return at once; Cyrillic capitals are first lowered and then pass through the ё
// and apostrophe steps below.
char16_t foldChar(char16_t ch) {
    if (ch >= u'A' && ch <= u'Z') return char16_t(ch + 0x20);
    // Ѐ..Џ sit 0x50 below their small forms, so Ё (0x401) becomes ё (0x451) and then е on the next
    // step.
    if (ch >= u'\u0410' && ch <= u'\u042F') ch = char16_t(ch + 0x20);       // А..Я
    else if (ch >= u'\u0400' && ch <= u'\u040F') ch = char16_t(ch + 0x50);  // Ѐ..Џ, Ё among them
    else if (ch == u'\u0490') ch = u'\u0491';                               // Ґ
    // Because this check follows the case step, both Ё and ё end as е.
    if (ch == u'\u0451') return u'\u0435';  // ё is searched and ordered as е
    if (ch == u'\u2019') return u'\'';      // both apostrophes a name may hold
    return ch;
}

// Words of a query are split on a space, a tab or a no-break space only.
bool isSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u00A0'; }

} // namespace

std::u16string foldForSearch(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& ch : folded) ch = foldChar(ch);
    return folded;
}

// Walks the query one word at a time; every word must occur somewhere in the name, so "ив ив"
// matches any name containing "ив".
bool nameMatches(std::u16string_view foldedName, std::u16string_view foldedQuery) {
    std::size_t i = 0;
    while (i < foldedQuery.size()) {
        while (i < foldedQuery.size() && isSpace(foldedQuery[i])) ++i;
        std::size_t end = i;
        while (end < foldedQuery.size() && !isSpace(foldedQuery[end])) ++end;
        // The end > i test skips the empty word left by trailing spaces, so a query of spaces
        // alone finds every name.
        if (end > i && foldedName.find(foldedQuery.substr(i, end - i)) == std::u16string_view::npos) return false;
        i = end;
    }
    return true;
}

// ---- The filter -------------------------------------------------------------------------------

bool passes(const Filter& filter, const RowFacts& row) {
    // Every test must hold; the class is compared exactly, without folding, and both day bounds
    // include their own day.
    if (!filter.schoolClass.empty() && row.schoolClass != filter.schoolClass) return false;
    if (filter.fromDay && row.day < *filter.fromDay) return false;
    if (filter.toDay && row.day > *filter.toDay) return false;
    return nameMatches(row.foldedName, filter.foldedQuery);
}

// ---- The summary ------------------------------------------------------------------------------

Summary summarize(std::span<const ResultFacts> rows) {
    Summary summary;
    // The set holds views into the rows' own text, so the rows must stay alive for the duration of
    // the call.
    std::unordered_set<std::u16string_view> pupils;
    pupils.reserve(rows.size());
    for (const ResultFacts& row : rows) {
        ++summary.records;
        pupils.insert(row.pupil);
        // A run not finished has no mark, and its cells are as far as the pupil got: it is counted,
        // but judges no cell.
        if (row.mark < 1 || row.mark > 5) {
            ++summary.unfinished;
            continue;
        }
        ++summary.marks[std::size_t(row.mark)];
        // A finished run of another level still counts among the marks, but in neither level's
        // cell counts.
        if (row.level != 1 && row.level != 2) continue;
        LevelSummary& level = summary.levels[std::size_t(row.level - 1)];
        ++level.records;
        for (std::size_t cell = 0; cell < row.right.size(); ++cell)
            if (!row.right[cell]) ++level.wrong[cell];
    }
    summary.pupils = int(pupils.size());
    return summary;
}

// ---- Texts ------------------------------------------------------------------------------------

Plural pluralOf(long long count) {
    // Counts are judged by their absolute value; 21 is One, 11 Many, 22 Few, 12 Many, 0 Many.
    const long long n = count < 0 ? -count : count;
    if (n % 10 == 1 && n % 100 != 11) return Plural::One;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return Plural::Few;
    return Plural::Many;
}

std::string durationText(long long seconds) {
    // A negative duration is shown as "0 с".
    if (seconds < 0) seconds = 0;
    if (seconds < 60) return std::to_string(seconds) + " с";
    // 579 seconds gives "9 мин 39 с".
    if (seconds < 3600) return std::to_string(seconds / 60) + " мин " + std::to_string(seconds % 60) + " с";
    // Past an hour the seconds are dropped: 3900 gives "1 ч 5 мин", the minutes written without
    // padding.
    return std::to_string(seconds / 3600) + " ч " + std::to_string(seconds % 3600 / 60) + " мин";
}

// ---- The folder and the counts ------------------------------------------------------------------

std::string countText(long long count, std::string_view one, std::string_view few, std::string_view many) {
    const Plural form = pluralOf(count);
    return std::to_string(count) + " " + std::string(form == Plural::One ? one : form == Plural::Few ? few : many);
}

std::string shownCountText(long long shown, long long all) {
    if (shown == all) return "Показано: " + countText(all, "запись", "записи", "записей");
    // After "из" the genitive is used: 21 takes "записи", 25 and 22 take "записей", giving
    // "Показано 3 из 21 записи".
    return "Показано " + std::to_string(shown) + " из " + countText(all, "записи", "записей", "записей");
}

std::string folderStateText(std::string_view folder, FolderFound found, bool machineJournalOff) {
    const std::string path(folder);
    // With no folder open, the found state is not looked at.
    if (path.empty())
        return machineJournalOff ? "Журнал на этом компьютере выключен: в настройках компьютера не указана папка "
                                   "журнала. Чтобы посмотреть записи, откройте папку с ними: «Файл» → «Открыть папку…»."
                                 : "Папка не выбрана. Откройте папку с записями: «Файл» → «Открыть папку…».";
    switch (found) {
    case FolderFound::Missing:
        return "Папка «" + path + "» недоступна: её нет, или сетевая папка сейчас не подключена. Программа "
                                  "проверяет её снова каждые несколько секунд.";
    case FolderFound::NotAFolder:
        return "«" + path + "» — это не папка. Откройте папку с записями журнала.";
    case FolderFound::NotReadable:
        return "Нет права просматривать папку «" + path + "». Попросите администратора дать вашей учётной "
                                                          "записи право чтения этой папки.";
    case FolderFound::Readable:
        break;
    }
    // Readable, and any value outside the cases above, produce the empty note.
    return {};
}

std::string folderOriginText(FolderOrigin origin) {
    switch (origin) {
    case FolderOrigin::None: break;
    case FolderOrigin::Policy: return "Папка журнала этого компьютера, заданная групповой политикой.";
    case FolderOrigin::MachineSetting: return "Папка журнала этого компьютера, заданная в его настройках.";
    case FolderOrigin::CommandLine: return "Папка, указанная при запуске программы.";
    case FolderOrigin::Teacher: return "Папка, выбранная учителем.";
    case FolderOrigin::TeacherLastTime: return "Папка, выбранная учителем в прошлый раз.";
    }
    return {};
}

// ---- CSV --------------------------------------------------------------------------------------

std::string csvField(std::string_view utf8) {
    std::string text;
    // The apostrophe is added before the quoting test, so "-5" becomes "'-5" and stays unquoted.
    if (!utf8.empty() && (utf8[0] == '=' || utf8[0] == '+' || utf8[0] == '-' || utf8[0] == '@' || utf8[0] == '\t' ||
                          utf8[0] == '\r'))
        text = "'";
    text += utf8;
    // Quoting is decided on the prefixed text; "a;b" becomes "\"a;b\"" and each inner quote is
    // doubled.
    const bool quoted = text.find_first_of(";\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return text;
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string csvLine(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes only between fields, but the line end is always added, so an empty
        // span gives a bare CR LF.
        if (i > 0) line += kCsvSeparator;
        line += csvField(fields[i]);
    }
    line += kCsvLineEnd;
    return line;
}

} // namespace zhurnal
