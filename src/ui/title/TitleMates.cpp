#include "ui/title/TitleMates.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QSignalBlocker>

#include "app/QuickSort.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/title/MateItemTexts.h"
#include "app/widgets/CallByName.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"

namespace {

// The index of the category item of sCategory; the category combo is
// rebuilt from the list.
int CategoriesRebuilt(ImageCombo* icGrMates, const Table2D& arrPartMate, const QString& sCategory)
{
    icGrMates->ClearItems();
    int nCategory = -1;
    QString sLastKey;
    for (qsizetype i = 0; i < arrPartMate.RowCount(); ++i) {
        const QString sGroup = Text::Trim(arrPartMate(clsTovrin::MateClass, i));
        if (sGroup.isEmpty())
            continue;
        const QString sKey = arrPartMate(clsTovrin::MateFile, i) + QStringLiteral("\\") + sGroup;
        if (sKey == sLastKey)
            continue;
        sLastKey = sKey;
        int index = icGrMates->IndexOfKey(sKey);
        if (index < 0)
            index = icGrMates->AddKeyedItem(sKey, sGroup, QStringLiteral("grmate"));
        icGrMates->SetItemTag(index, arrPartMate(clsTovrin::MateClass, i));
        if (arrPartMate(clsTovrin::MateClass, i) == sCategory && nCategory == -1)
            nCategory = index;
    }
    return nCategory;
}

} // namespace

namespace Commun {

void FillingPartMates(QWidget* form, Table2D& arrPartMate, Table2D& arrPartDens, const QString& sMate, bool bDensFirst,
                      int nCategory)
{
    auto* icGrMates = form->findChild<ImageCombo*>(QStringLiteral("icGrMates"));
    auto* icMates = form->findChild<ImageCombo*>(QStringLiteral("icMates"));
    auto* lblGrMates = form->findChild<QLabel*>(QStringLiteral("lblGrMates"));
    if (!icGrMates || !icMates || !lblGrMates)
        return;
    const BusyCursor busy;
    QCoreApplication::processEvents();
    const WindowUpdateLock lock(icMates);

    const qsizetype nRows = arrPartMate.RowCount();
    if (bDensFirst)
        Sort::SortRowsBy2Cols(arrPartMate, 0, nRows - 1);
    else
        Sort::SortRowsByFirstCol(arrPartMate, 0, nRows - 1);
    QString sCategory;
    if (!sMate.isEmpty())
        for (qsizetype i = 0; i < nRows; ++i)
            if (arrPartMate(clsTovrin::MateName, i) == sMate) {
                sCategory = arrPartMate(clsTovrin::MateClass, i);
                break;
            }

    QString sCategoryText;
    int nCategoryFound = -1;
    if (nCategory > 0) {
        sCategoryText = icGrMates->itemText(nCategory - 1);
    } else {
        lblGrMates->setText(QString());
        nCategoryFound = CategoriesRebuilt(icGrMates, arrPartMate, sCategory);
    }

    const QFontMetricsF metrics(form->font());
    const auto width = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
    const double dTarget = 0.8 * 0.77 * icMates->width();
    icMates->ClearItems();
    int nMateFound = -1;
    for (qsizetype i = 0; i < nRows; ++i) {
        if (arrPartMate(clsTovrin::MateClass, i) != sCategoryText
            || Text::Trim(arrPartMate(clsTovrin::MateName, i)).isEmpty()
            || Text::Trim(arrPartMate(clsTovrin::MateDensity, i)).isEmpty())
            continue;
        QString m, sText;
        if (bDensFirst) {
            m = arrPartDens(clsTovrin::MateName, i);
            sText = MateItemDensityFirst(arrPartDens(clsTovrin::MateDensity, i), m);
        } else {
            m = arrPartMate(clsTovrin::MateName, i);
            sText = MateItemNameFirst(m, arrPartMate(clsTovrin::MateDensity, i), width, dTarget);
        }
        icMates->AddItem(sText, QStringLiteral("mate"), arrPartMate(clsTovrin::MateFile, i));
        if (!sMate.isEmpty() && Text::Trim(m) == sMate && nMateFound == -1)
            nMateFound = icMates->count() - 1;
    }

    const auto labelColor = [lblGrMates](qint64 color) { SetForeColor(lblGrMates, Colors::Color(color)); };
    if (nMateFound >= 0 && nCategoryFound >= 0) {
        const QSignalBlocker quiet(icMates);
        icMates->SetSelectedIndex(nMateFound);
        icMates->setProperty("Tag", icMates->itemText(nMateFound));
        labelColor(TitleColors::kBlack);
    } else {
        labelColor(TitleColors::kRed);
    }
    if (nCategoryFound >= 0) {
        {
            const QSignalBlocker quiet(icGrMates);
            icGrMates->SetSelectedIndex(nCategoryFound);
        }
        icGrMates->setItemText(nCategoryFound, sCategory);
        lblGrMates->setText(sCategory);
        CallByName(form, "icGrMates_Click");
        if (!sMate.isEmpty()) {
            icMates->SetText(sMate);
            labelColor(TitleColors::kBlack);
        }
    }
}

} // namespace Commun
