/*
 * Spells the groups and their materials out as XML text in list order, then encodes that text by
 * hand into the bytes of a file.
 */
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Material database files in the shape the CAD application keeps them:
// XML in UTF-16 with a byte-order mark.
struct MaterialEntry {
    QString name;
    QString density; // kg/m³ as written; empty: no density element
};
struct MaterialGroup {
    QString name;
    QList<MaterialEntry> materials;
};

inline QByteArray MaterialDatabaseBytes(const QList<MaterialGroup>& groups)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<materials version=\"1\">\r\n");
    for (const MaterialGroup& group : groups) {
        // Names go in unescaped, so they must hold no &, < or double quote.
        text += QStringLiteral("  <classification name=\"%1\">\r\n").arg(group.name);
        for (const MaterialEntry& material : group.materials) {
            text += QStringLiteral("    <material name=\"%1\">\r\n      <physicalproperties>\r\n").arg(material.name);
            // Without a density the material is still listed, its physicalproperties element left
            // empty.
            if (!material.density.isEmpty())
                text +=
                    QStringLiteral("        <DENS description=\"Плотность\" value=\"%1\"/>\r\n").arg(material.density);
            text += QStringLiteral("      </physicalproperties>\r\n    </material>\r\n");
        }
        text += QStringLiteral("  </classification>\r\n");
    }
    text += QStringLiteral("</materials>\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // Low byte first, as the mark FF FE announces, whatever the machine's own order: П (U+041F)
    // becomes 1F 04.
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}
