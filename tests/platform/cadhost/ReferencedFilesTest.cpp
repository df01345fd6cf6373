/*
 * Checks which files the lookup reports for an assembly on disk. The fixture writes small JSON
 * documents whose component lists stand for the placements, and the tests pass their paths to
 * ReferencedFiles and compare the returned list. One test fixes the content and order of that
 * list, the other the inputs and the injected failure that leave it empty.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/cadhost/CadInstanceFixture.h"
#include "platform/cadhost/ReferencedFiles.h"

using namespace cadhost;

// S.SLDASM places A twice, B and the sub-assembly U, which places C.
class ReferencedFilesTest : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("S.SLDASM")), R"({"format": "tovrin-cad-document",
            "components": [{"name": "A-1", "file": "A.SLDPRT"}, {"name": "U-1", "file": "U.SLDASM"},
                           {"name": "A-2", "file": "A.SLDPRT"}, {"name": "B-1", "file": "B.SLDPRT"}]})"));
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("U.SLDASM")), R"({"format": "tovrin-cad-document",
            "components": [{"name": "C-1", "file": "C.SLDPRT"}]})"));
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("A.SLDPRT")), R"({"format": "tovrin-cad-document"})"));
    }
};

TEST_F(ReferencedFilesTest, NamesAndPathsOfTheDirectReferencesOnce)
{
    // The list is flat, each name followed by its path, in order of first placement: A, U, B. A-2
    // adds nothing, and C is left out because only U places it.
    EXPECT_EQ(ReferencedFiles(PathOf(QStringLiteral("S.SLDASM"))),
              (QStringList{QStringLiteral("A.SLDPRT"), PathOf(QStringLiteral("A.SLDPRT")), QStringLiteral("U.SLDASM"),
                           PathOf(QStringLiteral("U.SLDASM")), QStringLiteral("B.SLDPRT"),
                           PathOf(QStringLiteral("B.SLDPRT"))}));
}

TEST_F(ReferencedFilesTest, NothingFromOtherFilesOrAFailure)
{
    for (const char* name : {"A.SLDPRT", "missing.SLDASM", ""})
        EXPECT_TRUE(ReferencedFiles(PathOf(QString::fromUtf8(name))).isEmpty()) << name;
    // The count of 1 is used up by the call on S, so the next call on U succeeds and returns two
    // entries, the name and path of C.
    InjectFailure(QStringLiteral("Application.ReferencedFiles"), FailMode::Fail, 1);
    EXPECT_TRUE(ReferencedFiles(PathOf(QStringLiteral("S.SLDASM"))).isEmpty());
    EXPECT_EQ(ReferencedFiles(PathOf(QStringLiteral("U.SLDASM"))).size(), 2);
}
