#pragma once
#include "QuorelFixture.h"
#include "SheetFill.h"
#include "attributes/clsAttDoc.h"

// Editing sheets of both specification kinds, filled row by row, and the
// forming entry called as the specification output calls it.
class FormingTest : public QuorelTest {
protected:
    wb::WorksheetPtr SheetA(const QString& name)
    {
        wb::WorksheetPtr ws = AddSheet(name);
        quorel.Blank_SPA(ws, QStringLiteral("Calibri"), false);
        return ws;
    }
    wb::WorksheetPtr SheetB(const QString& name)
    {
        wb::WorksheetPtr ws = AddSheet(name);
        quorel.Blank_SPB(ws, QStringLiteral("Calibri"), false, 3);
        return ws;
    }
    bool Form(wb::WorksheetPtr ws, bool bPedaWithNewPage, const QString& sFontName = QStringLiteral("Calibri"),
              bool bFontItalic = false)
    {
        clsQuorel::FormingSettings settings;
        settings.sFontName = sFontName;
        settings.bFontItalic = bFontItalic;
        settings.bPedaWithNewPage = bPedaWithNewPage;
        qint32 nPagesCount = 0;
        return quorel.Forming(oAD, ws, settings, nPagesCount, bEventsOff, nullptr, sError);
    }

    // The section moves of a specification sheet, as the entry makes them
    // before the sheet is formed.
    static void MoveSectionsA(const wb::WorksheetPtr& ws, bool bPedaWithNewPage)
    {
        clsQuorel::MovingSectionsOnNewPage(ws, QStringLiteral("D"),
                                           bPedaWithNewPage ? QStringLiteral("Переменные данные") : QString(), 22, 29,
                                           1, QStringLiteral("Устанавливают п"), QStringLiteral("G"));
    }

    clsAttDoc oAD;
    bool bEventsOff = false;
    QString sError = QStringLiteral("not set");
};
