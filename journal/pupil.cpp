/*
 * Validates and normalises a pupil's surname, first name and class, and filters the keys typed
 * into those fields. Text is decoded from UTF-8 to code points, tidied or capitalised and checked
 * in that form, then encoded back. The key filters work on code page 1251 codes instead. CheckName
 * and NormalName both tidy first, and CheckClass and NormalClass both drop every space, so each
 * field is judged in the form it is stored in.
 */
#include "journal/pupil.h"

namespace journal {
namespace {

// UTF-8 to code points; a malformed sequence gives U+FFFD, which no rule accepts.
std::u32string decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's top bits give the number of continuation bytes, 0 to 3, and its
        // remaining bits start the code point. For example, 0xD0 matches 110xxxxx, so one byte
        // follows and cp starts as 0x10.
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            // A continuation byte with no lead, or a lead byte from 0xF8 up, becomes one U+FFFD
            // and uses up one byte.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool fine = i + std::size_t(extra) < utf8.size();  // every continuation byte is there
        for (int k = 1; fine && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            // A byte that is not 10xxxxxx makes the sequence malformed; since only the lead is
            // then skipped, that byte is read again as a lead of its own.
            if ((next & 0xC0) != 0x80) fine = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
        // A code point that would fit in fewer bytes is refused: C0 80 builds 0 with one
        // continuation byte, which is below 0x80, so it is overlong.
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!fine || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Writes each code point in its shortest UTF-8 form, one to four bytes by its size: U+0416 is
// below 0x800, so it becomes 0xC0|0x10 = 0xD0 and then 0x80|0x16 = 0x96.
std::string encode(const std::u32string& text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The Cyrillic letters of code page 1251: А..я, Ё ё, and those of the other Cyrillic alphabets
// the code page has (Ў ў, Є є, І і, Ї ї, Ґ ґ, Ђ ђ, Ј ј, Љ љ, Њ њ, Ћ ћ, Ќ ќ, Џ џ, Ѓ ѓ, Ѕ ѕ).
bool isCyrillicLetter(char32_t ch) {
    return (ch >= 0x0400 && ch <= 0x045F && ch != 0x040D && ch != 0x045D) || ch == 0x0490 || ch == 0x0491;
}
bool isLatinLetter(char32_t ch) { return (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z'); }
bool isLetter(char32_t ch) { return isCyrillicLetter(ch) || isLatinLetter(ch); }
bool isApostrophe(char32_t ch) { return ch == U'\'' || ch == U'\u2019'; }
// The space counts as a joiner, so in CheckName a space beside a hyphen or apostrophe is two
// joiners in a row.
bool isJoiner(char32_t ch) { return ch == U'-' || isApostrophe(ch) || ch == U' '; }

// Code page 1251 codes of the Cyrillic letters outside 192..255.
bool isCyrillicCode(int code) {
    if (code >= 192 && code <= 255) return true;
    switch (code) {
    case 0x80: case 0x81: case 0x83: case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0x90: case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F: case 0xA1: case 0xA2:
    case 0xA3: case 0xA5: case 0xA8: case 0xAA: case 0xAF: case 0xB2: case 0xB3: case 0xB4:
    case 0xB8: case 0xBA: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
        return true;
    default:
        return false;
    }
}

constexpr int kBackspace = 8;

// Drops the spaces before the first character and after the last, and turns each run of spaces
// inside into one: a space is only remembered, and is written when a further character follows. "
// Анна   Мария " gives "Анна Мария". Only U+0020 is handled so; other whitespace stays and later
// fails CheckName.
std::u32string tidy(const std::u32string& text) {
    std::u32string out;
    bool space = false;
    for (const char32_t ch : text) {
        if (ch == U' ') {
            space = !out.empty();
            continue;
        }
        if (space) out += U' ';
        space = false;
        out += ch;
    }
    return out;
}

// Capitalises Cyrillic small letters only; Latin letters and digits pass unchanged, so NormalClass
// leaves "7b" as it is.
char32_t toUpper(char32_t ch) {
    if (ch >= 0x0430 && ch <= 0x044F) return ch - 0x20;  // а..я
    if (ch >= 0x0450 && ch <= 0x045F) return ch - 0x50;  // ѐ..џ
    if (ch == 0x0491) return 0x0490;                      // ґ
    return ch;
}

} // namespace

// Each code comes back unchanged or as 0; digits and punctuation other than the joiners are
// refused.
int FilterNameKey(int code) {
    const bool latin = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const bool joiner = code == '-' || code == '\'' || code == 0x92 || code == ' ';
    return latin || joiner || isCyrillicCode(code) || code == kBackspace ? code : 0;
}

int FilterClassKey(int code) {
    return (code >= '0' && code <= '9') || isCyrillicCode(code) || code == kBackspace ? code : 0;
}

std::string NormalName(const std::string& utf8) { return encode(tidy(decode(utf8))); }

// Unlike NormalName it removes every space, not only the outer and repeated ones: " 7 б" becomes
// "7Б".
std::string NormalClass(const std::string& utf8) {
    std::u32string out;
    for (const char32_t ch : decode(utf8))
        if (ch != U' ') out += toUpper(ch);
    return encode(out);
}

FieldCheck CheckName(const std::string& utf8) {
    const std::u32string name = tidy(decode(utf8));
    if (name.empty()) return FieldCheck::Empty;
    // The length is in code points after tidying, so 40 Cyrillic letters, 80 bytes in UTF-8, still
    // fit.
    if (name.size() > kMaxNameLength) return FieldCheck::TooLong;
    for (const char32_t ch : name)
        if (!isLetter(ch) && !isJoiner(ch)) return FieldCheck::Malformed;
    if (!isLetter(name.front()) || !isLetter(name.back())) return FieldCheck::Malformed;
    // Two joiners in a row ("Анна--Мария", "д' Артаньян") are a slip, not a name.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (isJoiner(name[i]) && isJoiner(name[i - 1])) return FieldCheck::Malformed;
    return FieldCheck::Fine;
}

// The checks run as Empty, then TooLong, then Malformed, on the text with all spaces removed:
// "11Бв" is TooLong, "07" and "12" are Malformed, and "7 б" is Fine.
FieldCheck CheckClass(const std::string& utf8) {
    std::u32string text;
    for (const char32_t ch : decode(utf8))
        if (ch != U' ') text += ch;
    if (text.empty()) return FieldCheck::Empty;
    if (text.size() > kMaxClassLength) return FieldCheck::TooLong;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= U'0' && text[digits] <= U'9') ++digits;
    if (digits == 0 || digits > 2 || text[0] == U'0') return FieldCheck::Malformed;
    const int number = digits == 1 ? int(text[0] - U'0') : int(text[0] - U'0') * 10 + int(text[1] - U'0');
    if (number < 1 || number > 11) return FieldCheck::Malformed;
    if (text.size() == digits) return FieldCheck::Fine;
    // Either case of the letter is Fine here; NormalClass is what makes it a capital.
    if (text.size() == digits + 1 && isCyrillicLetter(text[digits])) return FieldCheck::Fine;
    return FieldCheck::Malformed;
}

} // namespace journal
