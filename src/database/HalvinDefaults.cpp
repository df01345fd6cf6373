#include <QSqlRecord>

#include "app/Commun.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "database/HalvinSchema.h"
#include "database/clsHalvin.h"

namespace {

// The SETTS columns that hold defaults: the attribute tested for being
// empty and the one that receives the default. The multi-line texts are
// tested on one line and set with their breaks.
struct DefaultColumn {
    const char* code;
    const char* tested;
    const char* target;
};

const DefaultColumn kDefaultColumns[] = {
    {"PROJ", "aProj", "aProj"}, {"PERV", "aPerv", "aPerv"},      {"OBOZ", "aOboz", "aOboz"},
    {"ADDB", "aAddb", "aAddb"}, {"JOB7", "aJob7", "aJob7"},      {"JOB8", "aJob8", "aJob8"},
    {"JOB9", "aJob9", "aJob9"}, {"DESI", "aDesi", "aDesi"},      {"CHEC", "aChec", "aChec"},
    {"TCON", "aTcon", "aTcon"}, {"ADDF", "aAddf", "aAddf"},      {"NCON", "aNcon", "aNcon"},
    {"APPR", "aAppr", "aAppr"}, {"FAM7", "aFam7", "aFam7"},      {"FAM8", "aFam8", "aFam8"},
    {"FAM9", "aFam9", "aFam9"}, {"NAIM", "aNaimForDB", "aNaim"}, {"MATE", "aMateForDB", "aMate"},
    {"LITE", "aLite", "aLite"}, {"FIRM", "aFirmForDB", "aFirm"}, {"ATOP", "aAtop", "aAtop"},
    {"ALIT", "aAlit", "aAlit"}, {"ADOC", "aAdoc", "aAdoc"},      {"ICUS", "aIcus", "aIcus"},
};

// Column names compare exactly: a column spelt otherwise is not a default.
const DefaultColumn* DefaultColumnOf(const QString& sName)
{
    for (const DefaultColumn& d : kDefaultColumns)
        if (sName == QLatin1String(d.code))
            return &d;
    return nullptr;
}

// Three empty litera cells count as no litera.
bool IsEmptyLitera(const QString& s)
{
    QString t = s;
    return t.isEmpty() || t.remove(u' ').trimmed() == QStringLiteral(",,");
}

} // namespace

void clsHalvin::AttribsGetByDefault(clsAttDoc& oAD, const QString& sCmpu, QString* sError)
{
    DefaultsInto(oAD, sCmpu, false, sError);
}

void clsHalvin::AttribsGetStoredDefaults(clsAttDoc& oAD, const QString& sCmpu)
{
    DefaultsInto(oAD, sCmpu, true, nullptr);
}

void clsHalvin::DefaultsInto(clsAttDoc& oAD, const QString& sCmpu, bool bAsStored, QString* sError)
{
    if (sError)
        sError->clear();
    if (sCmpu.isEmpty())
        return;
    bool bFailed = false;
    // With sError the caller tells the failure itself.
    const Report report = sError ? nullptr : &clsHalvin::ReportCommon;
    OnConnection(
        QStringLiteral("AttribsGetByDefault: "),
        [&] {
            // A designation with its document code after a blank (an assembly
            // drawing "... СБ") is the only kind that takes the technical control.
            const bool bObozWithCode = oAD.aOboz().contains(u' ');

            // A row there is read without a write, so that a database the
            // user may only read still gives it.
            int nRows = RecordIsExist(QStringLiteral("SETTS"), QStringLiteral("CMPU"), sCmpu);
            bool ok = nRows >= 0;
            if (nRows == 0) {
                // Counting and creating the row are one step, so the row is made once.
                ok = TransBegin();
                if (ok) {
                    nRows = RecordIsExist(QStringLiteral("SETTS"), QStringLiteral("CMPU"), sCmpu);
                    int nAffected = 0;
                    if (nRows == 0)
                        ok = ChangeRows(QStringLiteral("INSERT INTO SETTS (CMPU) VALUES (?);"), {sCmpu}, nAffected);
                    ok = TransEnd(ok) && ok;
                }
                if (!ok && FailedOnReadOnly()) {
                    if (!bUnstoredDefaultsTold)
                        Commun::MsgPlain(QStringLiteral("Умолчания компьютера «%1» не сохранены в базе данных: %2.\r\n"
                                                        "Документ прочитан без них.")
                                             .arg(sCmpu, sErrDescription),
                                         vbOKOnly);
                    bUnstoredDefaultsTold = true;
                    ok = true;
                    nRows = 0;
                }
            }
            if (ok && nRows == 1) {
                QSqlQuery rs = Recordset();
                ok = Execute(rs, QStringLiteral("SELECT * FROM SETTS WHERE CMPU = ?;"), {sCmpu});
                if (ok && rs.next()) {
                    const QSqlRecord rec = rs.record();
                    for (int i = 0; i < rec.count(); ++i) {
                        const DefaultColumn* d = DefaultColumnOf(rec.fieldName(i));
                        if (!d)
                            continue;
                        const QString sTested = AttDocMembers::Get(oAD, QLatin1String(d->tested)).toString();
                        bool bApply = qstrcmp(d->code, "LITE") == 0 ? IsEmptyLitera(sTested) : sTested.isEmpty();
                        if (qstrcmp(d->code, "TCON") == 0)
                            bApply = bApply && bObozWithCode;
                        if (bApply || bAsStored)
                            AttDocMembers::Let(oAD, QLatin1String(d->target), FieldValue(rs, i));
                    }
                }
            }
            bFailed = !ok;
            return ok;
        },
        report);
    if (sError && bFailed)
        *sError = sErrDescription;
}

int clsHalvin::AttribSetByDefault(const QString& sFld, const QString& sVal, const QString& sCmpu)
{
    int result = -1;
    const QString sql = QStringLiteral("UPDATE SETTS SET ") + sFld + QStringLiteral("=? WHERE CMPU=?;");
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        int nAffected = 0;
        // The column comes from the fixed list only; the statement is run
        // with nothing else spliced in.
        if (DefaultColumnOf(sFld))
            ok = ChangeRows(sql, {sVal, sCmpu}, nAffected);
        else
            sErrDescription = HalvinSchema::NoColumn(sFld);
        if (ok)
            result = nAffected;
    }
    if (!ok)
        ReportCommon(QStringLiteral("AttribSetByDefault: ") + sErrDescription + QStringLiteral("\r\nsSQL = ") + sql);
    return result;
}
