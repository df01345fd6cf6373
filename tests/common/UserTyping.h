#pragma once
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Typing as a user types: each character as its own key press and release
// to the control that has the focus at that moment, so that Cyrillic
// letters arrive as text (QTest::keyClicks sends Latin-1 only).
inline void TypeText(const QString& sText)
{
    for (const QChar c : sText) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The same into one control, for a dialog that opened from inside another
// control's event and has not taken the focus yet.
inline void TypeText(QWidget* target, const QString& sText)
{
    for (const QChar c : sText) {
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Selects the whole text of the focused control, as Ctrl+A does.
inline void SelectAllText()
{
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
}

// The user clicks into the box and types the lines over its text, with
// Enter between them.
inline void TypeLines(QWidget* box, const QStringList& lines)
{
    box->setFocus();
    SelectAllText();
    QTest::keyClick(box, Qt::Key_Delete);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        TypeText(lines[i]);
    }
}
