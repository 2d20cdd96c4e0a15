/*
 * Builds the rows of Key values for each kind of field. Letter tables are split at spaces into one
 * key per letter, a keypad serves digits and the password's first page, and each board of letters
 * ends with a shared bottom row. CapitalNext decides the case for names.
 */
#include "kontrol/screen_keys.h"

#include <sstream>

namespace kontrol::keys {
namespace {

using Kind = Key::Kind;

// The letters of a row as the pupil knows them from the keyboard (ЙЦУКЕН and QWERTY), one key each.
constexpr const char* kRussianRows[] = {"й ц у к е н г ш щ з х ъ", "ф ы в а п р о л д ж э", "я ч с м и т ь б ю"};
// Each capital table has the same row lengths as its small one (12, 11, 9; Latin 10, 9, 7), which
// lets updateLetters swap captions in place.
constexpr const char* kRussianCapitalRows[] = {"Й Ц У К Е Н Г Ш Щ З Х Ъ", "Ф Ы В А П Р О Л Д Ж Э",
                                               "Я Ч С М И Т Ь Б Ю"};
constexpr const char* kLatinRows[] = {"q w e r t y u i o p", "a s d f g h j k l", "z x c v b n m"};
constexpr const char* kLatinCapitalRows[] = {"Q W E R T Y U I O P", "A S D F G H J K L", "Z X C V B N M"};

Key character(std::string text) { return {Kind::Character, std::move(text), 1}; }
Key special(Kind kind, int span = 1, std::string text = {}) { return {kind, std::move(text), span}; }

// Splits at whitespace only, so each UTF-8 letter stays one key; an empty string gives an empty
// row.
Row characters(const std::string& spaced) {
    Row row;
    std::istringstream in(spaced);
    for (std::string text; in >> text;) row.push_back(character(text));
    return row;
}

Row with(Row row, const Row& more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

// Three keys a row: the digits as on a telephone, the caret keys around 0, erasing, and going on.
std::vector<Row> keypad(bool password) {
    // The password keypad trades Delete for a Page key to the Russian letters.
    Row erase = password ? Row{special(Kind::Backspace), special(Kind::Page, 1, "АБВ"), special(Kind::Hide)}
                         : Row{special(Kind::Backspace), special(Kind::Delete), special(Kind::Hide)};
    return {characters("1 2 3"),
            characters("4 5 6"),
            characters("7 8 9"),
            {special(Kind::Left), character("0"), special(Kind::Right)},
            erase,
            {special(Kind::MoveOn, 3)}};
}

// The bottom row of every board of letters.
Row boardBottom(bool space, std::string page) {
    Row row;
    // An empty page text leaves the Page key out. Spans: 8 with neither space nor page, 12 with
    // space, 13 with both.
    if (!page.empty()) row.push_back(special(Kind::Page, 1, std::move(page)));
    row.push_back(special(Kind::Left));
    row.push_back(special(Kind::Right));
    if (space) row.push_back(special(Kind::Space, 4));
    row.push_back(special(Kind::Backspace, 2));
    row.push_back(special(Kind::MoveOn, 3));
    row.push_back(special(Kind::Hide));
    return row;
}

std::vector<Row> letters(const char* const (&small)[3], const char* const (&capital)[3], bool capitals) {
    const auto& source = capitals ? capital : small;
    return {characters(source[0]), characters(source[1]), characters(source[2])};
}

} // namespace

int pageCount(FieldKind field) { return field == FieldKind::Password ? 3 : 1; }

bool isKeypad(FieldKind field, int page) {
    return field == FieldKind::Digits || (field == FieldKind::Password && page == 0);
}

std::vector<Row> rows(FieldKind field, int page, bool capitals) {
    switch (field) {
    case FieldKind::Digits: return keypad(false);
    case FieldKind::Word: {
        // Always small letters, whatever capitals says; no ё and no space.
        std::vector<Row> board = letters(kRussianRows, kRussianCapitalRows, false);
        board.push_back(boardBottom(false, {}));
        return board;
    }
    case FieldKind::Name: {
        std::vector<Row> board = letters(kRussianRows, kRussianCapitalRows, capitals);
        // With ё ending the middle row, and shift, hyphen and apostrophe around the bottom
        // letters, every letter row spans 12.
        board[1].push_back(character(capitals ? "Ё" : "ё"));
        board[2] = with(Row{special(Kind::Shift)}, with(board[2], characters("- '")));
        board.push_back(boardBottom(true, {}));
        return board;
    }
    case FieldKind::Class: {
        // Always capitals, under a row of ten digits.
        std::vector<Row> board = letters(kRussianRows, kRussianCapitalRows, true);
        board.insert(board.begin(), characters("1 2 3 4 5 6 7 8 9 0"));
        board.push_back(boardBottom(false, {}));
        return board;
    }
    case FieldKind::Password: {
        // Any page but 0 and 1 gives the Latin letters; each Page key names the page it leads to,
        // and the Latin page leads back to the keypad.
        if (page <= 0) return keypad(true);
        std::vector<Row> board = page == 1 ? letters(kRussianRows, kRussianCapitalRows, capitals)
                                           : letters(kLatinRows, kLatinCapitalRows, capitals);
        if (page == 1) board[1].push_back(character(capitals ? "Ё" : "ё"));
        board[2] = with(Row{special(Kind::Shift)}, board[2]);
        board.push_back(boardBottom(true, page == 1 ? "ABC" : "123"));
        return board;
    }
    }
    return {};
}

bool CapitalNext(FieldKind field, const std::string& before) {
    if (field != FieldKind::Name) return false;
    if (before.empty()) return true;
    // Tests the last byte of the UTF-8 text; space and hyphen are single bytes that no letter's
    // bytes match. "Анна-" gives true, "Анна" false.
    const char last = before.back();
    return last == ' ' || last == '-';
}

} // namespace kontrol::keys
