/*
 * Tests how references and the toolbox mark are read from and written to CAD documents that lie on
 * disk as JSON. The tests write small parts and assemblies through the fixture, call a method, and
 * compare its result with the file or the dependency list. Calls that fail must leave the file as
 * it was, and a document that was closed before a call must be closed after it.
 */
#include "cad/ReferenceDocsFixture.h"
#include "platform/cadhost/DocTypes.h"

using FileReferencesTest = ReferenceDocsTest;

namespace {
// Reads the file and not the open document, so it shows what was really saved. A missing key also
// gives 0, so a 0 proves a write only for a file that held 1 before.
int ToolboxTypeOnDisk(const QString& path)
{
    return QJsonDocument::fromJson(ReadFileBytes(path)).object().value("toolboxPartType").toInt();
}
} // namespace

TEST_F(FileReferencesTest, ToolboxPartTypeIsWrittenOnlyIntoPartsThatSave)
{
    const QString open = Part("Open.SLDPRT");
    const QString closed = Write("Closed.SLDPRT", {{"type", 1}, {"toolboxPartType", 1}});
    const QString assembly = Assembly("A.SLDASM", {open});
    const QByteArray assemblyBytes = ReadFileBytes(assembly);
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(open, cadhost::DocPart, 0, QString()));

    EXPECT_TRUE(tovrin.SetToolboxPartType(open, true));
    EXPECT_EQ(ToolboxTypeOnDisk(open), 1);
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(open));

    EXPECT_TRUE(tovrin.SetToolboxPartType(closed, false));
    EXPECT_EQ(ToolboxTypeOnDisk(closed), 0);
    EXPECT_FALSE(tovrin.m_swApp->GetOpenDocumentByName(closed));

    EXPECT_FALSE(tovrin.SetToolboxPartType(assembly, true));
    EXPECT_EQ(ReadFileBytes(assembly), assemblyBytes);
    EXPECT_FALSE(tovrin.m_swApp->GetOpenDocumentByName(assembly));

    // The file still holds the 1 from the first call: a failed save returns false and changes
    // nothing on disk.
    cadhost::InjectFailure("ModelDoc.Save", cadhost::FailMode::Fail);
    EXPECT_FALSE(tovrin.SetToolboxPartType(open, false));
    EXPECT_EQ(ToolboxTypeOnDisk(open), 1);
    EXPECT_FALSE(tovrin.SetToolboxPartType(QString(), true));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FileReferencesTest, ReplaceReferenceByFileNameCountsTheReferencesChanged)
{
    const QString a = Part("a/X.SLDPRT"), b = Part("b/X.SLDPRT"), copy = Part("c/X.SLDPRT"), y = Part("Y.SLDPRT");
    const QString container = Assembly("S.SLDASM", {a, y, b});

    // a and b match by file name in whatever folder and letter case, so 2 references change. Both
    // then point to copy, which the list names once, in the place of the first.
    EXPECT_EQ(tovrin.ReplaceReference(container, "x.sldprt", copy), 2);
    EXPECT_EQ(tovrin.GetArrayDependens(container), (QStringList{copy, y}));
    // copy is itself named X.SLDPRT, but the references already point to it, so none is changed or
    // counted.
    EXPECT_EQ(tovrin.ReplaceReference(container, "X.SLDPRT", copy), 0);
    EXPECT_EQ(tovrin.ReplaceReference(container, "Z.SLDPRT", copy), 0);
    EXPECT_EQ(tovrin.ReplaceReference(Part("Bare.SLDPRT"), "X.SLDPRT", copy), 0);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}

// A container that cannot be written keeps its bytes, and the reason is given.
TEST_F(FileReferencesTest, ReplaceReferenceInAReadOnlyContainerGivesItsReason)
{
    const QString a = Part("a/X.SLDPRT"), copy = Part("c/X.SLDPRT");
    const QString container = Assembly("S.SLDASM", {a});
    ASSERT_TRUE(QFile::setPermissions(container, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = ReadFileBytes(container);
    QString sError;
    // A failure gives -1, to keep it apart from the 0 of a container without a match.
    EXPECT_EQ(tovrin.ReplaceReference(container, "X.SLDPRT", copy, &sError), -1);
    EXPECT_EQ(sError, QStringLiteral("файл только для чтения"));
    EXPECT_EQ(ReadFileBytes(container), before);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}

TEST_F(FileReferencesTest, DependencyListHoldsFullPathsOnly)
{
    const QString p = Part("P.SLDPRT");
    QJsonArray components = Components({p});
    // A virtual component has no file path here. The list makes one from the assembly's name and
    // the component's name without its instance number: V^S-1 in S gives /VC~~/S/V^S.SLDPRT.
    components.append(QJsonObject{{"name", "V^S-1"}, {"virtual", QJsonObject{{"format", "tovrin-cad-document"}}}});
    const QStringList list = tovrin.GetArrayDependens(Write("S.SLDASM", {{"type", 2}, {"components", components}}));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.first(), p);
    EXPECT_TRUE(list.last().endsWith("/VC~~/S/V^S.SLDPRT"));
    EXPECT_TRUE(tovrin.GetArrayDependens(p).isEmpty());
    EXPECT_TRUE(WriteFileBytes(PathOf("notes.txt"), "P.SLDPRT"));
    EXPECT_TRUE(tovrin.GetArrayDependens(PathOf("notes.txt")).isEmpty());
}

TEST_F(FileReferencesTest, FirstOpenDocumentNamesAFileOpenInAnotherProcessOrWithItsAssembly)
{
    const QString part = Part("P.SLDPRT"), other = Part("Q.SLDPRT");
    const QString assembly = Assembly("A.SLDASM", {part});
    EXPECT_EQ(tovrin.FirstOpenDocument({other, part, assembly}), QString());
    // The answer is part and not assembly because part stands earlier in the list that is passed.
    OutsideOpen(assembly);
    // The part is open unseen, as a component of the assembly.
    EXPECT_EQ(tovrin.FirstOpenDocument({other, part, assembly}), part);
    EXPECT_EQ(tovrin.FirstOpenDocument({other}), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}
