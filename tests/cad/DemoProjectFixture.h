#pragma once
#include "cad/TitleDocsFixture.h"

// The demo project copied into the temporary folder, with an attached CAD
// layer; its assembly drawing shows the assembly in kDemoView with the
// balloons "Позиция1" to "Позиция4".
class DemoProjectTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        CopyDemoDocuments();
    }
    std::shared_ptr<cadhost::DrawingDoc> OpenDemoDrawing()
    {
        return std::dynamic_pointer_cast<cadhost::DrawingDoc>(Open(kDemoDrawing));
    }

    static inline const QString kDemoDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    static inline const QString kDemoAssembly = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
    static inline const QString kDemoView = QStringLiteral("АБВГ.301318.001[Исп.=00][Лит.=О1]");
};
