// Class lists without a screen: register exports as schools save them (encodings, separators,
// quotation, headings or none), the rows refused and why, the file a list is stored as and read
// back from its folder, and the rules that match what a pupil types to the list.
#include "journal/class_list.h"

#include "class_lists.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace journal {

// Google Test calls this overload to print a ListedPupil in a failure message, so a mismatched
// vector shows surname, name and class joined by single spaces, converted to UTF-8 bytes through
// toStdString.
void PrintTo(const ListedPupil& p, std::ostream* os) {
    *os << (p.surname + u' ' + p.name + u' ' + p.schoolClass).toStdString();
}

namespace {

// The source literals are already UTF-8 bytes, so they are wrapped unchanged; the QByteArray(const
// char*) constructor stops at the first zero byte, so data with zeros must pass a length instead.
QByteArray utf8(const char* text) { return QByteArray(text); }

// The text as Russian Windows saves it: code page 1251.
QByteArray cp1251(const QString& text) {
    // The conversion covers only what the test data needs: ASCII, the basic Cyrillic block and the
    // two letters with diaeresis. For example, U+0411 lies 1 past U+0410 and becomes byte 0xC1,
    // and U+0401 becomes 0xA8.
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Code points below 0x80 are the same single byte in code page 1251, so they pass through
        // unchanged.
        if (u < 0x80) out += char(u);
        else if (u >= 0x0410 && u <= 0x044F) out += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401) out += char(0xA8);
        else if (u == 0x0451) out += char(0xB8);
        else ADD_FAILURE() << "no code page 1251 code in this test for U+" << std::hex << int(u);
    }
    // Any unmapped character adds a test failure and is left out of the bytes, so a bad sample
    // cannot pass silently.
    return out;
}

// Builds the pupil in field order surname, name, class, decoding each UTF-8 literal, so expected
// values compare with what the importer yields.
ListedPupil pupil(const char* surname, const char* name, const char* schoolClass) {
    return {QString::fromUtf8(surname), QString::fromUtf8(name), QString::fromUtf8(schoolClass)};
}

// ---- Import --------------------------------------------------------------------------------------

TEST(ClassListImport, ReadsRegisterExportsInEveryEncodingAndSeparator) {
    // Each case pairs raw file bytes with the encoding, separator and heading flag the importer is
    // expected to detect from those bytes alone.
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
        char16_t separator;
        bool heading;
    };
    // All cases must yield these same two pupils, so lowercase "7б", the spaced "7 б", quoted
    // fields, dropped patronymics and dropped columns must all normalise to this exact form.
    const std::vector<ListedPupil> expected = {pupil("Иванова", "Мария", "7Б"), pupil("Ёлкин", "Пётр", "7Б")};
    const QString body = QStringLiteral("Иванова;Мария;7Б\r\nЁлкин;Пётр;7Б\r\n");
    // The encoder writes a byte-order mark before little-endian UTF-16 text, so the importer sees
    // the mark first and must report Utf16.
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The last case adds a third row whose first field holds the separator inside quotes and whose
    // second field holds a quoted line break; it must stay one row and be refused rather than
    // split into extra rows.
    const Case cases[] = {
        {"Windows-1251 with ; and a heading", cp1251(QStringLiteral("Фамилия;Имя;Класс\r\n") + body),
         TextEncoding::Windows1251, u';', true},
        {"UTF-8 with , and no heading", utf8("Иванова,Мария,7Б\nЁлкин,Пётр,7Б\n"), TextEncoding::Utf8, u',', false},
        {"UTF-8 with a byte-order mark, quoted fields, a heading of another order",
         utf8("\xEF\xBB\xBF\"Класс\",\"Имя\",\"Фамилия\"\r\n\"7Б\",\"Мария\",\"Иванова\"\r\n\"7б\",\"Пётр\",\"Ёлкин\"\r\n"),
         TextEncoding::Utf8, u',', true},
        {"UTF-16 with tabs, as Excel's Unicode text",
         QByteArray(toUtf16.encode(QStringLiteral("Фамилия\tИмя\tКласс\r\nИванова\tМария\t7Б\r\nЁлкин\tПётр\t7Б\r\n"))),
         TextEncoding::Utf16, u'\t', true},
        {"row numbers, a patronymic and a date of birth dropped by the heading",
         utf8("№;Фамилия;Имя;Отчество;Дата рождения;Класс\n1;Иванова;Мария;Петровна;01.02.2013;7Б\n"
              "2;Ёлкин;Пётр;Ильич;03.04.2013;7Б\n"),
         TextEncoding::Utf8, u';', true},
        {"row numbers without a heading", utf8("1.;Иванова;Мария;7Б\n2.;Ёлкин;Пётр;7Б\n"), TextEncoding::Utf8, u';',
         false},
        {"the whole name in one column, patronymic dropped", utf8("ФИО;Класс\nИванова Мария Петровна;7 б\nЁлкин  Пётр;7Б\n"),
         TextEncoding::Utf8, u';', true},
        {"the whole name without a heading", utf8("Иванова Мария Петровна;7Б\nЁлкин Пётр Ильич;7Б\n"), TextEncoding::Utf8,
         u';', false},
        {"spaces around fields and blank rows", utf8("  Иванова ; Мария ;7Б\n;;\n\nЁлкин;Пётр; 7Б \n"),
         TextEncoding::Utf8, u';', false},
        {"a separator inside quotes does not split, a quoted line break neither",
         utf8("\"Иванова\";\"Мария\";\"7Б\"\r\n\"Ёлкин\";\"Пётр\";\"7Б\"\r\n\"Примечание; с точкой с запятой\";\"\nx\";\"\"\r\n"),
         TextEncoding::Utf8, u';', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No class is given for the file here, so every row must carry its own class column.
        const ImportResult read = importClassList(c.bytes);
        EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
        EXPECT_EQ(read.pupils, expected);
        EXPECT_EQ(read.encoding, c.encoding);
        EXPECT_EQ(read.separator, QChar(c.separator));
        EXPECT_EQ(read.heading, c.heading);
        // Only the case of quoted noise has a row to refuse.
        EXPECT_EQ(read.refused.size(), std::string(c.what).starts_with("a separator inside") ? 1u : 0u);
    }
}

TEST(ClassListImport, RefusesRowsTheNameFormWouldRefuseAndSaysWhy) {
    // The last row's surname is 41 copies of one Cyrillic letter, one more than the 40-letter
    // limit; the limit counts letters, not the 82 UTF-8 bytes.
    const QByteArray bytes = QByteArray("Фамилия;Имя;Класс\n"
                                  "Иванова;Мария;7Б\n"       // 2: fine
                                  "Петров2;Иван;7Б\n"        // 3: a digit
                                  ";Анна;7Б\n"               // 4: no surname
                                  "Сидорова;;7Б\n"           // 5: no name
                                  "Кузнецов;Олег;12А\n"      // 6: no such class
                                  "Кузнецов;Олег;\n"         // 7: no class
                                  "иванова;мария;7б\n"       // 8: the pupil of line 2 again
                                  "Смирнова;Ольга;7Б\n"      // 9: fine
                                  + QString(41, u'а').toUtf8() + ";Ян;7Б\n");  // 10: 41 letters
    const ImportResult read = importClassList(bytes);
    EXPECT_EQ(read.pupils, (std::vector{pupil("Иванова", "Мария", "7Б"), pupil("Смирнова", "Ольга", "7Б")}));
    // A reason is checked only for a telling fragment it contains, so the rest of the message can
    // be reworded without breaking the test.
    struct Refused {
        int line;
        const char* reasonHolds;
    };
    const Refused expected[] = {{3, "фамилия «Петров2»"}, {4, "нет фамилии"}, {5, "нет имени"},
                                {6, "класс «12А»"},       {7, "нет класса"},  {8, "уже есть в списке (строка 2)"},
                                {10, "длиннее 40 букв"}};
    // This is asserted before the loop because the loop indexes refused by the expected count and
    // would read past the end of a shorter vector.
    ASSERT_EQ(read.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.refused[i].line, expected[i].line);
        EXPECT_TRUE(read.refused[i].reason.contains(QString::fromUtf8(expected[i].reasonHolds)))
            << read.refused[i].reason.toStdString();
    }
    // The text kept with a refusal is the row's fields joined by a semicolon and a space, not the
    // raw line as it stood in the file.
    EXPECT_EQ(read.refused[0].text, QStringLiteral("Петров2; Иван; 7Б"));
}

TEST(ClassListImport, AClassGivenForTheFileFillsRowsWithoutOne) {
    // The class given for the file, in lowercase, is stored uppercase and fills both the row with
    // no class column and the row whose class field is empty.
    const ImportResult read = importClassList(utf8("Фамилия;Имя\nИванова;Мария\nЁлкин;Пётр;\n"), QStringLiteral("5а"));
    EXPECT_EQ(read.pupils, (std::vector{pupil("Иванова", "Мария", "5А"), pupil("Ёлкин", "Пётр", "5А")}));
    // Without a class for the file, a two-field row with no heading is refused rather than
    // guessed, so exactly one refusal results.
    EXPECT_EQ(importClassList(utf8("Иванова;Мария\n")).refused.size(), 1u);
}

TEST(ClassListImport, AFileThatIsNoListSaysSo) {
    // The length is passed because the bytes contain zero bytes, which would end a plain C string
    // early; bytes that are not a list set problem.
    EXPECT_FALSE(importClassList(QByteArray("PK\x03\x04\x00\x00xlsx", 10)).problem.isEmpty());
    // A heading with no surname column makes the whole file a problem rather than refusing every
    // row.
    EXPECT_FALSE(importClassList(utf8("Имя;Класс\nМария;7Б\n")).problem.isEmpty());  // no surname column
    // Empty input is not an error: no problem text and no pupils.
    const ImportResult empty = importClassList({});
    EXPECT_TRUE(empty.problem.isEmpty());
    EXPECT_TRUE(empty.pupils.empty());
}

// ---- Stored and read back ------------------------------------------------------------------------

TEST(ClassListFiles, AStoredListReadsBackFromItsFolderInTheAlphabetsOrder) {
    // The temporary folder is removed when the test ends, so the files written below do not
    // outlive it.
    QTemporaryDir journalFolder;
    // The pupils are given out of order so the read-back order can only come from sorting.
    const ClassList list(QStringLiteral("7Б"), {pupil("Яковлев", "Ян", "7Б"), pupil("Ёлкин", "Пётр", "7Б"),
                                                pupil("Д'Артаньян", "Шарль", "7Б"), pupil("Елисеева", "Ева", "7Б")});
    const QByteArray bytes = classListFile(list);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\xD0\xA4"));  // the mark, then "Ф"
    // The CRLF before this row shows it is not the first line; since this pupil sorts first, the
    // line before it must be the heading. Fields are separated by semicolons.
    EXPECT_TRUE(bytes.contains("\r\nД'Артаньян;Шарль;7Б\r\n"));
    // ASSERT inside a lambda returns only from the lambda, so a failed write is reported but the
    // test goes on.
    const auto write = [&](const QString& name, const QByteArray& content) {
        ASSERT_TRUE(class_lists::put(journalFolder.path(), name, content));
    };
    write(classListFileName(QStringLiteral("7Б")), bytes);
    // Each of the extra files should be skipped or filtered by readClassLists, leaving only the 7Б
    // and 8А lists.
    write(QStringLiteral("7б.csv"), utf8("Чужой;Ученик;7Б\n"));        // not the stored spelling of a class
    write(QStringLiteral("12А.csv"), utf8("Чужой;Ученик;12А\n"));      // not a class
    // The file named for 8А keeps only its own class's row; the 8Б row is dropped, not moved to
    // another list.
    write(QStringLiteral("8А.csv"), utf8("Другой;Ученик;8Б\nСвой;Ученик;8А\n"));  // a row of another class
    write(QStringLiteral("9А.txt"), utf8("Чужой;Ученик;9А\n"));

    // The result is looked up by class below, so it maps each class to its list.
    const ClassLists lists = readClassLists(journalFolder.path());
    // On a wrong count, the message lists the files in the class lists folder to show what was
    // there.
    ASSERT_EQ(lists.size(), 2u) << QDir(classListsFolder(journalFolder.path())).entryList().join(u' ').toStdString();
    // The order follows the alphabet, not code points: Ё comes right after Е, although U+0401 is
    // numerically below every other capital letter in the block, and the apostrophe name sorts by
    // its letters.
    EXPECT_EQ(lists.at(QStringLiteral("7Б")).pupils(),
              (std::vector{pupil("Д'Артаньян", "Шарль", "7Б"), pupil("Елисеева", "Ева", "7Б"),
                           pupil("Ёлкин", "Пётр", "7Б"), pupil("Яковлев", "Ян", "7Б")}));
    EXPECT_EQ(lists.at(QStringLiteral("8А")).pupils(), (std::vector{pupil("Свой", "Ученик", "8А")}));
    // A journal folder that does not exist yields an empty set of lists, not a failure.
    EXPECT_TRUE(readClassLists(journalFolder.filePath(QStringLiteral("absent"))).empty());
}

TEST(ClassListFiles, OnlyACheckedClassBecomesAFileName) {
    // Only a class already in stored form, a number from 1 to 11 with at most one uppercase
    // Cyrillic letter, gets a file name; anything else gives an empty string, so callers must
    // check for empty.
    EXPECT_EQ(classListFileName(QStringLiteral("7Б")), QStringLiteral("7Б.csv"));
    EXPECT_EQ(classListFileName(QStringLiteral("11")), QStringLiteral("11.csv"));
    // The rejected forms include a lowercase letter, path parts, out-of-range numbers, an inner
    // space, Latin letters and two letters.
    for (const char* bad : {"", "7б", "../7Б", "7Б/..", "0", "12", "7 Б", "ab", "7ББ"})
        EXPECT_TRUE(classListFileName(QString::fromUtf8(bad)).isEmpty()) << bad;
}

// ---- Matching what pupils type -------------------------------------------------------------------

TEST(ClassListMatching, NamesMatchWhateverTheCaseYoAndSpacing) {
    // The third surname uses the typographic apostrophe U+2019, while the typed case below uses
    // the ASCII one; the two must match.
    const ClassList list(QStringLiteral("7Б"),
                         {pupil("Ёлкина", "Алёна", "7Б"), pupil("Иванова", "Мария", "7Б"), pupil("Д’Анна", "Анна-Мария", "7Б")});
    struct Case {
        const char* surname;
        const char* name;
        const char* found;  // surname of the pupil found, or null
    };
    const Case cases[] = {
        {"Ёлкина", "Алёна", "Ёлкина"}, {"елкина", "алена", "Ёлкина"}, {"ЕЛКИНА", "АЛЁНА", "Ёлкина"},
        {"  Иванова ", "Мария  ", "Иванова"}, {"Д'анна", "анна-мария", "Д’Анна"},
        {"Иванова", "Марина", nullptr}, {"Иванова А", "Мария", nullptr}, {"Иванов", "Мария", nullptr},
        {"Анна мария", "Д’Анна", nullptr}, {"", "", nullptr},
    };
    // Matching needs the whole surname and the whole name to agree after trimming and folding case
    // and ё; a prefix, an extra initial or swapped fields find nothing, and two empty fields find
    // no one.
    for (const Case& c : cases) {
        const ListedPupil* found = list.find(QString::fromUtf8(c.surname), QString::fromUtf8(c.name));
        if (!c.found) EXPECT_EQ(found, nullptr) << c.surname << ' ' << c.name;
        else if (!found) ADD_FAILURE() << c.surname << ' ' << c.name << " not found";
        else EXPECT_EQ(found->surname, QString::fromUtf8(c.found)) << c.surname << ' ' << c.name;
    }
    // A key ignores the same differences as find: case, ё against е, outer spaces and the case of
    // the class letter.
    EXPECT_EQ(pupilKey(QStringLiteral("Ёлкина"), QStringLiteral(" Алёна"), QStringLiteral("7б")),
              pupilKey(QStringLiteral("елкина"), QStringLiteral("АЛЕНА "), QStringLiteral("7Б")));
}

// The offer is the first surname in list order that starts with the typed text and is longer,
// returned in its listed spelling. If the typed text is itself a listed surname, nothing is
// offered; for example, "иванов" equals a listed surname, so the longer one is not offered.
TEST(ClassListMatching, TypeAheadOffersTheFirstLongerNameInItsOwnSpellingUnlessTheTypedOneIsListed) {
    const QStringList surnames = {QStringLiteral("Ёлкина"), QStringLiteral("Иванов"), QStringLiteral("Иванова"),
                                  QStringLiteral("Д’Анна")};
    struct Case {
        const char* typed;
        const char* offered;
    };
    const Case cases[] = {
        {"ел", "Ёлкина"}, {"ЁЛК", "Ёлкина"}, {"и", "Иванов"}, {"иванов", ""} /* a surname of its own */,
        {"Иванова", ""}, {"ивано", "Иванов"},
        {"д'а", "Д’Анна"}, {"ж", ""}, {"", ""}, {"Ёлкина ", ""},
    };
    // An empty or unmatched prefix gives an empty string, which callers read as no offer.
    for (const Case& c : cases)
        EXPECT_EQ(completion(surnames, QString::fromUtf8(c.typed)), QString::fromUtf8(c.offered)) << c.typed;
}

} // namespace
} // namespace journal
