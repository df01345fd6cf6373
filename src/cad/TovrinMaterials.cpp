/*
 * Reads the material of a part, lists the materials found in the host's material databases and
 * assigns one to the active part. PartMateList runs PartMateListFromMateDB on each database file,
 * which cuts the text at fixed markers instead of parsing its structure, and adds the file name to
 * the rows. An empty list travels as one blank row, so the name in row 0 tells whether there is
 * anything. PartMaterialUpdate writes to the part first and then to its bodies, and
 * MaterialErrorReport explains refusals.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FileHelpers.h"
#include "app/NumberConvert.h"
#include "app/PathHelpers.h"
#include "app/QuickSort.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocPreferences.h"

using namespace cad;

namespace {

// No material database is larger.
constexpr qint64 kMaxMaterialDatabaseBytes = 64 * 1024 * 1024;

// The text between the first two double quotation marks (to the end when
// there is one only).
QString BetweenQuotes(const QString& s)
{
    return s.section(u'"', 1, 1);
}

// The text after the first sFind (letter case ignored); empty when absent.
QString After(const QString& s, const QString& sFind)
{
    const qsizetype at = s.indexOf(sFind, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : s.mid(at + sFind.size());
}

Table2D EmptyMaterialList()
{
    return Table2D(clsTovrin::MateFieldCount, 1);
}

} // namespace

clsTovrin::PartMaterial clsTovrin::GetPartMaterial(const SwModelDoc& oModelDoc)
{
    PartMaterial material;
    // This refers to the field inside material, so the assignment below fills the result itself.
    // If the document is not a part, the cast gives null and the other fields keep their defaults.
    SwPartDoc& part = material.oPart;
    part = std::dynamic_pointer_cast<cadhost::PartDoc>(oModelDoc ? oModelDoc : ModelBehindActiveDoc());
    if (!part)
        return material;
    QString sConfig;
    Step([&] { sConfig = Need(Need(part->GetConfigurationManager())->GetActiveConfiguration())->Name(); });
    Step([&] { material.sName = Text::Trim(part->GetMaterialPropertyName(sConfig, material.sMateDB)); });
    // The extension is added only to a name that is there, so an empty database name stays empty.
    if (!material.sMateDB.isEmpty())
        material.sMateDB += QStringLiteral(".sldmat");
    // A host value of 7850 is returned as 7.85.
    Step([&] { material.dDensity = part->GetUserPreferenceDoubleValue(cadhost::PrefMaterialDensity) * 0.001; });
    return material;
}

Table2D clsTovrin::PartMateList(Table2D& arrPartDens)
{
    if (!m_swApp)
        return EmptyMaterialList();
    try {
        const QStringList databases = m_swApp->MaterialDatabases();
        if (databases.isEmpty())
            return EmptyMaterialList();
        Table2D result(MateFieldCount, 0);
        for (const QString& ffnMateDB : databases) {
            const Table2D list = PartMateListFromMateDB(ffnMateDB);
            // A blank first name marks a database that could not be read or held no usable
            // material; it is skipped and the others still count.
            if (list(MateName, 0).isEmpty())
                continue;
            const QString fn = Commun::FileNameOfPath(ffnMateDB);
            for (qsizetype i = 0; i < list.RowCount(); ++i)
                result.AppendRow({list(MateName, i), list(MateDensity, i), list(MateClass, i), fn});
        }
        if (result.RowCount() == 0)
            result = EmptyMaterialList();
        // Only arrPartDens is passed to the sort; result is returned as collected. The early
        // returns above leave arrPartDens as the caller passed it.
        arrPartDens = result;
        Sort::SortRowsBy2Cols(arrPartDens, 0, arrPartDens.RowCount() - 1);
        return result;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("PartMateList"), Commun::ErrorReason(e));
        return EmptyMaterialList();
    }
}

Table2D clsTovrin::PartMateListFromMateDB(const QString& ffnMateDB)
{
    bool ok = false;
    const QString sText = Commun::TextFileRead(ffnMateDB, kMaxMaterialDatabaseBytes, &ok);
    if (!ok) {
        ErrorMessage(QStringLiteral("PartMateListFromMateDB"),
                     QStringLiteral("Не удалось прочитать файл") + QStringLiteral("\r\nffnMateDB = ") + ffnMateDB);
        return EmptyMaterialList();
    }
    Table2D result(MateFieldCount, 0);
    const QStringList classifications =
        sText.split(QStringLiteral("classification name="), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    // Piece 0 is the text before the first marker, so both loops start at 1. Splitting by class
    // first ties materials to their class: a piece starting with "Steel" that holds material
    // name="S1" and DENS with value="7850" gives S1, the converted 7850 and Steel.
    for (qsizetype i = 1; i < classifications.size(); ++i) {
        const QString& sPiece = classifications.at(i);
        const QString sClass = Text::Trim(BetweenQuotes(Text::Trim(sPiece)));
        const QStringList materials =
            sPiece.split(QStringLiteral("material name="), Qt::KeepEmptyParts, Qt::CaseInsensitive);
        for (qsizetype j = 1; j < materials.size(); ++j) {
            const QString sPart = Text::Trim(materials.at(j));
            const QString sName = Text::Trim(BetweenQuotes(sPart));
            // A material without a density is passed over; the others stay.
            const QString sValue =
                BetweenQuotes(After(Text::Trim(After(sPart, QStringLiteral("DENS "))), QStringLiteral("value=")));
            const QString sDensity = sValue.isEmpty() ? QString() : Commun::GramsToKgText(sValue);
            // The last column, the file name, is left empty here and filled in by PartMateList.
            if (!sName.isEmpty() && !sDensity.isEmpty())
                result.AppendRow({sName, sDensity, sClass, QString()});
        }
    }
    return result.RowCount() == 0 ? EmptyMaterialList() : result;
}

bool clsTovrin::PartMaterialUpdate(const QString& sPartMate, const QString& sMateDB)
{
    if (sPartMate.isEmpty())
        return false;
    bool result = false;
    try {
        const SwModelDoc model = ModelBehindActiveDoc();
        if (!model)
            return false;
        swPartDoc = std::dynamic_pointer_cast<cadhost::PartDoc>(model);
        const cadhost::Configuration* config =
            Need(Need(swPartDoc)->GetConfigurationManager())->GetActiveConfiguration();
        if (!config)
            return false;
        const QString sConfig = config->Name();
        // The part is set first and the database name read back from it, so the bodies receive the
        // name the host reports, not necessarily sMateDB.
        swPartDoc->SetMaterialPropertyName2(sConfig, sMateDB, sPartMate);
        QString sDatabase;
        swPartDoc->GetMaterialPropertyName(sConfig, sDatabase);
        const QList<cadhost::Body*> bodies = swPartDoc->GetBodies2(cadhost::BodyAll, false);
        // The catch below turns this into a message and a false result, although the material has
        // by then already been set on the part.
        if (bodies.isEmpty())
            throw cadhost::CadError(QStringLiteral("У детали нет тел"));
        for (cadhost::Body* body : bodies) {
            const int nCode = body->SetMaterialPropertyName2(sConfig, sDatabase, sPartMate);
            MaterialErrorReport(nCode);
            result = nCode == cadhost::MaterialDone;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("PartMaterialUpdate"), Commun::ErrorReason(e));
        result = false;
    }
    return result;
}

// Called once per body, so several refusing bodies give several messages. A code not listed still
// shows the message, with the reason left blank.
void clsTovrin::MaterialErrorReport(int nCode)
{
    if (nCode == cadhost::MaterialDone)
        return;
    QString sReason;
    switch (nCode) {
    case cadhost::MaterialReadOnly: sReason = QStringLiteral("ReadOnly"); break;
    case 3: sReason = QStringLiteral("ExternalReference"); break;
    case 4: sReason = QStringLiteral("RolledBackState"); break;
    case cadhost::MaterialUnknownConfiguration: sReason = QStringLiteral("InvalidConfigName"); break;
    case cadhost::MaterialUnknownName: sReason = QStringLiteral("InvalidMaterialNameOrDbName"); break;
    case -1: sReason = QStringLiteral("UnknownError"); break;
    default: break;
    }
    Commun::MsgWarn(QStringLiteral("Не могу присвоить материал по причине: ") + sReason + SWVersion(kTwoLines),
                    vbOKOnly);
}
