/*
 * Fills one record of the occurrence list from its file: project, names, designation, material,
 * mass and density. SP_OccurrencesQuery3 first writes what it can tell from its arguments, then
 * asks EarlierOccuOfFile whether another record already stands for the same file and variant, and
 * opens the document only if none does. Two lookup tables, projects by folder and records by file,
 * spare repeated work over a long list. Both belong to one list of records and are emptied when
 * its top record changes.
 */
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "cad/MassTexts.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"
#include "specification/ProjectOfFile.h"
#include "specification/SpecSections.h"

#include <optional>

using namespace cad;

// False means that the caller has nothing more to do with this record: the user cancelled, the
// data came from an earlier record, or an exception was reported. True is also returned when no
// document was found, with the names filled in but no material or mass.
bool clsTovrin::SP_OccurrencesQuery3(const QString& ffnOccu, QString fnOccu, QString sOccuName, qsizetype i,
                                     qsizetype oc, const QString& sProjIsp, const QString& sCode, const QString& sVar,
                                     const QString& sLite, Table2D& arrSyzeAndFile, bool bFindPartDraw,
                                     KeyedStatusSink* sbStatus)
{
    try {
        clsOccu& occu = *Need(arrOccu.value(i));
        if (ffnOccu.isEmpty()) {
            occu.ProjName = sProjIsp;
        } else {
            // Also writes DirProjects, which the substitute path below is joined to, so this call
            // has to come first.
            occu.ProjName = ProjectOfFile(ffnOccu, occu.DirProjects);
            if (!CommonMCAD::IsVirtualCompName(fnOccu))
                fnOccu = Commun::FileNameOfPath(ffnOccu);
            if (!occu.SubstitutePath.isEmpty())
                occu.SubstitutePath = Commun::PathJoin(occu.DirProjects, occu.SubstitutePath);
        }
        occu.OccuID = static_cast<qint32>(i);
        occu.VarCode = sCode;
        occu.VarNumb = sVar;
        occu.VarLite = sLite;
        // Comes after fnOccu has been settled from the path, so the fallback is the final file
        // name.
        if (sOccuName.isEmpty())
            sOccuName = fnOccu;
        occu.LineOld = occu.ForWiring() ? QStringLiteral("ЭМ ") + sOccuName : sOccuName;

        if (sbStatus) {
            Commun::StrConcat10(sBuffer, QString::number(i), QStringLiteral(" / "), QString::number(oc));
            sbStatus->SetPanelText(QStringLiteral("rec"), Text::RTrim(sBuffer));
            Commun::StrConcat10(sBuffer, sCode, QStringLiteral("  >  "), Text::Trim(sOccuName), QStringLiteral("..."));
            sbStatus->SetPanelText(QStringLiteral("state"), Text::RTrim(sBuffer));
        }
        if (Commun::DoEventsCancel())
            return false;

        QString sNone;
        Commun::QuotesNormalize(sNone, sOccuName);
        // LineOld above keeps the name as it was before QuotesNormalize; LineNew takes it
        // afterwards.
        occu.LineNew = sOccuName;
        occu.Filename = fnOccu;
        // FullFileName and VarNumb must be in the record before the look-up, because the index
        // will point to record i and later calls compare these two fields.
        occu.FullFileName = ffnOccu;
        const qsizetype j = EarlierOccuOfFile(ffnOccu, sVar, i, oc);
        if (j > 0) {
            CommonMCAD::OccuCopy(arrOccu, i, j);
            return false;
        }

        if (bFindPartDraw) {
            QString sIsp;
            if (Spec::SectByOboz(CommonMCAD::ObozIspFromModelName(fnOccu, sIsp)) == u"3")
                SP_ReadDrawingSize(i, arrSyzeAndFile, fnOccu, ffnOccu, sbStatus);
        }
        const DocumentFound found = GetDocByFullName(ffnOccu, 2, true);
        const SwModelDoc& doc = found.oDoc;
        QString sPnum = found.sOboz;
        const QString& sDesc = found.sNaim;
        // Optional because there may be no document to guard. It is told whether the document was
        // open before, as found by GetDocByFullName.
        std::optional<OpenedForItself> opened;
        if (doc)
            opened.emplace(*m_swApp, doc, found.bWasOpen);
        if (doc && occu.Pieces.isEmpty())
            occu.Pieces = QStringLiteral("1");
        occu.ObozOld = sPnum;
        occu.DescOld = sDesc;
        occu.SnumOld.clear();
        Commun::QuotesNormalize(sPnum, sNone);
        occu.ObozNew = sPnum;
        occu.DescNew = sDesc;
        occu.SnumNew.clear();
        if (!doc)
            return true;

        const PartMaterial material = GetPartMaterial(doc);
        occu.Material = material.sName;
        double dMass = 0, dVolume = 0;
        Step([&] {
            const QList<double> props = doc->GetMassProperties();
            // Index 5 is read, so at least six values are needed. A shorter list leaves both
            // figures at zero, and neither mass nor density is written.
            if (props.size() > 5) {
                dMass = props.at(5);
                dVolume = props.at(3) * 1000000;
            }
        });
        // A mass already in the record is kept; density is written whenever there is a volume.
        if (occu.Mass.isEmpty() && dMass > 0)
            occu.Mass = CommonMCAD::MassText(dMass, false, false);
        // For 7.85 kg and 0.001 cubic metres, dVolume is 1000 cubic centimetres and the density
        // 7850 / 1000 = 7.85 grams per cubic centimetre.
        if (dVolume > 0)
            occu.Density = CommonMCAD::NumberByPattern(dMass * 1000 / dVolume, QStringLiteral("0.00"));
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SP_OccurrencesQuery3"), Commun::ErrorReason(e));
        return false;
    }
}

void clsTovrin::OccuIndexesFollowArray()
{
    // The top record is held weakly, so it is not kept alive here. Once it is gone, lock() gives
    // null, and a new record at the same address is not mistaken for it.
    if (m_occuOfFileTop.lock() != arrOccu.value(0)) {
        m_occuOfFile.clear();
        m_projectOfFolder.clear();
        m_occuOfFileTop = arrOccu.value(0);
    }
}

QString clsTovrin::ProjectOfFile(const QString& ffn, QString& sDirProjects)
{
    OccuIndexesFollowArray();
    // The project depends on the folder alone.
    const QString sFolder = FolderOfPath(ffn);
    auto it = m_projectOfFolder.constFind(sFolder);
    if (it == m_projectOfFolder.cend()) {
        QString sDirProj, sDirProjectsFound, sRelativePath;
        const QString sProj =
            CommonMCAD::SP_ProjectNameFromFullFileName(ffn, sDirProj, sDirProjectsFound, sRelativePath);
        it = m_projectOfFolder.insert(sFolder, {sProj, sDirProjectsFound});
    }
    sDirProjects = it->second;
    return it->first;
}

qsizetype clsTovrin::EarlierOccuOfFile(const QString& ffn, const QString& sVar, qsizetype i, qsizetype oc)
{
    OccuIndexesFollowArray();
    const auto holds = [&](qsizetype j) {
        const clsOccu* r = arrOccu.value(j).get();
        return r && r->FullFileName == ffn && r->VarNumb == sVar;
    };
    // One look-up finds the earlier record and indexes record i.
    const qsizetype nKnown = m_occuOfFile.size();
    qsizetype& indexed = m_occuOfFile[{ffn, sVar}];
    // operator[] adds a missing key with index 0, so an unchanged size shows that the key was
    // there before.
    const bool bMet = m_occuOfFile.size() == nKnown;
    qsizetype earlier = 0;
    if (bMet) {
        if (indexed >= 1 && indexed <= oc && indexed != i && holds(indexed)) {
            earlier = indexed;
        } else {
            // The records were moved since: the search goes through them all.
            for (qsizetype j = 1; j <= oc; ++j)
                if (j != i && holds(j)) {
                    earlier = j;
                    break;
                }
        }
    }
    // The index keeps the lowest record that still matches. If a file is met at record 3, then at
    // 7, the second call returns 3 and the index stays; a later call for record 2 also returns 3
    // but moves the index to 2.
    if (!bMet || indexed == 0 || indexed > i || !holds(indexed))
        indexed = i;
    return earlier;
}
