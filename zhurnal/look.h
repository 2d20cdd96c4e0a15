#pragma once
// What the journal's widgets share: the colours of a right and a wrong answer, and labels that show
// their text as it is. Texts come from files pupils' accounts can write, so no label, cell or title
// ever reads one as rich text.
#include <QColor>
#include <QLabel>
#include <QString>

namespace zhurnal {

inline const QColor kRightInk(0, 110, 0);
inline const QColor kRightPaper(226, 244, 226);
inline const QColor kWrongInk(190, 0, 0);
inline const QColor kWrongPaper(252, 228, 228);

inline QLabel* plainLabel(QWidget* parent, const QString& text, const QString& objectName = {}) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    return label;
}

} // namespace zhurnal
