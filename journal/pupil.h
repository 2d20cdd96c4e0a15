#pragma once
// Who the pupil is, as the test asks it when the journal is on and as the journal program checks
// it in every record it reads: surname and first name (letters, Cyrillic and Latin, with hyphens,
// apostrophes and single spaces between parts, at most 40 characters) and class ("7", "11", "7Б":
// 1 to 11 and an optional Cyrillic letter).
//
// Plain C++: texts are UTF-8; key filters take the typed character's code page 1251 code and
// return the code to insert, or 0 to discard it, as every field of the test does.
#include <cstddef>
#include <string>

namespace journal {

inline constexpr std::size_t kMaxNameLength = 40;  // characters, not bytes
inline constexpr std::size_t kMaxClassLength = 3;  // "11Б"

// Surname and first name: the letters of code page 1251 (Cyrillic, "Ё" and "ё" included, and
// Latin), the hyphen, the apostrophe (' and ’), the space, and Backspace (8) so that a slip can
// be mended.
int FilterNameKey(int code);
// Class: the digits, the Cyrillic letters and Backspace.
int FilterClassKey(int code);

enum class FieldCheck {
    Fine,
    Empty,      // nothing but spaces
    Malformed,  // a character or an arrangement that a name or a class cannot have
    TooLong,
};

// A name after the spaces around it and between its parts are tidied (see NormalName): not empty,
// at most kMaxNameLength characters, made of letters, hyphens, apostrophes and spaces, starting
// and ending with a letter.
FieldCheck CheckName(const std::string& utf8);
// A class after tidying (see NormalClass): a number from 1 to 11 without a leading zero, then at
// most one Cyrillic letter.
FieldCheck CheckClass(const std::string& utf8);

// The name as it is stored: no spaces around it, single spaces between its parts.
std::string NormalName(const std::string& utf8);
// The class as it is stored: no spaces, its letter a capital ("7б" -> "7Б").
std::string NormalClass(const std::string& utf8);

} // namespace journal
