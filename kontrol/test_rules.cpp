/*
 * Each filter returns the code unchanged when journal::keeps accepts its character, converted from
 * code page 1251, for that cell kind and level, and 0 otherwise.
 */
#include "kontrol/test_rules.h"

#include "common/cp1251.h"
#include "journal/questions.h"

namespace kontrol {
namespace {

int keptBy(journal::CellKind kind, int level, int code) {
    return journal::keeps(kind, level, forms::fromCp1251(code)) ? code : 0;
}

} // namespace

int FilterLevel1Field(int code) { return keptBy(journal::CellKind::Digit, 1, code); }

int FilterLevel2Cell(int code) { return keptBy(journal::CellKind::Word, 2, code); }

int FilterLevel2Field(int code) { return keptBy(journal::CellKind::Digit, 2, code); }

bool RepeatsAnotherCell(const std::array<std::string, 4>& cells, std::size_t changed) {
    const std::string& text = cells[changed];
    // Empty cells never count as repeats, so any number of cells may stay empty.
    if (text.empty()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i != changed && cells[i] == text) return true;
    return false;
}

} // namespace kontrol
