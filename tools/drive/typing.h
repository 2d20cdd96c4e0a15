#pragma once
// Types any text, Cyrillic included, as real key presses (QTest::keyClicks takes Latin-1 only).
#include <QString>
#include <QTest>

namespace typing {

inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        const QString s(ch);
        const int upper = s.toUpper().at(0).unicode();
        const auto key = Qt::Key(upper < 0x80 ? upper : Qt::Key_unknown);
        const auto modifiers = (ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Press, widget, key, s, modifiers);
        QTest::sendKeyEvent(QTest::Release, widget, key, s, modifiers);
    }
}

} // namespace typing
