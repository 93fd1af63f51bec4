// Typing as an operator does, one key per character, letters beyond ASCII included (QTest's
// own keyClicks knows ASCII keys only).
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeText(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (c < 0x80)
            QTest::keyClick(widget, static_cast<char>(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
    }
}
