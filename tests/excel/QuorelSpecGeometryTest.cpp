/*
 * Checks the page geometry that ParamOfSpec reports for a sheet, depending on whether it holds a
 * specification or a group specification, being edited or formed. Each case builds its own sheet,
 * by a Blank_ method or by writing a formed head, and compares all ten outputs at once with the
 * expected PageGeometry. Outputs start at values that stand out, so one that was not written is
 * noticed.
 */
#include <functional>

#include "QuorelFixture.h"

using namespace wb;

namespace {

struct PageGeometry {
    bool bIsSp = true; // False must be written
    bool bEdit = true;
    qint32 nHeadRowsCount = -1;
    qint32 nContentRows1 = -1;
    qint32 nContentRows2 = -1;
    qint32 nRows1 = -1;
    qint32 nRows2 = -1;
    qint32 rowHead = -1;
    qint32 colFrmt = -1;
    qint32 colPrim = -1;
    bool operator==(const PageGeometry&) const = default;
};

// Kept in the same unnamed namespace as the type, where GoogleTest looks for it.
void PrintTo(const PageGeometry& g, std::ostream* os)
{
    *os << "bIsSp " << g.bIsSp << ", bEdit " << g.bEdit << ", head rows " << g.nHeadRowsCount << ", content rows "
        << g.nContentRows1 << "/" << g.nContentRows2 << ", rows " << g.nRows1 << "/" << g.nRows2 << ", rowHead "
        << g.rowHead << ", columns " << g.colFrmt << "/" << g.colPrim;
}

// A formed specification whose first page has n rows of 26 points.
void FormedSpec(Worksheet& ws, int n)
{
    const char* cells[] = {"C1", "D1", "E1", "G1", "P1", "V1", "X1"};
    const char16_t* captions[] = {u"Формат",       u"Зона", u"Поз.",         u"Обозначение",
                                  u"Наименование", u"Кол.", u"Приме-\nчание"};
    for (int i = 0; i < 7; ++i)
        ws.RangeAt(QString::fromLatin1(cells[i])).SetValue(QString::fromUtf16(captions[i]));
    // For n = 23 this sets rows 2 to 24, as row 1 is the head.
    ws.Rows(QStringLiteral("2:%1").arg(n + 1)).SetRowHeight(26);
    // Pushes the used range well past the last row set, so the count ends at a row of another
    // height and not at the end of the sheet.
    ws.Cells(40, 1).SetValue(1.0);
}

} // namespace

TEST_F(QuorelTest, SpecificationGeometryByState)
{
    const QString sFont = QStringLiteral("Calibri");
    struct Case {
        const char* name;
        std::function<void(clsQuorel&, const WorksheetPtr&)> make;
        PageGeometry expected;
    };
    // In a formed specification the first page follows the rows counted: 23 content rows give 37
    // rows, 22 give 36, the same as while editing. The second page stays at 29 and 36. For the
    // list of elements only the two flags and rowHead are written, and the rest keep -1.
    const Case cases[] = {
        {"specification, editing",
         [&](clsQuorel& q, const WorksheetPtr& ws) { q.Blank_SPA(ws, sFont, false); },
         {true, true, 1, 22, 29, 36, 36, 1, 1, 7}},
        {"specification, formed, 23 rows",
         [](clsQuorel&, const WorksheetPtr& ws) { FormedSpec(*ws, 23); },
         {true, false, 1, 23, 29, 37, 36, 1, 3, 24}},
        {"specification, formed, 22 rows",
         [](clsQuorel&, const WorksheetPtr& ws) { FormedSpec(*ws, 22); },
         {true, false, 1, 22, 29, 36, 36, 1, 3, 24}},
        {"group specification, editing",
         [&](clsQuorel& q, const WorksheetPtr& ws) { q.Blank_SPB(ws, sFont, false, 3); },
         {true, true, 4, 8, 17, 27, 27, 1, 1, 16}},
        {"group specification, formed",
         [](clsQuorel&, const WorksheetPtr& ws) {
             // The head stands in row 3, which gives rowHead 3, with the note column at AC, 29.
             // The page sizes equal those of the editing sheet.
             const char* cells[] = {"A3", "C3", "E3", "F3", "I3", "O3", "AC3"};
             const char16_t* captions[] = {u"Формат",          u"Зона",      u"Поз.", u"Обозначение", u"Наименование",
                                           u"Кол. на исполн.", u"Примечание"};
             for (int i = 0; i < 7; ++i)
                 ws->RangeAt(QString::fromLatin1(cells[i])).SetValue(QString::fromUtf16(captions[i]));
         },
         {true, false, 4, 8, 17, 27, 27, 3, 1, 29}},
        {"list of elements",
         [&](clsQuorel& q, const WorksheetPtr& ws) { q.Blank_PE(ws, true, sFont, false); },
         {false, true, -1, -1, -1, -1, -1, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetPtr ws = AddSheet(QString::fromLatin1(c.name));
        c.make(quorel, ws);
        // Fresh for each case, so no output carries over from the one before.
        PageGeometry g;
        quorel.ParamOfSpec(ws, g.bIsSp, g.bEdit, g.nHeadRowsCount, g.nContentRows1, g.nContentRows2, g.nRows1, g.nRows2,
                           g.rowHead, g.colFrmt, g.colPrim);
        EXPECT_EQ(g, c.expected);
    }
}
