#pragma once
// The summary of the rows shown: how many records and pupils, how many of each mark, and for each
// answer cell of each level how many got it wrong, so that the teacher sees what the class did not
// know. A cell that half of the records or more got wrong is set in bold.
#include "zhurnal/journal_rules.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;

namespace zhurnal {

class SummaryView final : public QWidget {
    Q_OBJECT
public:
    explicit SummaryView(QWidget* parent = nullptr);

    void setSummary(const Summary& summary);

private:
    struct LevelBox {
        std::vector<QWidget*> parts;  // shown only when the rows hold records of the level
        QLabel* title = nullptr;
        std::array<QLabel*, kCellsPerLevel> wrong{};
    };

    QLabel* counts_ = nullptr;
    std::array<QLabel*, 6> marks_{};
    std::array<LevelBox, 2> levels_;
};

// "25 записей", "1 запись", "3 ученика": a count with its noun in the right form.
QString countOf(long long count, const char* one, const char* few, const char* many);

} // namespace zhurnal
