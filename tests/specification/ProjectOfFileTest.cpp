/*
 * Checks how a project is found from a file's full path: by a project file in a folder above it,
 * or else as the folder right under "РАЗРАБОТКА". SP_ProjectNameFromFullFileName returns the name
 * and fills in the project's folder, the folder holding it, and the path relative to the latter.
 * The fixture builds a real tree for each test, because the answer depends on which folders and
 * files exist. Messages raised on the way are caught by a recording sink.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "app/Commun.h"
#include "specification/ProjectOfFile.h"

// Real folders and files under a temporary root.
class ProjectOfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty root.
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        // "X.IPJ" checks that the extension is matched in either case, and "f.ipj.bak" that it
        // must come last in the name.
        for (const char* file :
             {"Work/Pr1/Детали/a.sldprt", "Work/Pr1/p.ipj", "Work/Pr3/c.sldprt", "Work/Pr3/X.IPJ",
              "РАЗРАБОТКА/Pr2/Чертежи/b.slddrw", "РАЗРАБОТКА/Pr7/h.sldprt", "Top/top.ipj",
              "Top/РАЗРАБОТКА/Pr4/d.sldprt", "разработка/Pr5/e.sldprt", "Plain/f.sldprt", "Plain/f.ipj.bak"})
            Touch(root + u'/' + QString::fromUtf8(file));
    }

    static void Touch(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(path.left(path.lastIndexOf(u'/'))));
        // Opening for writing creates an empty file, which the destructor closes; the contents
        // play no part.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The folder and all in it are deleted when the fixture is destroyed, after each test.
    QTemporaryDir dir;
    QString root;
};

TEST_F(ProjectOfFile, FindsTheProjectByItsFileOrTheDevelopmentFolder)
{
    struct Case {
        const char* file;
        const char* project;
        // Folders under the root; "." the root itself, "/" the file
        // system's root, "" none.
        const char* dirProj;
        const char* dirProjects;
        const char* relative;
    };
    // Where a folder of projects is found, that folder followed by the relative path gives the
    // file again: "Work" and "/Pr1/Детали/a.sldprt". With neither a project file nor "РАЗРАБОТКА"
    // above, the project's folder comes back as "/" and the other two are empty. The lower-case
    // "разработка" does not count as the development folder.
    const Case cases[] = {
        {"Work/Pr1/Детали/a.sldprt", "Pr1", "Work/Pr1", "Work", "/Pr1/Детали/a.sldprt"},
        // The file need not exist.
        {"Work/Pr1/Детали/new.sldprt", "Pr1", "Work/Pr1", "Work", "/Pr1/Детали/new.sldprt"},
        {"Work/Pr3/c.sldprt", "Pr3", "Work/Pr3", "Work", "/Pr3/c.sldprt"},
        {"РАЗРАБОТКА/Pr2/Чертежи/b.slddrw", "Pr2", "РАЗРАБОТКА/Pr2", "РАЗРАБОТКА", "/Pr2/Чертежи/b.slddrw"},
        // The project's name as the file system writes it.
        {"РАЗРАБОТКА/pr7/h.sldprt", "Pr7", "РАЗРАБОТКА/pr7", "РАЗРАБОТКА", "/pr7/h.sldprt"},
        // A project folder that does not exist names no project.
        {"РАЗРАБОТКА/Pr9/z.sldprt", "", "РАЗРАБОТКА/Pr9", "РАЗРАБОТКА", "/Pr9/z.sldprt"},
        // A project file above wins over the development folder.
        {"Top/РАЗРАБОТКА/Pr4/d.sldprt", "Top", "Top", ".", "/Top/РАЗРАБОТКА/Pr4/d.sldprt"},
        {"разработка/Pr5/e.sldprt", "", "/", "", ""},
        {"Plain/f.sldprt", "", "/", "", ""},
    };
    for (const Case& c : cases) {
        const QString ffn = root + u'/' + QString::fromUtf8(c.file);
        const auto underRoot = [&](const char* p) {
            const QString s = QString::fromUtf8(p);
            if (s.isEmpty() || s == u"/")
                return s;
            return s == u"." ? root : root + u'/' + s;
        };
        // The results start as "x", so an expected empty string proves that the call wrote it.
        QString sDirProj = "x", sDirProjects = "x", sRelativePath = "x";
        EXPECT_EQ(CommonMCAD::SP_ProjectNameFromFullFileName(ffn, sDirProj, sDirProjects, sRelativePath),
                  QString::fromUtf8(c.project))
            << c.file;
        EXPECT_EQ(sDirProj, underRoot(c.dirProj)) << c.file;
        EXPECT_EQ(sDirProjects, underRoot(c.dirProjects)) << c.file;
        EXPECT_EQ(sRelativePath, QString::fromUtf8(c.relative)) << c.file;
    }
}

TEST_F(ProjectOfFile, AFileDirectlyInTheDevelopmentFolderIsReported)
{
    RecordingMessageSink sink;
    // The file stands where a project folder would, so the development folder is found but no
    // project in it. The path alone decides this: the file is not created.
    const QString ffn = root + QStringLiteral("/РАЗРАБОТКА/a.sldprt");
    QString sDirProj, sDirProjects, sRelativePath;
    EXPECT_EQ(CommonMCAD::SP_ProjectNameFromFullFileName(ffn, sDirProj, sDirProjects, sRelativePath), QString());
    EXPECT_EQ(sDirProj, QStringLiteral("/"));
    EXPECT_EQ(sDirProjects, root + QStringLiteral("/РАЗРАБОТКА"));
    EXPECT_EQ(sRelativePath, QString());
    ASSERT_EQ(sink.messages.size(), 1);
    const QString prompt = sink.messages[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("SP_ProjectNameFromFullFileName: "))) << prompt.toStdString();
    // Both arguments go in with one arg call, so a "%1" or "%2" inside a path would not be
    // replaced in turn.
    const QString tail = QStringLiteral("\r\nffn = %1\r\nsDirProj = /\r\nsDirProjects = %2\r\n"
                                        "sRelativePath = \r\nn = 3")
                             .arg(ffn, sDirProjects);
    EXPECT_TRUE(prompt.endsWith(tail)) << prompt.toStdString();
    EXPECT_EQ(sink.messages[0].style, vbOKOnly);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());

    sink.messages.clear();
    // The three strings still hold values from the call above, so this also shows that they are
    // cleared. For an empty path the project's folder is empty, not "/", and no message is raised.
    EXPECT_EQ(CommonMCAD::SP_ProjectNameFromFullFileName(QString(), sDirProj, sDirProjects, sRelativePath), QString());
    EXPECT_TRUE(sDirProj.isEmpty() && sDirProjects.isEmpty() && sRelativePath.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}
