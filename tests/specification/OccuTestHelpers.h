#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "specification/OccuArray.h"

// An occurrence array with a top record at 0 and one record per
// (specification line, tag) after it; CompName carries the tag so that each
// record can be followed through a reordering.
inline OccuArray OccusOf(const std::vector<std::pair<QString, QString>>& lineAndTag)
{
    OccuArray arr{std::make_shared<clsOccu>()};
    arr[0]->CompName = QStringLiteral("top");
    for (const auto& [line, tag] : lineAndTag) {
        auto r = std::make_shared<clsOccu>();
        r->LineNew = line;
        r->CompName = tag;
        arr.append(r);
    }
    return arr;
}

// Records tagged by their own lines.
inline OccuArray OccusOf(const QStringList& lines)
{
    std::vector<std::pair<QString, QString>> v;
    for (const QString& line : lines)
        v.emplace_back(line, line);
    return OccusOf(v);
}

// The tags of elements 1.. ("-" for a slot without a record).
inline QStringList Tags(const OccuArray& arr)
{
    QStringList out;
    for (qsizetype k = 1; k < arr.size(); ++k)
        out << (arr[k] ? arr[k]->CompName : QStringLiteral("-"));
    return out;
}
