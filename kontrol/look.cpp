/*
 * Narrows the font of any label whose caption is wider than its room, never below half width.
 */
#include "kontrol/look.h"

#include <QFontMetrics>
#include <QLabel>

namespace kontrol {

void fitCaptions(QWidget* form) {
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QString caption = label->text();
        const int room = label->contentsRect().width();
        QFont font = label->font();
        int advance = QFontMetrics(font).horizontalAdvance(caption);
        if (caption.isEmpty() || advance <= room) continue;
        // Starts at the proportional guess and steps down one percent until the caption fits. For
        // example, room 200 and advance 250 gives 80, then 79 and so on, stopping at 50.
        int stretch = qMax(50, 100 * room / advance);
        for (;; --stretch) {
            font.setStretch(stretch);
            advance = QFontMetrics(font).horizontalAdvance(caption);
            if (advance <= room || stretch == 50) break;
        }
        label->setFont(font);
    }
}

} // namespace kontrol
