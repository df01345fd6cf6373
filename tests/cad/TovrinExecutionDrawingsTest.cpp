/*
 * Checks how the assembly drawing of an execution is found from file names alone. A base code and
 * an execution number give a name pattern, and among the drawings that match it the one with the
 * highest number in brackets wins. The first test runs the whole search over real folders; the
 * others check the choice from a list of names and the reading of the number. The files are empty,
 * so nothing but their names can decide.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "cad/TovrinFixture.h"

namespace {

const QString kBaseOboz = QStringLiteral("АБВГ.301111.001");

} // namespace

class ExecutionDrawingsTest : public TovrinTest {
protected:
    // A folder of empty files with these names; its path ends in a separator.
    QString Folder(const QString& name, const QStringList& files)
    {
        const QString folder = PathOf(name) + u'/';
        // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& file : files)
            EXPECT_TRUE(WriteFileBytes(folder + file, {}));
        return folder;
    }
};

TEST_F(ExecutionDrawingsTest, DrawingOfTheExecutionElseOfALowerOneElseOfTheBase)
{
    // In the first case -01(2) beats the unnumbered -01, and the base's (5) does not matter
    // because the execution comes before the number. Execution 03 falls back to -02, never up to
    // -04, and then to the base. The digit count is kept: 003 leads to -002, not -02. Execution 00
    // is the base itself, and 00.01 has no fallback.
    const struct {
        const char* var;
        QStringList files;
        // Empty means no drawing was found; the pattern then still holds the last name that was
        // tried.
        const char* drawing;
        const char* pattern;
    } cases[] = {
        {"01",
         {"АБВГ.301111.001-01 СБ.SLDDRW", "АБВГ.301111.001-01 СБ(2).SLDDRW", "АБВГ.301111.001 СБ(5).SLDDRW"},
         "АБВГ.301111.001-01 СБ(2).SLDDRW",
         "АБВГ.301111.001-01 СБ"},
        {"03",
         {"АБВГ.301111.001 СБ.SLDDRW", "АБВГ.301111.001-02 СБ.SLDDRW"},
         "АБВГ.301111.001-02 СБ.SLDDRW",
         "АБВГ.301111.001-02 СБ"},
        {"03",
         {"АБВГ.301111.001 СБ.SLDDRW", "АБВГ.301111.001-04 СБ.SLDDRW"},
         "АБВГ.301111.001 СБ.SLDDRW",
         "АБВГ.301111.001 СБ"},
        {"003",
         {"АБВГ.301111.001-002 СБ.SLDDRW", "АБВГ.301111.001-02 СБ.SLDDRW"},
         "АБВГ.301111.001-002 СБ.SLDDRW",
         "АБВГ.301111.001-002 СБ"},
        {"00.01", {"АБВГ.301111.001 СБ.SLDDRW"}, "", "АБВГ.301111.001-00.01 СБ"},
        {"00.01",
         {"АБВГ.301111.001-00.01 СБ(1).SLDDRW"},
         "АБВГ.301111.001-00.01 СБ(1).SLDDRW",
         "АБВГ.301111.001-00.01 СБ"},
        {"00",
         {"АБВГ.301111.001-01 СБ.SLDDRW", "АБВГ.301111.001 СБ.sldDrw"},
         "АБВГ.301111.001 СБ.sldDrw",
         "АБВГ.301111.001 СБ"},
        {"02", {"АБВГ.301111.001-02 СБ.SLDPRT"}, "", "АБВГ.301111.001 СБ"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A numbered folder for each case keeps its files apart from those of the others.
        const QString folder = Folder(QString::number(++n), c.files);
        // The dummy value shows that the pattern is written even when no drawing is found.
        QString pattern = QStringLiteral("?");
        const QString drawing = tovrin.SP_FullFileNameVarDrawSB(
            kBaseOboz, QString::fromUtf8(c.var), folder + kBaseOboz + QStringLiteral(".SLDASM"), pattern);
        EXPECT_EQ(drawing, *c.drawing ? folder + QString::fromUtf8(c.drawing) : QString()) << n;
        EXPECT_EQ(pattern, QString::fromUtf8(c.pattern)) << n;
    }
}

TEST_F(ExecutionDrawingsTest, RevisionNumberRightAfterThePattern)
{
    // One to three digits in brackets count, and only directly after the pattern in the same
    // letter case; text after the bracket does no harm. Anything else gives "0": four digits,
    // letters, a space before the bracket or another beginning.
    const struct {
        const char* name;
        const char* number;
    } cases[] = {
        {"X СБ(2).SLDDRW", "2"},    {"X СБ(12) Рама.SLDDRW", "12"}, {"X СБ(123).SLDDRW", "123"},
        {"X СБ(1234).SLDDRW", "0"}, {"X СБ (3).SLDDRW", "0"},       {"X сб(3).SLDDRW", "0"},
        {"X СБ(ab).SLDDRW", "0"},   {"X СБ.SLDDRW", "0"},           {"Y СБ(2).SLDDRW", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tovrin.PatternSuffixNumber(QString::fromUtf8(c.name), QStringLiteral("X СБ")),
                  QString::fromUtf8(c.number))
            << c.name;
}

TEST_F(ExecutionDrawingsTest, LatestDrawingMatchesThePatternLiterallyIgnoringCase)
{
    const QStringList names{"A.1 СБ.SLDDRW",  "A1 СБ(5).SLDDRW", "A[1] СБ.SLDDRW", "X СБ (3).SLDDRW",
                            "X СБ(1).SLDDRW", "X СБ(ab).SLDDRW", "x сб(4).SLDDRW"};
    // "x сб(4)" matches too, as case is ignored, but its number is read with case and so counts as
    // 0. That is why (1) wins over (4).
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("X СБ")), QStringLiteral("X СБ(1).SLDDRW"));
    // The number counts after the pattern as written.
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("x сб")), QStringLiteral("x сб(4).SLDDRW"));
    // Of equal numbers the first.
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("X СБ(")), QStringLiteral("X СБ(1).SLDDRW"));
    // Read as a wildcard, the brackets would match "A1 СБ(5)" instead of the name that really
    // contains them.
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("A[1] СБ")), QStringLiteral("A[1] СБ.SLDDRW"));
    // As a wildcard the question mark would match "A.1 СБ"; taken literally it matches nothing.
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("A?1 СБ")), QString());
    EXPECT_EQ(tovrin.LatestDrawingByPattern(names, QStringLiteral("Z СБ")), QString());
}
