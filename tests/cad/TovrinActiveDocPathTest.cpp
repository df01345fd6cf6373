/*
 * Checks which active document hands its path to the caller: a drawing or an assembly does, a part
 * gives false and an empty path. Three files are saved first, then each is opened in turn and
 * asked for through a newly attached clsTovrin.
 */
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

using ActiveDocPathTest = TovrinTest;

TEST_F(ActiveDocPathTest, TheActiveDrawingElseAssemblyGivesItsPath)
{
    StartInstance();
    const QString drawing = SaveDrawing(QStringLiteral("АБВ.001 Сборка.SLDDRW"), {QStringLiteral("Лист1")});
    AssemblyDoc assembly(QStringLiteral("АБВ.001 Сборка.SLDASM"));
    const QString asse = Save(assembly, QStringLiteral("АБВ.001 Сборка.SLDASM"));
    PartDoc part(QStringLiteral("АБВ.002.SLDPRT"));
    const QString partPath = Save(part, QStringLiteral("АБВ.002.SLDPRT"));

    struct Case {
        QString active;
        bool result;
        QString path;
    } cases[] = {{drawing, true, drawing}, {asse, true, asse}, {partPath, false, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active.toStdString());
        OutsideOpen(c.active);
        clsTovrin attached; // attaches afresh, seeing the document just activated
        // The old text shows that a refusal clears the path instead of leaving it untouched.
        QString ffn = QStringLiteral("старое");
        EXPECT_EQ(attached.ActiveDrawOrAsseDoc(ffn, nullptr), c.result);
        EXPECT_EQ(ffn, c.path);
    }
}
