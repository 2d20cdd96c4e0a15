/*
 * Holds the exercise's lookups (a colour's letter and display colour, a picture's control name,
 * the answer key, a verdict's text and colour) and its two operations. SelectApron and ChooseTrim
 * first reject any click the screen could not produce, returning an empty list and leaving the
 * state untouched. Otherwise they build their Change list in a fixed walk over aprons, colours and
 * pictures, and update active_, shown_, framed_ and verdicts_ to match. ChooseTrim works only
 * after SelectApron has made that apron active, because active_ starts at 0.
 */
#include "otdelka/trim_exercise.h"

namespace otdelka {

char letter(TrimColour colour) {
    switch (colour) {
    case TrimColour::Red: return 'K';
    case TrimColour::Orange: return 'O';
    case TrimColour::Yellow: return 'G';
    case TrimColour::Green: return 'Z';
    case TrimColour::Blue: return 'S';
    case TrimColour::Violet: return 'F';
    }
    // Reached only for a value outside the six enumerators, since the switch returns for each
    // named one.
    return '?';
}

std::uint32_t displayColour(TrimColour colour) {
    switch (colour) {
    case TrimColour::Red: return 0x000000FF;
    case TrimColour::Orange: return 0x000080FF;
    case TrimColour::Yellow: return 0x0000FFFF;
    case TrimColour::Green: return 0x00008000;
    case TrimColour::Blue: return 0x00C0C000;
    case TrimColour::Violet: return 0x00C000C0;
    }
    return 0;
}

std::string pictureName(const ApronPicture& picture) {
    std::string name = "F";
    // The plain picture has no trim, so no letter is added: {1, none} gives "F1", and {2, Blue}
    // gives "F" + 'S' + "2" = "FS2".
    if (picture.trim) name += letter(*picture.trim);
    return name + std::to_string(picture.apron);
}

bool isRightTrim(int apron, TrimColour colour) {
    if (apron < 1 || apron > kApronCount) return false;
    // Rows are indexed by the enumerator's value, so the enum order must stay that of the key's
    // rows. For apron 3 with Blue this reads row 4, column 2, which is true.
    return TrimAnswerKey[std::size_t(colour)][std::size_t(apron - 1)];
}

std::string verdictText(TrimVerdict verdict) {
    switch (verdict) {
    case TrimVerdict::Right: return "Правильно";
    case TrimVerdict::Wrong: return "Не верно";
    case TrimVerdict::None: break;
    }
    return {};
}

// Right shares None's black, so only a wrong answer changes the label's colour.
std::uint32_t verdictColour(TrimVerdict verdict) { return verdict == TrimVerdict::Wrong ? 0x000000FFu : 0x00000000u; }

std::vector<Change> TrimExercise::SelectApron(int apron, const ApronPicture& picture) {
    if (!isApron(apron) || picture.apron != apron || !isPictureVisible(picture)) return {};

    std::vector<Change> changes;
    for (int set = 1; set <= kApronCount; ++set) {
        // All 18 buttons get a change, not just the new set, so the previously active apron's
        // buttons are hidden again.
        for (TrimColour colour : kColourOrder) changes.push_back(ButtonVisibilitySet{set, colour, set == apron});
    }
    active_ = apron;

    for (int each = 1; each <= kApronCount; ++each) {
        for (const auto& trim : kPictureOrder) {
            const ApronPicture p{each, trim};
            // 21 frame changes, with only the clicked picture framed. framed_ is reset to match,
            // dropping frames that earlier ChooseTrim calls added on any apron.
            changes.push_back(FrameSet{p, p == picture});
        }
    }
    framed_ = {picture};
    return changes;
}

std::vector<Change> TrimExercise::ChooseTrim(int apron, TrimColour colour) {
    if (!isApron(apron) || apron != active_) return {};

    std::vector<Change> changes;
    // Seven changes per choice, with the plain picture hidden too. Because shown_ is updated,
    // isPictureVisible and a later SelectApron accept only this picture for the apron.
    for (const auto& trim : kPictureOrder) changes.push_back(PictureVisibilitySet{{apron, trim}, trim == colour});
    shown_[index(apron)] = colour;

    const ApronPicture chosen{apron, colour};
    // Added without clearing other frames, so the picture clicked in SelectApron stays framed
    // until the next SelectApron.
    changes.push_back(FrameSet{chosen, true});
    framed_.insert(chosen);

    // For apron 1 with Violet the key's row 5, column 0 is true: a black colour, then the text
    // "Правильно", sent in that order.
    const TrimVerdict verdict = isRightTrim(apron, colour) ? TrimVerdict::Right : TrimVerdict::Wrong;
    changes.push_back(VerdictColourSet{apron, verdictColour(verdict)});
    changes.push_back(VerdictTextSet{apron, verdictText(verdict)});
    verdicts_[index(apron)] = verdict;
    return changes;
}

} // namespace otdelka
