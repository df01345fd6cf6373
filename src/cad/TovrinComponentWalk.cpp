/*
 * Walks an assembly's components and fills the shared array arrOccu with a record for each one
 * that belongs in the BOM. Each level takes two passes: the first sorts out the children and
 * counts the records, the second goes into assemblies whose children are promoted, fills the slots
 * and hands each to SP_OccurrencesQuery3. The place in the walk (last slot, position number,
 * level) is passed by reference, so nested levels continue the same counting. After a cancel the
 * slots not yet filled are removed again.
 */
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"

#include <algorithm>
#include <optional>

using namespace cad;

namespace {

// A child of a level as the first pass over the level sees it.
struct WalkChild {
    SwComponent comp;
    QString sCompName;
    QString sOccuName;
    QString ffn;
    QString sRefDes;
    bool bVirt = false;
    bool bWire = false;
    bool bDissolve = false; // its configuration promotes its children
    bool bRecord = false;   // takes a record of this level
    // The child's own BOM display setting, handed down as the parent's when its children are
    // walked.
    int nOption = 0;
};

// The path ends in ".sldasm", the Latin letters in either case.
bool IsAssemblyFile(const QString& ffn)
{
    const QStringView extension = u".sldasm";
    // Taking the last seven characters requires that there are as many.
    if (ffn.size() < extension.size())
        return false;
    const QStringView end = QStringView(ffn).last(extension.size());
    for (qsizetype k = 0; k < extension.size(); ++k) {
        const char16_t c = end.at(k).unicode();
        const char16_t lower = extension.at(k).unicode();
        // A capital lies 32 below its small letter, so "A" (65) passes for "a" (97). The dot is
        // kept out of this, or the character 14 would pass for it (46).
        if (c != lower && (lower == u'.' || c != lower - (u'a' - u'A')))
            return false;
    }
    return true;
}

// Removes the slots first..last of a level that were never filled: the
// records made after them move up.
void GiveBackSlots(qsizetype first, qsizetype last, qsizetype& oc)
{
    // Nothing is left to remove when the last slot was filled. With slots 5 to 7 unfilled and oc
    // at 9, three go, the records 8 and 9 become 5 and 6, and oc becomes 6.
    if (last < first)
        return;
    arrOccu.remove(first, last - first + 1);
    oc -= last - first + 1;
}

} // namespace

// Applies only with one of the two client settings on. The name needs text, a blank, the two
// letters (Cyrillic or similar Latin ones), a blank and more text: "X СБ Y.SLDASM" matches, "X
// СБ.SLDASM" does not. The walk leaves such an assembly out together with its children.
bool clsTovrin::IsClientSbAssembly(const QString& sPath)
{
    if (!bClientDalvo && !bClientSorvek)
        return false;
    return Text::Like(Commun::FileNameOfPath(sPath), QStringLiteral("*? [сСcCsS][бБbB] ?*.[sS][lL][dD][aA][sS][mM]"));
}

// Builds the shown name from the source sFrom selects. For the component "X-2", "0" gives "X:2"
// and "1" gives the part number followed by ":2"; "2" prefers sObozNaim and falls back to the part
// number. The part number comes as a function so that it is worked out only when needed.
QString clsTovrin::OccuNameText(const QString& sCompName, const QString& sFrom, const QString& sObozNaim,
                                const std::function<QString()>& bomPartNumber)
{
    QString sOccuName = sCompName.trimmed();
    // The last dash separates the instance number; a dash at the very start does not count.
    const qsizetype p = sOccuName.lastIndexOf(u'-');
    if (sFrom == u"0") {
        // The name up to its last "-", then ":" and the instance number.
        if (p >= 1)
            sOccuName[p] = u':';
    } else {
        const QString sQualifier = p >= 1 ? u':' + sOccuName.mid(p + 1) : QString();
        if (sFrom == u"1") {
            sOccuName = bomPartNumber();
        } else if (sFrom == u"2") {
            sOccuName = sObozNaim.trimmed();
            if (sOccuName.isEmpty())
                sOccuName = bomPartNumber();
        }
        sOccuName += sQualifier;
    }
    Commun::OneSpace(sOccuName);
    // A text's replacing sets up a search even where it finds nothing, and
    // most names hold nothing to replace.
    if (sOccuName.contains(u"Пас ОСТ 1"))
        sOccuName.replace(QStringLiteral("Пас ОСТ 1"), QStringLiteral("Пас-ОСТ 1"));
    if (sOccuName.contains(u'_')) {
        // The pair has to go first: "a__b" becomes "a/b", while replacing single ones first would
        // give "a//b".
        sOccuName.replace(QStringLiteral("__"), QStringLiteral("/"));
        sOccuName.replace(u'_', u'/');
    }
    sOccuName.replace(u'!', u'/');
    return sOccuName;
}

// Expects oc at the last slot in use and adds this level's records after it. A component without
// children changes nothing in the walk's place.
void clsTovrin::SP_OccurrencesQuery2(const SwComponent& oParentComp, const clsFunc& oFunc, OccuWalkPlace& walk,
                                     const QString& sProjIsp, const QString& sCode, const QString& sVar,
                                     const QString& sLite, Table2D& arrSyzeAndFile, bool bFindPartDraw,
                                     KeyedStatusSink* sbOccu, int nParentBOMStructure)
{
    qsizetype& iOccuPosition = walk.iOccuPosition;
    qsizetype& oc = walk.oc;
    int& lLevel = walk.lLevel;
    QList<SwComponent> children;
    Step([&] { children = Need(oParentComp)->GetChildren(); });
    if (children.isEmpty())
        return;
    ++lLevel;

    // First pass: which children are left out, which are dissolved and
    // which take a record, so that the level makes only the slots it fills.
    QList<WalkChild> level;
    level.reserve(children.size());
    for (const SwComponent& comp : children) {
        WalkChild c;
        c.comp = comp;
        SwModelDoc model;
        try {
            // A child whose state, path or model cannot be read is left out by itself; its
            // siblings are still walked.
            const int state = comp->GetSuppression();
            if (state != cadhost::StateResolved && state != cadhost::kResolve)
                continue;
            if (comp->ExcludeFromBom())
                continue;
            c.ffn = comp->GetPathName();
            model = comp->GetModelDoc();
        } catch (const std::exception&) {
            continue;
        }
        if (!model) {
            m_walkReport.NoModel(c.ffn, sbOccu);
            continue;
        }
        if (IsClientSbAssembly(c.ffn))
            continue;
        QString sRefConfig;
        Step([&] { c.sCompName = comp->GetName(); });
        Step([&] { sRefConfig = comp->ReferencedConfiguration(); });
        Step([&] { c.sRefDes = comp->ComponentReference(); });
        Step([&] { c.bVirt = comp->IsVirtual(); });
        const auto bomPartNumber = [&] {
            QString s;
            Step([&] { s = BOMPartNumber(model, sRefConfig, true); });
            return s;
        };
        // For a virtual component this name serves the cable test below; the record's name is read
        // anew in the second pass.
        if (c.bVirt) {
            c.sOccuName = bomPartNumber();
        } else {
            QString sObozNaim;
            if (cfgOccuNameSpecFrom == u"2") {
                Step([&] {
                    const cadhost::CustomPropertyManager* props = Need(model->GetCustomPropertyManager(sRefConfig));
                    QString sRaw, sOboz, sNaim;
                    props->Get(QStringLiteral("Обозначение"), sRaw, sOboz);
                    props->Get(QStringLiteral("Наименование"), sRaw, sNaim);
                    // With both properties empty this is a single blank, which OccuNameText trims
                    // away before falling back to the part number.
                    sObozNaim = sOboz.trimmed() + u' ' + sNaim.trimmed();
                });
            }
            c.sOccuName = OccuNameText(c.sCompName, cfgOccuNameSpecFrom, sObozNaim, bomPartNumber);
        }
        // Cables and the like are recognised by name at the top level or under a parent that
        // promotes its children. Such an assembly keeps a record of its own even when its children
        // are promoted.
        if (lLevel == 0 || nParentBOMStructure == cadhost::BomChildrenPromoted)
            c.bWire = IsAssemblyFile(c.ffn)
                      && Text::LikeAny(c.sOccuName, {u"Провод*", u"Кабел*", u"Жгут*", u"Шнур*", u"—Провод*", u"—Кабел*",
                                                     u"—Жгут*", u"—Шнур*"});
        Step([&] {
            c.nOption = Need(Need(model->GetConfigurationManager())->GetConfigurationByName(sRefConfig))
                            ->GetChildComponentDisplayInBom();
        });
        if (c.nOption == cadhost::BomChildrenPromoted) {
            // A part set to promote its children has none to put in its place, so it is dropped.
            if (!IsAssemblyFile(c.ffn))
                continue;
            c.bDissolve = true;
            c.bRecord = c.bWire;
        } else {
            c.bRecord = !c.ffn.isEmpty() || c.bVirt;
        }
        level.append(c);
    }

    const qsizetype nSlots = std::count_if(level.cbegin(), level.cend(), [](const WalkChild& c) { return c.bRecord; });
    // With oc at 4 and three records to make, this level gets slots 5 to 7.
    const qsizetype first = oc + 1;
    const qsizetype last = oc + nSlots;
    while (arrOccu.size() <= last)
        arrOccu.append(std::make_shared<clsOccu>());
    // Moved on before the second pass, so that nested levels put their records after this level's
    // slots and not into them.
    oc = last;
    // The next slot to fill. It advances only after a record is done, so i to last is what a
    // cancel has to give back.
    qsizetype i = first;

    for (const WalkChild& c : level) {
        // Lives until the end of this child's turn, so a cable assembly opened here stays held
        // while its own record is filled.
        std::optional<OpenedForItself> opened;
        // When Enter refuses, the children are not walked, and Leave is not called either: the two
        // must stay paired. A cable still gets its record below.
        if (c.bDissolve && m_walkReport.Enter(c.ffn, sbOccu)) {
            SwComponent root;
            Step([&] {
                const DocumentFound sub = GetDocByFullName(c.ffn, 2, true);
                if (sub.oDoc)
                    opened.emplace(*m_swApp, sub.oDoc, sub.bWasOpen);
                root = GetRootComponent(sub.oDoc);
            });
            if (root)
                SP_OccurrencesQuery2(root, oFunc, walk, sProjIsp, sCode, sVar, sLite, arrSyzeAndFile, bFindPartDraw,
                                     sbOccu, c.nOption);
            m_walkReport.Leave();
            if (bCancel) {
                GiveBackSlots(i, last, oc);
                return;
            }
            if (!c.bWire) {
                opened.reset();
                if (Commun::DoEventsCancel()) {
                    GiveBackSlots(i, last, oc);
                    return;
                }
                continue;
            }
        }
        if (!c.bRecord)
            continue;

        clsOccu& occu = *arrOccu[i];
        occu.ThisVirtComp = c.bVirt;
        if (!c.bDissolve) {
            occu.CompName = c.sCompName;
            occu.RefDes = c.sRefDes;
        }
        QString fnOccu;
        QString sOccuName = c.sOccuName;
        if (c.bVirt) {
            fnOccu = CommonMCAD::kVirtualCompMarker;
            occu.Pieces.clear();
            occu.set_Quantity(QString());
            Step([&] {
                const VirtualComponentData data = GetVirtualComponentData(c.comp);
                sOccuName = data.sNameInBOM;
                occu.RefDes = data.sCompRef;
                QString sQtyUnit = data.sCompQtyUnit;
                sQtyUnit.replace(u'.', u',');
                occu.ThisZagot = false;
                occu.set_FinishedPaths(QStringList{QString()});
                QString sUnit, sPrefix, sSuffix;
                // A bare number is a count of pieces, while a text with more in it is kept whole
                // as a quantity: "2.5" gives the pieces "2,5", "2.5 м" the quantity "2,5 м". Both
                // fields were cleared above, so just one of them is set.
                if (sQtyUnit == oFunc.ExtractRealNumber(sQtyUnit, sUnit, sPrefix, sSuffix))
                    occu.Pieces = sQtyUnit;
                else
                    occu.set_Quantity(sQtyUnit);
            });
        }
        // Numbers follow the order of filling, not of slots. If a dissolved assembly with two
        // parts precedes part P, P has slot 1 but number 3, and the two parts have slots 2 and 3
        // but numbers 1 and 2.
        ++iOccuPosition;
        occu.set_OccuNumberOld(static_cast<qint32>(iOccuPosition));
        SP_OccurrencesQuery3(c.ffn, fnOccu, sOccuName, i, oc, sProjIsp, sCode, sVar, sLite, arrSyzeAndFile,
                             bFindPartDraw, sbOccu);
        if (bCancel) {
            // The current record is already filled and stays, so removal starts at the next slot.
            GiveBackSlots(i + 1, last, oc);
            return;
        }
        ++i;
    }
    --lLevel;
}
