#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "platform/workbook/XlsxStyles.h"

namespace pugi {
class xml_node;
}

// The shared-strings part: every text of the workbook's cells once, plain
// or as runs of characters with fonts of their own.
namespace wb::xlsx {

class XmlOut;

// A run without a font shows in the cell's font.
struct XRun {
    QString text;
    std::optional<XFont> font;
    bool operator==(const XRun&) const = default;
};

struct XString {
    QString text;     // the whole text, runs joined
    QList<XRun> runs; // empty for a plain text
    bool operator==(const XString&) const = default;
};

class SharedStringsWriter {
public:
    // The index of a plain text, added when new.
    int Add(const QString& text);
    // The index of a text made of runs; equal run lists share one entry.
    int AddRich(const QList<XRun>& runs);
    int UniqueCount() const { return int(m_items.size()); }
    // The part written through w, into an archive's entry as it goes.
    void Write(XmlOut& w) const;

private:
    QList<XString> m_items;
    QHash<QString, int> m_plain;
    QMultiHash<QString, int> m_rich; // by the whole text
    int m_references = 0;
};

// One text item: a shared <si>, or a cell's inline <is>.
XString ReadStringItem(pugi::xml_node item);
// At most limits::kItems items are read.
bool ReadSharedStrings(const QString& part, const QByteArray& xml, QList<XString>* out, QString* error);

} // namespace wb::xlsx
