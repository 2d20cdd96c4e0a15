#pragma once
// The colours of the test's screens (&H00BBGGRR&) and the texts that several of them share.
#include <QString>
#include <cstdint>

namespace kontrol {

inline constexpr std::uint32_t kPaleBlue = 0x00FFC0C0;  // every background
inline constexpr std::uint32_t kDarkRed = 0x00000080;   // titles
inline constexpr std::uint32_t kNavy = 0x00800000;      // questions and answers
inline constexpr std::uint32_t kBlue = 0x00FF0000;      // headings
inline constexpr std::uint32_t kDarkGrey = 0x00404040;  // typed text
inline constexpr std::uint32_t kRed = 0x000000FF;       // the mark

inline QString developerCaption() { return QStringLiteral("Разработчик: учитель технологии Примерова"); }
inline QString testTitle() { return QStringLiteral("Тестирование по конструированию юбок"); }
// Cyrillic capital Kha (U+0425), not the Latin X.
inline QString exitCaption() { return QStringLiteral("\u0425"); }
inline QString exitAccessibleName() { return QStringLiteral("Выход"); }

} // namespace kontrol
