/*
 * Checks how a note's stored text is cut into plain runs, markup tags and property links, and how
 * each piece is paired with what the note displays. ArrayTexts gives a table with one row per
 * piece: column 0 holds the piece as cut, and the column Sort::NotePartShown holds its displayed
 * text or a short label such as «FON» for a tag. Two further tests cover static helpers that strip
 * colour marks and read the name out of a link.
 */
#include <gtest/gtest.h>

#include "app/QuickSort.h"
#include "cad/clsTovrin.h"

namespace {

struct NoteTokensCase {
    const char* name;
    QString stored;
    QString displayed;
    QString joined; // column 0 joined
    QStringList shown;
};

// The table is indexed by column first and row second. Joining column 0 shows that cutting loses
// no character of the stored text, apart from a doubled opening mark.
QString JoinedColumn(const Table2D& pieces, qsizetype column)
{
    QString s;
    for (qsizetype k = 0; k < pieces.RowCount(); ++k)
        s += pieces(column, k);
    return s;
}

QStringList ShownColumn(const Table2D& pieces)
{
    QStringList shown;
    for (qsizetype k = 0; k < pieces.RowCount(); ++k)
        shown.append(pieces(Sort::NotePartShown, k));
    return shown;
}

const QString kRed = QStringLiteral("<FONT color=0x000000ff>");
const QString kDefault = QStringLiteral("<FONT color=D>");

} // namespace

TEST(NoteTokensTest, PiecesLineUpWithTheDisplayedText)
{
    // A link's value is what stands between its neighbours in the displayed text: with "Материал:
    // " before and " ГОСТ" after, the link gets "Сталь 20". A link with no run after it gets the
    // label «PRP» instead of a value.
    const QList<NoteTokensCase> cases{
        {"plain", "Сталь 20", "Сталь 20", "Сталь 20", {"Сталь 20"}},
        {"link between runs",
         "Материал: $PRP:\"M\" ГОСТ",
         "Материал: Сталь 20 ГОСТ",
         "Материал: $PRP:\"M\" ГОСТ",
         {"Материал: ", "Сталь 20", " ГОСТ"}},
        {"link at the end", "Материал: $PRP:\"M\"", "Материал: Сталь", "Материал: $PRP:\"M\"", {"Материал: ", "«PRP»"}},
        {"doubled red opening", kRed + kRed + "20" + kDefault, "20", kRed + "20" + kDefault, {"«FON»", "20", "«FON»"}},
        // The font tag is not shown at the start of what is left: it takes
        // nothing, so the value before " мм" is the link's whole.
        {"font tag not shown",
         "$PRP:\"P\"<FONT size=2> мм",
         "12 мм",
         "$PRP:\"P\"<FONT size=2> мм",
         {"12", "«FON»", " мм"}},
        {"modifier shown otherwise",
         "<MOD-DIAM>$PRP:\"D\" мм",
         "⌀⌀⌀⌀⌀⌀12 мм",
         "<MOD-DIAM>$PRP:\"D\" мм",
         {"«MOD»", "12", " мм"}},
        {"modifier shown as typed",
         "<MOD-DIAM>$PRP:\"D\" мм",
         "<MOD-DIAM>12 мм",
         "<MOD-DIAM>$PRP:\"D\" мм",
         {"«MOD»", "12", " мм"}},
        {"object tag", "<OBJECT 5>$PRP:\"P\" шт", "<OBJECT >3 шт", "<OBJECT 5>$PRP:\"P\" шт", {"«OBJ»", "3", " шт"}},
        // Shown text before a run with no link ahead of it is passed over
        // with the run, so the next link still gets its own value.
        {"extra shown text before a run",
         "<MOD-X>ab $PRP:\"P\" cd",
         "<MOD-X>ZZab V cd",
         "<MOD-X>ab $PRP:\"P\" cd",
         {"«MOD»", "ab ", "V", " cd"}},
        {"opening without its end",
         "размер <MOD-DIAM 20",
         "размер <MOD-DIAM 20",
         "размер <MOD-DIAM 20",
         {"размер <MOD-DIAM 20"}},
        {"empty", "", "", "", {""}},
    };
    // One object serves all the cases, so a result that depended on an earlier call would show
    // here.
    clsTovrin tovrin;
    for (const NoteTokensCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Table2D pieces = tovrin.ArrayTexts(c.stored, c.displayed, false);
        EXPECT_EQ(JoinedColumn(pieces, 0), c.joined);
        EXPECT_EQ(ShownColumn(pieces), c.shown);
    }
}

TEST(NoteTokensTest, WithoutDisplayedTextThePiecesComeAsCut)
{
    clsTovrin tovrin;
    const QString stored = QStringLiteral("Сталь $PRP:\"M\" <FONT size=3>ГОСТ");
    // With no displayed text there is nothing to pair, so the table must equal the plain cut in
    // every cell.
    EXPECT_EQ(tovrin.ArrayTexts(stored, QString(), false), Sort::NoteTextParts(stored));
}

// Once an opening mark is found, all opening and default marks go and the result is true. A
// default mark alone, or an opening tag in lower case, leaves the text untouched and gives false.
TEST(NoteTokensTest, RedMarksComeOutOnlyWithAnOpeningOne)
{
    const struct {
        QString text;
        bool result;
        QString after;
    } cases[] = {
        {"a" + kRed + "b" + kDefault + "c" + kRed + "d" + kDefault, true, "abcd"},
        {"a" + kDefault + "b", false, "a" + kDefault + "b"},
        {"a<font color=0x000000ff>b", false, "a<font color=0x000000ff>b"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(clsTovrin::TextUnmarkFound(text), c.result) << c.text.toStdString();
        EXPECT_EQ(text, c.after);
    }
}

// The name is what stands between the quotes. The prefix is matched by letter case, and "SW-Total
// Sheets" gives an empty name although it has the form of a link.
TEST(NoteTokensTest, LinkNames)
{
    const struct {
        QString text;
        QString name;
    } cases[] = {
        {"$PRP:\"Материал\"", "Материал"}, {"$PRP:\"A\"", "A"}, {"$PRP:\"\"", ""},
        {"$PRP:\"SW-Total Sheets\"", ""},  {"Материал", ""},    {"$prp:\"Материал\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsTovrin::PrpLinkName(c.text), c.name) << c.text.toStdString();
}
