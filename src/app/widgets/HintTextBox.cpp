/*
 * Keeps a search box's hint, colour and delayed search in step. The text colour doubles as the
 * box's state, and the handlers read it back from the palette. Text changes start the timer, whose
 * timeout clears the old marks, searches the tree and shows the count.
 */
#include "app/widgets/HintTextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include "app/widgets/TreeSearch.h"

namespace Commun {

namespace {

QColor TextColorOf(const QLineEdit* box)
{
    return box->palette().color(QPalette::Text);
}

void SetTextColor(QLineEdit* box, const QColor& color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, color);
    box->setPalette(p);
}

} // namespace

QColor HintWindowTextColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Text);
}

QColor HintGrayTextColor()
{
    const QColor gray = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // The box's state is told by its colour, so the two must differ.
    return gray == HintWindowTextColor() ? QColor(Qt::gray) : gray;
}

void HintTextChange(QLineEdit* box, QTimer* timer, const QString& sHint, int nPauseMs)
{
    // Each change restarts the pause, so the search waits until typing stops.
    timer->stop();
    if (TextColorOf(box) != HintGrayTextColor()) {
        // The hint appearing in a box that is not grey only recolours it and starts no search.
        if (box->text() == sHint) {
            SetTextColor(box, HintGrayTextColor());
            return;
        }
        // Also removes the red left by a search without matches.
        SetTextColor(box, HintWindowTextColor());
    }
    timer->setSingleShot(true);
    timer->setInterval(nPauseMs);
    timer->start();
}

void HintTextGotFocus(QLineEdit* box, const QString& sHint)
{
    SetTextColor(box, HintWindowTextColor());
    if (box->text() == sHint)
        box->clear();
    else if (!box->text().isEmpty())
        box->selectAll();
}

void HintTextLostFocus(QLineEdit* box, const QString& sHint)
{
    if (box->text().isEmpty()) {
        // Grey goes first because setText emits textChanged: HintTextChange then finds a grey box
        // and starts the timer, and that search clears the old marks.
        SetTextColor(box, HintGrayTextColor());
        box->setText(sHint);
    } else {
        SetTextColor(box, HintWindowTextColor());
    }
}

void HintSearchTimer(QLineEdit* box, QTimer* timer, QTreeWidget* tree, QTreeWidget* list, const QString& sHint)
{
    timer->stop();
    const QString sText = box->text();
    // The hint is not a query; it searches for nothing, just as an empty box does.
    const QString sSearch = sText == sHint ? QString() : sText;
    TreeMarksClear(tree, list);
    HintSearchShowCount(box, sHint, TreeFindText(tree, sSearch));
}

void HintSearchShowCount(QLineEdit* box, const QString& sHint, int nFound)
{
    const QString sText = box->text();
    if (!sText.isEmpty() && sText != sHint) {
        box->setToolTip(QStringLiteral("Найдено  ") + QString::number(nFound));
        SetTextColor(box, nFound == 0 ? HintNotFoundColor() : HintWindowTextColor());
    } else {
        box->setToolTip(QString());
    }
}

} // namespace Commun
