#pragma once
#include <QString>
#include <QStringList>

#include "spec/ActiveDocumentPath.h"
#include "spec/SpecTable.h"

// The CAD layer's answer about the active document, prepared by the test.
class FakeActiveDocument : public ActiveDocumentPath {
public:
    bool ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink*) override
    {
        ++asked;
        ffnDoc = path;
        return isDrawOrAsse;
    }
    QString path;
    bool isDrawOrAsse = true;
    int asked = 0;
};

// Table A with its caption row and nothing else.
inline SpecTable TableAWithHead()
{
    SpecTable t(SpecCol::ColumnsA, 1);
    const QStringList head = {QStringLiteral("Формат"), QStringLiteral("Зона"), QStringLiteral("Поз."),
                              QStringLiteral("Обозначение"), QStringLiteral("Наименование"), QStringLiteral("Кол."),
                              QStringLiteral("Приме-\nчание")};
    for (qsizetype c = 0; c < head.size(); ++c)
        t.Set(0, c, head[c]);
    return t;
}
