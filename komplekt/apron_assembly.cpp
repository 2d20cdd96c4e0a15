/*
 * Turns the pupil's clicks into ordered lists of screen changes, and keeps the selection and what
 * is fitted to each apron part. PickApron and PickFittedPocket both go through select, which
 * frames and marks one apron part and clears the bib and pocket rows. PickBib and PickPocket do
 * nothing until an apron part is selected; then they fit the picked item to it. The screen must
 * apply each list in the order given.
 */
#include "komplekt/apron_assembly.h"

namespace komplekt {

// PickApron(2) returns 44 changes: six bibs and the bib prompt, six pockets and the pocket prompt,
// then the 30 changes of select.
std::vector<Change> ApronAssembly::PickApron(int n) {
    std::vector<Change> changes;
    // The choices are shown again on every pick; once shown they stay so.
    for (int m = 1; m <= kBibs; ++m) changes.push_back(ItemShown{Row::Bib, m});
    changes.push_back(PromptShown{Row::Bib});
    for (int m = 1; m <= kPockets; ++m) changes.push_back(ItemShown{Row::Pocket, m});
    changes.push_back(PromptShown{Row::Pocket});
    choicesShown_ = true;
    select(n, changes);
    return changes;
}

// Reselects the apron part under the fitted pocket without showing the choices again.
std::vector<Change> ApronAssembly::PickFittedPocket(int n, int /*place*/) {
    std::vector<Change> changes;
    select(n, changes);
    return changes;
}

// Every item of each row gets a frame change and a mark change, so an earlier selection is cleared
// without being looked up.
void ApronAssembly::select(int apron, std::vector<Change>& changes) {
    for (int n = 1; n <= kAprons; ++n) changes.push_back(FrameSet{Row::Apron, n, n == apron});
    for (int n = 1; n <= kAprons; ++n) changes.push_back(MarkSet{Row::Apron, n, n == apron});
    selectedApron_ = apron;

    // The marks show the latest picks, so a newly selected apron part starts without any, even
    // when it already carries a bib and pockets.
    for (int m = 1; m <= kBibs; ++m) changes.push_back(FrameSet{Row::Bib, m, false});
    for (int m = 1; m <= kBibs; ++m) changes.push_back(MarkSet{Row::Bib, m, false});
    selectedBib_ = 0;
    for (int m = 1; m <= kPockets; ++m) changes.push_back(FrameSet{Row::Pocket, m, false});
    for (int m = 1; m <= kPockets; ++m) changes.push_back(MarkSet{Row::Pocket, m, false});
    selectedPocket_ = 0;
}

std::vector<Change> ApronAssembly::PickBib(int m) {
    std::vector<Change> changes;
    // No change is returned, and selectedBib_ keeps its value.
    if (selectedApron_ == 0) return changes;

    for (int b = 1; b <= kBibs; ++b) changes.push_back(FrameSet{Row::Bib, b, b == m});
    for (int b = 1; b <= kBibs; ++b) changes.push_back(MarkSet{Row::Bib, b, b == m});
    selectedBib_ = m;

    // Only the selected part is fitted. For part 2 and bib 5 this adds BibCopied{2, 5} and
    // BibPlaceShown{2}, and sets fittedBib_[1] to 5.
    for (int n = 1; n <= kAprons; ++n) {
        if (n != selectedApron_) continue;
        changes.push_back(BibCopied{n, m});
        changes.push_back(BibPlaceShown{n});
        fittedBib_[std::size_t(n - 1)] = m;
    }
    return changes;
}

std::vector<Change> ApronAssembly::PickPocket(int m) {
    std::vector<Change> changes;
    if (selectedApron_ == 0) return changes;

    for (int p = 1; p <= kPockets; ++p) changes.push_back(FrameSet{Row::Pocket, p, p == m});
    for (int p = 1; p <= kPockets; ++p) changes.push_back(MarkSet{Row::Pocket, p, p == m});
    selectedPocket_ = m;

    for (int n = 1; n <= kAprons; ++n) {
        if (n != selectedApron_) continue;
        // Both places take the picture before either is shown.
        for (int place = 1; place <= kPocketPlaces; ++place) changes.push_back(PocketCopied{n, place, m});
        for (int place = 1; place <= kPocketPlaces; ++place) changes.push_back(PocketPlaceShown{n, place});
        // A later pocket pick for the same part overwrites the fitted pocket and leaves the fitted
        // bib as it is.
        fittedPocket_[std::size_t(n - 1)] = m;
    }
    return changes;
}

} // namespace komplekt
