#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "app/FileBytes.h"

// L0.SLDASM to L<levels-1>.SLDASM in the folder, each placing the next
// twice and the last the part P.SLDPRT twice: 2^(levels+1) - 2 components
// at every depth under L0. Each assembly file is padded with that many
// properties. False when a file could not be written.
inline bool WriteDoublingAssembly(const QString& folder, int levels, int paddingProperties = 0)
{
    QJsonArray properties;
    for (int i = 0; i < paddingProperties; ++i)
        properties.append(
            QJsonObject{{"name", QStringLiteral("Свойство %1").arg(i)}, {"value", QStringLiteral("значение")}});
    for (int level = 0; level < levels; ++level) {
        const QString next =
            level + 1 < levels ? QStringLiteral("L%1.SLDASM").arg(level + 1) : QStringLiteral("P.SLDPRT");
        QJsonArray components;
        for (int n = 1; n <= 2; ++n)
            components.append(QJsonObject{{"name", QStringLiteral("C-%1").arg(n)}, {"file", next}});
        const QJsonObject json{
            {"format", "tovrin-cad-document"}, {"properties", properties}, {"components", components}};
        if (!FileBytes::WriteAtomically(folder + QStringLiteral("/L%1.SLDASM").arg(level), QJsonDocument(json).toJson(),
                                        nullptr))
            return false;
    }
    return FileBytes::WriteAtomically(folder + QStringLiteral("/P.SLDPRT"), R"({"format": "tovrin-cad-document"})",
                                      nullptr);
}
