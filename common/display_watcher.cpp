/*
 * Parses the watcher's notes. take() splits incoming bytes into lines, takeLine() keeps
 * well-formed start and asked sizes, and the two predicates use these, together with what the
 * screen shows, to decide whether to give the display back. startNote and askedNote write the
 * lines that takeLine reads.
 */
#include "common/display_watcher.h"

#include <charconv>
#include <string_view>

namespace display {
namespace {

// A program sends a handful of short lines; anything longer is not one of them.
constexpr std::size_t kLongestLine = 64;

} // namespace

void WatchNotes::take(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') {
            takeLine(partial_);
            partial_.clear();
        } else if (partial_.size() <= kLongestLine) {
            partial_.push_back(bytes[i]);
        }
    }
}

void WatchNotes::takeLine(const std::string& line) {
    if (line.size() > kLongestLine) return;
    // "<word> <width> <height>": single spaces, whole numbers in digits, nothing after them.
    const auto firstSpace = line.find(' ');
    const auto secondSpace = firstSpace == std::string::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string::npos) return;
    // An empty field, any non-digit or more than six digits gives 0, which the size check below
    // rejects along with a real zero.
    const auto number = [](std::string_view digits) -> std::uint32_t {
        std::uint32_t value = 0;
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    };
    const std::string_view text(line);
    // For "asked 800 600" the spaces fall at 5 and 9, giving the width "800" and the height "600";
    // any text after the height makes the height 0.
    const PixelSize size{number(text.substr(firstSpace + 1, secondSpace - firstSpace - 1)),
                         number(text.substr(secondSpace + 1))};
    if (size.width == 0 || size.height == 0) return;
    const std::string_view kind = text.substr(0, firstSpace);
    // A later note of either kind replaces the earlier one; any other first word is ignored.
    if (kind == "start") start = size;
    else if (kind == "asked") asked = size;
}

std::string startNote(PixelSize size) {
    return "start " + std::to_string(size.width) + ' ' + std::to_string(size.height) + '\n';
}

std::string askedNote(PixelSize size) {
    return "asked " + std::to_string(size.width) + ' ' + std::to_string(size.height) + '\n';
}

bool mayNeedRestore(const WatchNotes& notes) { return notes.start && notes.asked && *notes.asked != *notes.start; }

bool mustRestore(const WatchNotes& notes, std::optional<PixelSize> shownNow) {
    return mayNeedRestore(notes) && shownNow && *shownNow == *notes.asked;
}

} // namespace display
