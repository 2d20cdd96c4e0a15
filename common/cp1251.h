#pragma once
// Key filters decide on Windows code page 1251 character codes; typed Unicode text is mapped to
// those codes first so the same characters are kept or discarded on every platform.
namespace forms {

// The code page 1251 code of a character, or -1 where the code page has none.
int cp1251Code(char32_t ch);
// The character of a code page 1251 code (0..255), or 0 for the one unassigned code 0x98.
char32_t fromCp1251(int code);

} // namespace forms
