// The journal program's rules without a screen: classes in class order, names found whatever their
// case and "ё", the filter, the summary's counts, the texts of counts, durations and the folder's
// state, and CSV fields a spreadsheet reads as they are.
#include "zhurnal/journal_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zhurnal {
namespace {

// Decodes UTF-8 one sequence at a time. The lead byte says how many continuation bytes follow, and
// its marker bits are masked off. Each continuation byte then adds its low six bits. For example,
// "Б" is 0xD0 0x91: 0xD0 is at least 0xC0, so it is masked to 0x10 with one byte more, and (0x10
// << 6) | (0x91 & 0x3F) gives 0x411.
std::u16string u16(const char* utf8) {
    // The test's texts are UTF-8 literals; the rules take UTF-16 as the records hold it.
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t ch = *s;
        int more = 0;
        if (ch >= 0xF0) ch &= 0x07, more = 3;
        else if (ch >= 0xE0) ch &= 0x0F, more = 2;
        else if (ch >= 0xC0) ch &= 0x1F, more = 1;
        // Step past the lead byte before the continuation bytes are folded in; an ASCII byte has
        // none and is taken as it is.
        ++s;
        while (more-- > 0) ch = (ch << 6) | (*s++ & 0x3F);
        out += char16_t(ch);
    }
    return out;
}

// ---- Classes ------------------------------------------------------------------------------------

TEST(Classes, OrderByNumberThenLetter) {
    // Numbers compare as numbers, not as text, so "11" follows "10Б" and "2" precedes "5Я". A bare
    // number comes before the same number with a letter, as "9" before "9А".
    std::vector<const char*> classes = {"10А", "7В", "11", "7Б", "9", "1А", "9А", "5Я", "10Б", "2"};
    std::sort(classes.begin(), classes.end(),
              [](const char* a, const char* b) { return classKey(u16(a)) < classKey(u16(b)); });
    const std::vector<std::string> expected = {"1А", "2", "5Я", "7Б", "7В", "9", "9А", "10А", "10Б", "11"};
    EXPECT_EQ(std::vector<std::string>(classes.begin(), classes.end()), expected);
}

// Each text that is no class gets the same empty key, and that key sorts before any real class.
// The cases show that 0 and 12, three digits, two letters, a leading zero and a dash are all
// refused.
TEST(Classes, TextsThatAreNoClassOrderFirstAndAlike) {
    for (const char* text : {"", "Б7", "0", "12", "111", "7ББ", "07Б1", "7-Б"})
        EXPECT_EQ(classKey(u16(text)), ClassKey{}) << '"' << text << '"';
    EXPECT_LT(classKey(u16("Б7")), classKey(u16("1")));
    // A letter orders as the alphabet has it, "ё" with "е", a lowercase one beside its capital.
    EXPECT_EQ(classKey(u16("7ё")), classKey(u16("7Е")));
    EXPECT_EQ(classKey(u16("7б")), classKey(u16("7Б")));
}

// ---- Names ----------------------------------------------------------------------------------------

TEST(Names, FoundWhateverTheCaseAndTheLetterYo) {
    // The name and the query are both folded before matching. Every word of the query must be
    // found in the name, in any order, even inside a hyphenated surname. A word glued onto
    // another, as "ивановаМ", is not found.
    struct Case {
        const char* name;
        const char* query;
        bool found;
    };
    const Case cases[] = {
        {"Иванова Мария", "иван", true},
        {"Иванова Мария", "ИВАНОВА", true},
        {"Иванова Мария", "мар ив", true},         // words in any order
        {"Иванова Мария", "  мария  ", true},
        {"Иванова Мария", "", true},
        {"Иванова Мария", "мария петрова", false},  // every word must be there
        {"Иванова Мария", "ивановаМ", false},
        {"Ёлкина Алёна", "елкина", true},
        {"Елкина Алена", "ЁЛК", true},
        {"Фёдоров Пётр", "петр", true},
        {"Петров-Водкин Иван", "водкин", true},
        {"Smith John", "SMI", true},
        {"О’Коннор Шон", "о'кон", true},            // either apostrophe
        {"Петров Иван", "ivan", false},             // no transliteration
        {"Ґонта Ївга", "ґон", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameMatches(foldForSearch(u16(c.name)), foldForSearch(u16(c.query))), c.found)
            << c.name << " / " << c.query;
}

// Folding lowers the case and reads "ё" as "е", so "ёлкина" sorts as "елкина", between "Егоров"
// and "Ершова".
TEST(Names, FoldedNamesOrderAsTheAlphabet) {
    std::vector<const char*> names = {"Яковлева Ира", "ёлкина алёна", "Егоров Олег", "Абрамов Юрий",
                                      "Жуков Иван",   "Ершова Яна",   "Иванов Пётр", "Иванова Анна"};
    std::sort(names.begin(), names.end(),
              [](const char* a, const char* b) { return foldForSearch(u16(a)) < foldForSearch(u16(b)); });
    const std::vector<std::string> expected = {"Абрамов Юрий", "Егоров Олег",  "ёлкина алёна", "Ершова Яна",
                                               "Жуков Иван",   "Иванов Пётр", "Иванова Анна", "Яковлева Ира"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);
}

// ---- The filter -----------------------------------------------------------------------------------

TEST(Filter, ClassIsExactDatesAreInclusiveAndAllMustHold) {
    // The row stands for a pupil of 7Б on day number 100, with the name already folded as the
    // filter's query is.
    const std::u16string name = foldForSearch(u16("Иванова Мария"));
    const std::u16string seventhB = u16("7Б");
    const RowFacts row{seventhB, 100, name};
    struct Case {
        const char* schoolClass;
        std::optional<int> from, to;
        const char* query;
        bool shown;
    };
    // The class must match in full ("7" does not show 7Б). Both day bounds are inclusive, a
    // missing bound is open, and a range whose start is after its end shows nothing.
    const Case cases[] = {
        {"", {}, {}, "", true},
        {"7Б", {}, {}, "", true},
        {"7", {}, {}, "", false},
        {"7В", {}, {}, "", false},
        {"", 100, 100, "", true},
        {"", 99, {}, "", true},
        {"", 101, {}, "", false},
        {"", {}, 99, "", false},
        {"", 101, 99, "", false},
        {"7Б", 90, 110, "мари", true},
        {"7Б", 90, 110, "петр", false},
    };
    for (const Case& c : cases) {
        const Filter filter{u16(c.schoolClass), c.from, c.to, foldForSearch(u16(c.query))};
        EXPECT_EQ(passes(filter, row), c.shown) << c.schoolClass << ' ' << c.from.value_or(-1) << ' '
                                                << c.to.value_or(-1) << ' ' << c.query;
    }
}

// ---- The summary ----------------------------------------------------------------------------------

TEST(Summary, CountsRecordsPupilsMarksAndWrongCellsPerLevel) {
    // A pupil is told apart by folded name and class joined by a newline, so Smirnova Anna of 7б
    // and of 7в count as two.
    const std::u16string anna = u16("смирнова анна\n7б"), petr = u16("фёдоров пётр\n7б"), other = u16("смирнова анна\n7в");
    // A cell set to true was answered right; false marks it wrong.
    const auto all = [](bool value) {
        std::array<bool, 8> cells{};
        cells.fill(value);
        return cells;
    };
    std::array<bool, 8> firstTwoWrong = all(true);
    firstTwoWrong[0] = firstTwoWrong[1] = false;
    std::array<bool, 8> lastWrong = all(true);
    lastWrong[7] = false;
    const std::vector<ResultFacts> rows = {
        {1, 4, firstTwoWrong, anna},
        {2, 5, all(true), anna},      // the same pupil on the other level
        {1, 5, all(true), petr},
        {1, 4, lastWrong, other},     // the same name in another class is another pupil
        {2, 1, all(false), petr},
        {2, 0, all(false), u16("орлова ия\n7б")},  // began and never finished: no mark, no cell judged
    };
    // The six rows hold four pupils. The mark counts are indexed by mark 0..5 and tally only the
    // finished rows: mark 1 once (Petr, level 2), mark 4 twice, mark 5 twice. The unfinished row
    // adds to records and unfinished only. So level 2 counts two records, each cell wrong once,
    // from Petr's all-wrong run. Level 1's wrong cells come from Anna's first two and the other
    // Anna's last.
    const Summary summary = summarize(rows);
    EXPECT_EQ(summary.records, 6);
    EXPECT_EQ(summary.unfinished, 1);
    EXPECT_EQ(summary.pupils, 4);
    EXPECT_EQ(summary.marks, (std::array<int, 6>{0, 1, 0, 0, 2, 2}));
    EXPECT_EQ(summary.levels[0].records, 3);
    EXPECT_EQ(summary.levels[0].wrong, (std::array<int, 8>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(summary.levels[1].records, 2);
    EXPECT_EQ(summary.levels[1].wrong, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));

    // With no rows, every count is zero.
    const Summary none = summarize({});
    EXPECT_EQ(none.records, 0);
    EXPECT_EQ(none.pupils, 0);
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(Texts, CountsTakeTheRussianFormOfTheirNoun) {
    // The Russian rule: a last digit of 1 gives One, and 2 to 4 give Few, except when the last two
    // digits are 11 to 14; everything else is Many. So 101 is One, while 111 and 112 are Many.
    const std::vector<std::pair<long long, Plural>> cases = {
        {0, Plural::Many},  {1, Plural::One},   {2, Plural::Few},   {4, Plural::Few},    {5, Plural::Many},
        {11, Plural::Many}, {12, Plural::Many}, {14, Plural::Many}, {21, Plural::One},   {22, Plural::Few},
        {25, Plural::Many}, {101, Plural::One}, {111, Plural::Many}, {112, Plural::Many}, {10000, Plural::Many},
        {10001, Plural::One}};
    for (const auto& [count, form] : cases) EXPECT_EQ(pluralOf(count), form) << count;
}

TEST(Texts, DurationsInSecondsMinutesAndHours) {
    // Under a minute shows seconds, under an hour shows minutes and seconds, and from an hour on
    // shows hours and minutes with the seconds dropped. For example, 3905 s is 1 h 5 min 5 s and
    // reads "1 ч 5 мин". A negative length reads as 0 s.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0 с"},          {45, "45 с"},          {59, "59 с"},          {60, "1 мин 0 с"},
        {579, "9 мин 39 с"}, {3599, "59 мин 59 с"}, {3600, "1 ч 0 мин"},   {3905, "1 ч 5 мин"},
        {-5, "0 с"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(durationText(seconds), text) << seconds;
}

// ---- The folder and the counts ------------------------------------------------------------------

TEST(Counts, NounTakesTheFormOfItsCount) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0 записей"},    {1, "1 запись"},     {2, "2 записи"},     {5, "5 записей"},
        {11, "11 записей"},  {12, "12 записей"},  {21, "21 запись"},   {22, "22 записи"},
        {25, "25 записей"},  {111, "111 записей"}, {112, "112 записей"}, {1001, "1001 запись"}};
    // The three forms are given as one, few and many, and the count picks among them as pluralOf
    // does.
    for (const auto& [count, text] : cases) EXPECT_EQ(countText(count, "запись", "записи", "записей"), text) << count;
    EXPECT_EQ(countText(3, "файл", "файла", "файлов"), "3 файла");
}

// When every record is shown, a single count is written. Otherwise the total follows "из" in the
// genitive: 21 takes "записи", while 25 and 111 take "записей", and so does 2.
TEST(Counts, ShownOfAllSaysAllOnceOrTheGenitiveAfterOf) {
    struct Case {
        long long shown, all;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, "Показано: 0 записей"},
        {1, 1, "Показано: 1 запись"},
        {22, 22, "Показано: 22 записи"},
        {0, 1, "Показано 0 из 1 записи"},
        {1, 2, "Показано 1 из 2 записей"},
        {3, 21, "Показано 3 из 21 записи"},
        {21, 25, "Показано 21 из 25 записей"},
        {5, 111, "Показано 5 из 111 записей"},
    };
    for (const Case& c : cases) EXPECT_EQ(shownCountText(c.shown, c.all), c.text) << c.shown << '/' << c.all;
}

TEST(FolderNote, SaysWhyNoRecordsAreShownAndNothingOtherwise) {
    // A raw string keeps the network path's backslashes as written.
    const std::string share = R"(\\server\журнал)";
    struct Case {
        std::string folder;
        FolderFound found;
        bool journalOff;
        std::string note;
    };
    // An empty note means the folder is readable, whether or not the journal is off. The "journal
    // off" note appears only when no folder is open. A path holding "%1" must come back in the
    // note exactly as written.
    const Case cases[] = {
        {"", FolderFound::Readable, true,
         "Журнал на этом компьютере выключен: в настройках компьютера не указана папка журнала. Чтобы посмотреть "
         "записи, откройте папку с ними: «Файл» → «Открыть папку…»."},
        {"", FolderFound::Missing, false, "Папка не выбрана. Откройте папку с записями: «Файл» → «Открыть папку…»."},
        {share, FolderFound::Missing, false,
         "Папка «" + share + "» недоступна: её нет, или сетевая папка сейчас не подключена. Программа проверяет её "
                             "снова каждые несколько секунд."},
        {"/home/учитель/записи.txt", FolderFound::NotAFolder, false,
         "«/home/учитель/записи.txt» — это не папка. Откройте папку с записями журнала."},
        {"/srv/journal", FolderFound::NotReadable, true,  // an open folder is spoken of, journal off or not
         "Нет права просматривать папку «/srv/journal». Попросите администратора дать вашей учётной записи право "
         "чтения этой папки."},
        {"/srv/journal", FolderFound::Readable, false, ""},
        {"/srv/journal", FolderFound::Readable, true, ""},
        {"/tmp/100%1", FolderFound::NotAFolder, false,
         "«/tmp/100%1» — это не папка. Откройте папку с записями журнала."},
    };
    for (const Case& c : cases) EXPECT_EQ(folderStateText(c.folder, c.found, c.journalOff), c.note) << c.folder;
}

// ---- CSV --------------------------------------------------------------------------------------------

TEST(Csv, FieldsAreQuotedWhereTheyMustAndFormulasStayText) {
    // A field is quoted when it holds a semicolon, a quote, a line break or a carriage return, or
    // when it starts or ends with a space; inner quotes are doubled. A leading =, +, -, @, tab or
    // carriage return gets an apostrophe first, so a spreadsheet keeps the field as text, even a
    // negative number. The apostrophe comes before any quoting, as "\rx" shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Иванова", "Иванова"},
        {"", ""},
        {"7Б", "7Б"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rin", "\"cr\rin\""},
        {" padded", "\" padded\""},
        {"padded ", "\"padded \""},
        {"=1+2", "'=1+2"},
        {"+79001234567", "'+79001234567"},
        {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"a=b", "a=b"},  // only a leading sign makes a formula
        {"'quoted", "'quoted"},
    };
    for (const auto& [field, written] : cases) EXPECT_EQ(csvField(field), written) << field;
}

// Fields pass through csvField and are joined by semicolons. Each line ends in CR LF, and an empty
// line is just CR LF. The files start with the UTF-8 byte order mark.
TEST(Csv, LinesAreSeparatedBySemicolonsAndEndInCrLf) {
    const std::vector<std::string> fields = {"13.12.2026", "Иванова", "a;b", "=x"};
    EXPECT_EQ(csvLine(fields), "13.12.2026;Иванова;\"a;b\";'=x\r\n");
    EXPECT_EQ(csvLine(std::vector<std::string>{}), "\r\n");
    EXPECT_EQ(kCsvBom, "\xEF\xBB\xBF");
}

} // namespace
} // namespace zhurnal
