/*
 * Gives the workbook tests their base class and a file format simple enough to write by hand.
 * SheetListFormat goes to RunningAppTest as its template argument, and its counters tell how often
 * a load or save ran to its end.
 */
#pragma once
#include <QFile>
#include <gtest/gtest.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"

#include "RunningAppFixture.h"

// A file format for tests: a workbook file is its sheet names, one a line,
// with each sheet's A1 text after a tab.
class SheetListFormat : public wb::WorkbookFileFormat {
public:
    void Load(const QString& path, wb::Workbook& into) override
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            wb::Raise(wb::ErrApplication, QStringLiteral("cannot read"));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList parts = line.split(u'\t');
            // Each sheet is added after the current last one, so the workbook keeps the order of
            // the lines; the first has no neighbour to follow.
            auto sheet = into.AddWorksheet(nullptr, into.Count() ? into.Worksheets(into.Count()).get() : nullptr);
            sheet->SetName(parts[0]);
            if (parts.size() > 1)
                sheet->Cells(1, 1).SetValue(parts[1]);
        }
        // Reached after all lines are read, so a file that cannot be opened is not counted.
        ++loads;
    }
    void Save(wb::Workbook& book, const QString& path) override
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            wb::Raise(wb::ErrApplication, QStringLiteral("cannot write"));
        for (const auto& s : book.AllWorksheets())
            f.write((s->Name() + u'\t' + s->Cells(1, 1).Text().value_or(QString()) + u'\n').toUtf8());
        ++saves;
    }
    int loads = 0;
    int saves = 0;
};

class WorkbookTest : public RunningAppTest<SheetListFormat> {
protected:
    static void WriteFile(const QString& path, const QString& text)
    {
        QFile f(path);
        // A failed assertion leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};
