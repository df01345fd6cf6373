#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/StatusSink.h"
#include "app/find/AnnotationTextSearch.h"
#include "app/find/FindKinds.h"
#include "app/tt/PointReferences.h"
#include "cad/clsTovrin.h"

// What one find-and-replace run over a drawing searches with, and where its
// numbers go: the counts per kind, or in collecting mode the point numbers
// the texts refer to.
struct FindRun {
    bool bReplace = false;
    QString sFind;
    QString sReplace;
    Qt::CaseSensitivity compare = Qt::CaseSensitive;
    bool bWhole = false;
    bool bSelect = false;
    FindKindFlags findIn{};
    FindReplaceCounts& counts;
    ReadableStatusSink* panel = nullptr;
    // Collecting mode: the marks of point references, and the numbers found.
    bool bCollect = false;
    QStringList delims;
    QList<int>& points;
    SwDrawingDoc drawing;

    bool Chosen(FindKind kind) const { return findIn[KindIndex(kind)]; }

    // Matches the text, its old red marks taken out first; the counts of the
    // kind grow by the occurrences (replaced ones only where bMayReplace).
    // False, the text unmarked, for none.
    bool Match(FindKind kind, QString& sText, bool& bHadMarks, bool bWholeText, bool bMayReplace = true)
    {
        bHadMarks = clsTovrin::TextUnmarkFound(sText);
        FindKindNumbers& found = counts[0];
        FindKindNumbers& replaced = counts[1];
        const int k = KindIndex(kind);
        return CommonMCAD::TextMarkFound(sText, bReplace && bMayReplace, sFind, sReplace, found[k], replaced[k],
                                         compare, bWholeText, bSelect);
    }

    // One text of an object: matched and, when that changes it, written
    // back through write(text), which says whether the write took; a write
    // that did not take takes back what it counted as replaced.
    template <class Write>
    void Text(FindKind kind, QString sText, const Write& write, bool bWholeText)
    {
        int& nReplaced = counts[1][KindIndex(kind)];
        const int nBefore = nReplaced;
        bool bHadMarks = false;
        if (!Match(kind, sText, bHadMarks, bWholeText))
            return;
        if ((bHadMarks != bSelect || bReplace) && !write(sText))
            nReplaced = nBefore;
    }
    template <class Write>
    void Text(FindKind kind, const QString& sText, const Write& write)
    {
        Text(kind, sText, write, bWhole);
    }

    // The point numbers the text refers to, added to those found.
    void Collect(const QString& sText)
    {
        CommonMCAD::IntArrayMergeUnique(points, CommonMCAD::ItemNumbersFromText(sText, delims));
    }
};

// The progress of one kind step in the run's panel: the panel's text at
// the start, the step's label and a running number; the text it found
// comes back at the end.
class FindProgress {
public:
    FindProgress(ReadableStatusSink* panel, QString sLabel)
        : m_panel(panel), m_sLabel(std::move(sLabel)), m_sPrefix(panel ? panel->Text() : QString())
    {
    }
    ~FindProgress()
    {
        if (m_panel)
            m_panel->SetText(m_sPrefix);
    }
    FindProgress(const FindProgress&) = delete;
    FindProgress& operator=(const FindProgress&) = delete;

    void Show(int n)
    {
        if (m_panel)
            m_panel->SetText(m_sPrefix + m_sLabel + QString::number(n));
    }
    const QString& Prefix() const { return m_sPrefix; }

private:
    ReadableStatusSink* m_panel;
    QString m_sLabel;
    QString m_sPrefix;
};
