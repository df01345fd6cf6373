#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "app/Table2D.h"
#include "specification/OccuArray.h"

class clsFunc;

// What choosing a component record offers, without the window: the record
// editor's texts, the sections a record may move to, the name suggestions
// of a standard product, the run of same-named records and the section
// pictures of the apply and move buttons.
namespace OccuChoice {

// The six section buttons and their menu items, in the window's order.
enum SectionButton : int { Sbor, Deta, Stan, Prch, Mate, Othe, SectionButtonCount };

// The section word of each button ("sbor" ... "othe").
QString SectionWord(SectionButton b);

// What a record is, as the section offer reads it.
struct OfferInput {
    QString sKey;  // the record's icon key
    QString sNaim; // the name the editor shows
    bool bStandard = false;
    bool bObozRecognition = false;
    bool bZagot = false;
    bool bSubstitute = false;
};

struct SectionState {
    bool bValue = false;
    bool bEnabled = false;
    // The menu item's caption: lower case after its first two characters,
    // the record's own section wholly in capitals.
    QString sCaption;
};

// Per button: selected exactly when the key holds its word; enabled when it
// is selected or the record may move there (a blank only to other items, or
// standard items when it is one; a substitute never to other items or
// materials).
std::array<SectionState, SectionButtonCount> SectionOffer(const OfferInput& in);

// The parts of a record line the editor shows.
struct EditorParts {
    // For assembly units and details the designation before the first blank
    // of the name; for other records the tail in braces (with the braces).
    QString sOboz;
    QString sNaim;
    QString sPrim;
};
EditorParts EditorPartsOf(const QString& sKey, const QString& sLine);

// The name box's text: an assembly unit's or detail's designation on its
// own line before the name, other records' braced tail on a line after it;
// the name laid out by breakName. Lines end in CR LF.
QString NaimBoxText(const QString& sKey, const EditorParts& parts,
                    const std::function<QString(const QString&)>& breakName);

// The texts of arrStan (field 2) a standard product is offered: those that
// hold the name's standard reference ("GOST" read as "ГОСТ") and, when the
// file name holds one Latin "M" followed by a number, also "M" and that
// number.
QStringList StandardSuggestions(const QString& sNaim, const QString& sFilename, const Table2D& arrStan,
                                const QStringList& arrStd, const clsFunc& func);

// How many records of the run of record i (records of execution sVar
// next to each other whose Spec::NaimFromLine name is sNaimForSpec) enter
// the specification; naimForSpecCount receives the run's length.
qsizetype CountInToSpec(const OccuArray& arr, qsizetype i, const QString& sVar, const QString& sNaimForSpec,
                        qsizetype& naimForSpecCount);

// The pictures' keys for cmdApply(0..2), cmdMove(0) and cmdMove(1) from a
// section word or an icon key ("ln" and "vc" dropped).
std::array<QString, 5> ControlsColorKeys(const QString& sSect);

} // namespace OccuChoice
