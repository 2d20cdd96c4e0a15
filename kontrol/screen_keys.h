#pragma once
// The keys of the test's own on-screen keyboard as plain C++: which keys each kind of field gets,
// and when the letter keys show capitals. What a key does to a field is the field's own key filter's
// business: the keyboard only presses keys, the way a real keyboard does.
//
// Texts are UTF-8.
#include <optional>
#include <string>
#include <vector>

namespace kontrol::keys {

// The kinds of field that take typing.
enum class FieldKind {
    Digits,    // the digit fields of question 2 of both levels
    Word,      // the cells of level 2, question 1: lowercase Russian letters
    Name,      // surname and first name: Russian letters, capitals, hyphen, apostrophe, space
    Class,     // the class: digits and capital Russian letters
    Password,  // the exit password: digits first, letters a page away
};

struct Key {
    enum class Kind {
        Character,  // types `text`
        Space,      // types a space
        Shift,      // the next letter a capital (or a small one, when capitals are showing)
        Backspace,
        Delete,
        Left,
        Right,
        MoveOn,     // Tab or Enter, as the field goes on to the next one
        Page,       // the next page of keys (password: digits, Russian letters, Latin letters)
        Hide,       // away until the pupil touches a field again
    };
    Kind kind = Kind::Character;
    std::string text;  // what the key types, and its caption for a character
    int span = 1;      // width in key widths
};

using Row = std::vector<Key>;

// The pages a field's keyboard has (1 for every field but the password).
int pageCount(FieldKind field);
// The rows of keys of that page, top to bottom; `capitals` turns the letters into capitals.
std::vector<Row> rows(FieldKind field, int page, bool capitals);
// Whether the page is a keypad (three keys a row, digits) rather than a board of letters.
bool isKeypad(FieldKind field, int page);

// Whether letters start as capitals when typed after `before` (the text left of the caret): the
// first letter of a name and of each part of it after a space or a hyphen. Only names do this.
bool CapitalNext(FieldKind field, const std::string& before);

} // namespace kontrol::keys
