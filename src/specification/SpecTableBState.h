#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

#include "specification/SpecItemGroups.h"
#include "specification/SpecTable.h"

class clsOccu;

// What the builder of table B keeps while it walks the occurrences, and the
// rules every section's record writer shares: the section headings, item
// numbering and the reference designators waiting to be placed. One state
// is made per build and handed to the writers.
namespace Spec {

// One occurrence as the walk hands it to a record writer.
struct SpecBRecord {
    qsizetype i = 0;     // the occurrence in arrOccu
    QString sVarNumb;    // its execution number
    QString sPieces;     // quantity; "0" for a part of a bought article
    bool bZagot = false; // a blank other parts are made from
    bool bDetachable = false;
    bool bSubstitute = false;
    bool bWiring = false; // installed at wiring
    qint32 nSeeItemIndex = 0;
    QString sRefDes;
    bool bKeep = false; // takes the previous item (PoziAsPrev "1")
    bool bDetachableZagot = false;
    bool bSubstituteZagot = false;
    qsizetype nColKoli = -1;   // quantity column; -1 when arrVar lacks the execution
    QString sNaimNext;         // the next occurrence's name and execution,
    QString sVarNumbNext;      // empty for the last one
    QString sSeeItem;          // "См. поз. " and an item, for wiring parts
    bool bFirstOfSect = false; // the section's heading was written for it
};

// The record written last, as the merge and numbering rules compare it.
// Sections "2" and "3" keep their note in sPrim, the others their remark.
struct SpecBPrevious {
    QString sOboz; // designation or code
    QString sNaim;
    QString sPrim;
    QString sZagot; // the blank text of section "5"
};

class SpecBState {
public:
    SpecBState(SpecTable& table, qsizetype nLastOccu);

    SpecTable& t;
    const qsizetype n;             // the last occurrence
    qsizetype nRow = nSpBScanFrom; // the last row in use
    qsizetype nRowFirst = 0;       // the first row of the record written last
    qint64 nItem = 0;              // item counter
    QString sPozi;                 // item of the record numbered last
    bool bHeadDoku = false;
    std::array<bool, 7> bHeadSect{}; // headings of sections "1" to "6" by number
    SpecBPrevious prev;
    ItemGroup g;              // also the previous name words and document
    QString sRefDes;          // designators still to be placed
    QString sWiringOboz;      // document of the current wiring block
    bool bSubstitute = false; // a substitute was met
    QString sMarkedBase;      // base designation marked last
    QString sAlternatives;    // finished parts of the current blank row
    QString sFormatRow;       // format of the current detail row
    qsizetype nRowMass = 0;   // its mass line when it has no drawing
    QString sSpecOboz;        // designation of the specification
    QString sProj;            // its project, for the own/borrowed marks

    // The heading of the record's section ("2" to "6") unless the current
    // block has it: the waiting designators are placed, the counter
    // stepped back (and the section's reserve added after an earlier
    // section), the heading written, and the cursor put so that the
    // record's own advance lands two rows below it.
    void SectionHead(QChar cSect, SpecBRecord& rec);
    // A wiring block of another document: its heading three rows down, the
    // counter past the wiring reserve, every heading and the previous
    // record (but its blank text) cleared.
    void WiringHead(const QString& sOboz);

    // Moves the cursor past the empty rows between records; the new row is
    // the record's first row.
    void NextRecordRow(qint32 nEmptyRows);
    // Issues the record's item and completes the "См. поз. " remark of the
    // record a wiring part points to.
    void Number(const QString& sNaim, qint32 nStep, const SpecBRecord& rec);
    // The item cell of the record's first row.
    void SetItemCell(const clsOccu& occu);

    // Places the waiting designators under the record written last.
    void PlaceRefDes();
    // A record starting new rows: the waiting ones are placed, its own wait.
    void StartRefDes(const SpecBRecord& rec);
    // A record merged into the row above adds its own.
    void AddRefDes(const SpecBRecord& rec);
};

// The remark of a wiring part that points to another record: its
// "См. поз. " line, then the note; sPrim unchanged for other records.
QString SeeItemRemark(const SpecBRecord& rec, const QString& sPrim, const QString& sNote);
// A record a wiring part points to opens its remark with "См. поз. ", which
// that part's numbering completes.
void PointedToRemark(const SpecBRecord& rec, QString& sPrim);

// Section values of the settings.
qint32 ItemsStepOf(QChar cSect);
qint32 EmptyRowsRecOf(QChar cSect);

// The sum of two merged quantities as whole numbers: a side that is no
// number is skipped; with neither a number, sCell stays as it is.
QString SumOfPieces(const QString& sCell, const QString& sPieces);

} // namespace Spec
