#include <QScopeGuard>

#include <utility>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "attributes/clsAttDoc.h"
#include "database/SqlFunctions.h"
#include "database/clsHalvin.h"

namespace {

// One DOCUS column and the record member it is written from and read into.
struct DocuColumn {
    const char* name;
    QString (*get)(const clsAttDoc&);
    void (*let)(clsAttDoc&, const QString&);
};

// The name, the material and the organisation go as their three lines
// joined by CR LF (empty last lines left off), however the lines were set:
// as one text or one by one by name. Reading the row back through the let
// gives the same lines. A one-line name goes without the CR LF in front that
// the name's own getter adds, which would bring it back on line 2.
QString LinesStored(const QString& sLine1, const QString& sLine2, const QString& sLine3)
{
    QStringList lines{sLine1, sLine2, sLine3};
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// The name as its lines hold it, without the empty first line the window
// puts in front of a name of one line: look-ups by name find it.
QString NameStored(const QString& sLine1, const QString& sLine2, const QString& sLine3)
{
    return sLine1.isEmpty() ? LinesStored(sLine2, sLine3, QString()) : LinesStored(sLine1, sLine2, sLine3);
}

// A table of columns laid out by hand: one line a group of the record.
// clang-format off
#define DOCU_COLUMN(col, member) \
    DocuColumn{#col, [](const clsAttDoc& o) { return o.member(); }, \
               [](clsAttDoc& o, const QString& s) { o.set_##member(s); }}
#define DOCU_LINES_BY(col, member, stored) \
    DocuColumn{#col, [](const clsAttDoc& o) { return stored(o.member##1(), o.member##2(), o.member##3()); }, \
               [](clsAttDoc& o, const QString& s) { o.set_##member(s); }}
#define DOCU_LINES(col, member) DOCU_LINES_BY(col, member, LinesStored)
#define DOCU_TITLE_PAGE(i) \
    DOCU_COLUMN(TIT_STAMP##i, Stamp##i), DOCU_COLUMN(TIT_POST##i, Post##i), \
    DOCU_COLUMN(TIT_POSTF##i, Postf##i), DOCU_COLUMN(TIT_POSTD##i, Postd##i)

// Insert and update write the same columns (the update leaves an empty
// designation alone); CMPU and NOW follow them.
const DocuColumn kDocuColumns[] = {
    DOCU_COLUMN(FILE, aFile), DOCU_COLUMN(SHEE, aShee), DOCU_COLUMN(PROJ, aProj),
    DOCU_COLUMN(PERV, aPerv), DOCU_COLUMN(OBOZ, aOboz),
    DOCU_LINES_BY(NAIM, aNaim, NameStored), DOCU_COLUMN(TDOC, aTdoc), DOCU_LINES(MATE, aMate),
    DOCU_COLUMN(DESI, aDesi), DOCU_COLUMN(CHEC, aChec), DOCU_COLUMN(TCON, aTcon),
    DOCU_COLUMN(ADDB, aAddb), DOCU_COLUMN(ADDF, aAddf), DOCU_COLUMN(NCON, aNcon),
    DOCU_COLUMN(APPR, aAppr), DOCU_COLUMN(DESD, aDesd), DOCU_COLUMN(CHED, aChed),
    DOCU_COLUMN(TCOD, aTcod), DOCU_COLUMN(ADDD, aAddd), DOCU_COLUMN(NCOD, aNcod),
    DOCU_COLUMN(APPD, aAppd),
    DOCU_COLUMN(IZME, aIzme), DOCU_COLUMN(IZMK, aIzmk), DOCU_COLUMN(IZML, aIzml),
    DOCU_COLUMN(NDOC, aNdoc), DOCU_COLUMN(IZMD, aIzmd),
    DOCU_COLUMN(LITE, aLite), DOCU_COLUMN(MASS, aMass), DOCU_COLUMN(SCAL, aScal),
    DOCU_COLUMN(PAGE, aPage), DOCU_COLUMN(PAGS, aPags), DOCU_LINES(FIRM, aFirm),
    DOCU_COLUMN(FORM, aForm),
    DOCU_COLUMN(SPRA, aSpra), DOCU_COLUMN(ATOP, aAtop), DOCU_COLUMN(ALIT, aAlit),
    DOCU_COLUMN(ADOC, aAdoc), DOCU_COLUMN(ICUS, aIcus),
    DOCU_COLUMN(INPO, aInpo), DOCU_COLUMN(INVZ, aInvz), DOCU_COLUMN(INDU, aIndu),
    DOCU_COLUMN(INPD, aInpd), DOCU_COLUMN(INDD, aIndd),
    DOCU_COLUMN(OBOZ_LU, ObozLU),
    DOCU_COLUMN(TIT_YES, TitYes), DOCU_COLUMN(TIT_DEPA, TitDepa), DOCU_COLUMN(TIT_OKP, TitCode),
    DOCU_COLUMN(TIT_MARK, TitMark), DOCU_COLUMN(TIT_YEAR, TitYear),
    DOCU_TITLE_PAGE(0), DOCU_TITLE_PAGE(1), DOCU_TITLE_PAGE(2),
    DOCU_TITLE_PAGE(3), DOCU_TITLE_PAGE(4), DOCU_TITLE_PAGE(5),
    // Read back too: a record filled from its row and stored again must not
    // wipe the additional signers.
    DOCU_COLUMN(JOB7, aJob7), DOCU_COLUMN(JOB8, aJob8), DOCU_COLUMN(JOB9, aJob9),
    DOCU_COLUMN(FAM7, aFam7), DOCU_COLUMN(FAM8, aFam8), DOCU_COLUMN(FAM9, aFam9),
    DOCU_COLUMN(DAT7, aDat7), DOCU_COLUMN(DAT8, aDat8), DOCU_COLUMN(DAT9, aDat9),
    DOCU_COLUMN(FILEAI, aFileNameCAD),
};
// clang-format on

#undef DOCU_TITLE_PAGE
#undef DOCU_LINES
#undef DOCU_LINES_BY
#undef DOCU_COLUMN

const QString kDocus = QStringLiteral("DOCUS");

// A change number read as a whole number; anything else counts as 0.
double ChangeNumber(const QString& s)
{
    double v = 0;
    return Numbers::TextToNumber(s, &v) ? Numbers::RoundHalfEven(v) : 0;
}

} // namespace

bool clsHalvin::AttribsToDB(clsAttDoc& attDoc, const QString& sCmpu, const QString& sUser)
{
    bool result = false;
    bool bFailed = false;
    // One action of the user: each cause its writes meet is told once, all
    // in one box that first says what was not stored.
    const ToldOnce told;
    QStringList failures;
    QStringList* const pOuter = std::exchange(pGathered, &failures);
    const auto tell = qScopeGuard([&] {
        pGathered = pOuter;
        if (failures.isEmpty())
            return;
        const QString sDocument = attDoc.aOboz().isEmpty() ? QString() : QStringLiteral(" «%1»").arg(attDoc.aOboz());
        const QString sText = (result ? QStringLiteral("Данные документа%1 сохранены в базе данных не полностью.")
                                      : QStringLiteral("Данные документа%1 не сохранены в базе данных."))
                                  .arg(sDocument)
                              + QStringLiteral("\r\n\r\n") + failures.join(QStringLiteral("\r\n\r\n"));
        if (pGathered)
            pGathered->append(sText);
        else
            Commun::MsgWarn(sText, vbOKOnly);
    });
    {
        const Connection conn(*this);
        if (!conn)
            return result;

        // The value lists the title-block window offers, kept even when no row
        // can be stored.
        AttrToDB(QStringLiteral("PROJS"), QStringLiteral("PROJ"), attDoc.aProj());
        const QList<QPair<const char*, QString>> jobs = {
            {"JOB4", attDoc.aAddb()}, {"JOB7", attDoc.aJob7()}, {"JOB8", attDoc.aJob8()}, {"JOB9", attDoc.aJob9()}};
        for (const auto& [fld, value] : jobs)
            AttrToDB(QStringLiteral("JOBS"), QLatin1String(fld), value);
        const QList<QPair<const char*, QString>> famis = {
            {"FAM1", attDoc.aDesi()}, {"FAM2", attDoc.aChec()}, {"FAM3", attDoc.aTcon()},
            {"FAM4", attDoc.aAddf()}, {"FAM5", attDoc.aNcon()}, {"FAM6", attDoc.aAppr()},
            {"FAM7", attDoc.aFam7()}, {"FAM8", attDoc.aFam8()}, {"FAM9", attDoc.aFam9()}};
        for (const auto& [fld, value] : famis)
            AttrToDB(QStringLiteral("FAMIS"), QLatin1String(fld), value);

        TextInToDB(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("CAD"), attDoc.aNaimForDB(),
                   attDoc.NaimCrLf(), QString(), QString());
        // Reading the material on one line drops the CAD material of a blank.
        const QString sMate = attDoc.aMateForDB();
        TextInToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("CAD"), sMate, attDoc.MateCrLf(),
                   sComputerName, sUserName);
        // The CAD name and density the record does not bring stay as the list
        // holds them for the material.
        QString sMateAI = attDoc.aMateMCAD();
        QString sDens = attDoc.aDensMCAD();
        if (sMateAI.isEmpty() || sDens.isEmpty()) {
            QString sStoredDens;
            const QString sStoredAI = MateMCADByObozMate(sMate, sStoredDens);
            if (sMateAI.isEmpty())
                sMateAI = sStoredAI;
            if (sDens.isEmpty())
                sDens = sStoredDens;
        }
        TextInToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("MATEAI"), sMate, sMateAI,
                   sComputerName, sUserName);
        TextInToDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("DENSAI"), sMate, sDens,
                   sComputerName, sUserName);
        TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"), attDoc.aFirmForDB(),
                   attDoc.FirmCrLf(), QString(), QString());

        // Finding the row, clearing its duplicates and writing it are one step:
        // a failed write leaves the rows as they were.
        if (TransBegin()) {
            int rid = 0;
            switch (DocumIsExist(attDoc, rid)) {
            case -1: ReportCommon(QStringLiteral("Документ в базу данных не добавлен")); break;
            case 0: result = DocuAttribsInsert(attDoc, sCmpu, sUser) == 1; break;
            case 1: result = DocuAttribsUpdate(attDoc, rid, sCmpu, sUser) == 1; break;
            default: ReportCommon(QStringLiteral("В базе данных более одной записи документа"));
            }
            const bool bEnded = TransEnd(result);
            if (result && !bEnded) {
                result = false;
                bFailed = true;
            }
        } else {
            bFailed = true;
        }
    }
    if (bFailed)
        ReportPlain(QStringLiteral("AttribsToDB: ") + sErrDescription);
    return result;
}

bool clsHalvin::DocuWhere(const clsAttDoc& attDoc, QString& sWhere, QVariantList& values)
{
    const QString sOboz = attDoc.aOboz();
    const QString sProj = attDoc.aProj();
    const QString sFileCAD = attDoc.aFileNameCAD();
    if (!sOboz.isEmpty()) {
        sWhere = QStringLiteral(" WHERE OBOZ = ?");
        values = {sOboz};
        return true;
    }
    if (!sProj.isEmpty() && !sFileCAD.isEmpty()) {
        sWhere = QStringLiteral(" WHERE PROJ = ? AND FILEAI = ?");
        values = {sProj, sFileCAD};
        return true;
    }
    return false;
}

int clsHalvin::DocumIsExist(clsAttDoc& attDoc, int& rid)
{
    int result = -1;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        QString sWhere;
        QVariantList values;
        if (!DocuWhere(attDoc, sWhere, values))
            return result;

        // The look-up and the removal of extra rows are one step.
        ok = TransBegin();
        if (ok) {
            QList<int> ids;
            {
                QSqlQuery rs = Recordset();
                ok = Execute(
                    rs, QStringLiteral("SELECT DOCU_ID FROM DOCUS") + sWhere + QStringLiteral(" ORDER BY DOCU_ID;"),
                    values);
                while (NextRow(rs, ok))
                    ids.append(rs.value(0).toInt());
            }
            if (ok) {
                result = int(ids.size());
                // Of several rows the oldest stays: its other columns (the
                // signers 7 to 9, the technical requirements, the registering
                // user) are kept and only the extra rows go.
                if (ids.size() > 1) {
                    int nAffected = 0;
                    values.append(ids.first());
                    ok = ChangeRows(QStringLiteral("DELETE FROM DOCUS") + sWhere + QStringLiteral(" AND DOCU_ID <> ?;"),
                                    values, nAffected);
                }
            }
            ok = TransEnd(ok) && ok;
            if (ok && !ids.isEmpty()) {
                rid = ids.first();
                result = 1;
            }
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("DocumIsExist: ") + sErrDescription);
    return result;
}

int clsHalvin::DocuAttribsInsert(clsAttDoc& oAD, const QString& sCmpu, const QString& sUser)
{
    Q_UNUSED(sUser)
    int result = -1;
    OnConnection(QStringLiteral("DocuAttribsInsert: "), [&] {
        QStringList columns;
        QVariantList values;
        for (const DocuColumn& c : kDocuColumns) {
            columns << QString::fromLatin1(c.name);
            values << c.get(oAD);
        }
        columns << QStringLiteral("CMPU") << QStringLiteral("NOW");
        values << sCmpu << TimeStamp();
        const QString sql = QStringLiteral("INSERT INTO DOCUS (") + columns.join(u',') + QStringLiteral(") VALUES (")
                            + QStringList(columns.size(), QStringLiteral("?")).join(u',') + QStringLiteral(");");
        int nAffected = 0;
        const bool ok = ChangeRows(sql, values, nAffected);
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

int clsHalvin::DocuAttribsUpdate(clsAttDoc& oAD, int rid, const QString& sCmpu, const QString& sUser)
{
    Q_UNUSED(sUser)
    int result = 0;
    OnConnection(QStringLiteral("DocuAttribsUpdate: "), [&] {
        QStringList assignments;
        QVariantList values;
        for (const DocuColumn& c : kDocuColumns) {
            const QString value = c.get(oAD);
            // Found by project and CAD file, the row keeps its designation.
            if (value.isEmpty() && qstrcmp(c.name, "OBOZ") == 0)
                continue;
            assignments << QString::fromLatin1(c.name) + QStringLiteral("=?");
            values << value;
        }
        assignments << QStringLiteral("CMPU=?") << QStringLiteral("NOW=?");
        values << sCmpu << TimeStamp() << rid;
        int nAffected = 0;
        const bool ok = ChangeRows(QStringLiteral("UPDATE DOCUS SET ") + assignments.join(u',')
                                       + QStringLiteral(" WHERE DOCU_ID=?;"),
                                   values, nAffected);
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

int clsHalvin::AttribsFromDOCUS(clsAttDoc& attDoc, const QString& sQueryType)
{
    int result = -1;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        const QString sOboz = attDoc.aOboz();
        const QString sProj = attDoc.aProj();
        const QString sFileCAD = attDoc.aFileNameCAD();

        QString sql;
        QVariantList values;
        if (sQueryType == QStringLiteral("Excel")) {
            // The designation's rows of the record's change or of none.
            sql = QStringLiteral("SELECT * FROM DOCUS WHERE (OBOZ = ?) AND (IZME = ? OR IZME IS NULL OR IZME = '');");
            values = {sOboz, attDoc.aIzme()};
        } else if (sQueryType.compare(QStringLiteral("FileAI"), Qt::CaseInsensitive) == 0) {
            const int n = sOboz.isEmpty()
                              ? RecordsCount(kDocus, QStringLiteral("PROJ"), sProj, QStringLiteral("FILEAI"), sFileCAD)
                              : RecordsCount(kDocus, QStringLiteral("PROJ"), sProj, QStringLiteral("FILEAI"), sFileCAD,
                                             QStringLiteral("OBOZ"), sOboz);
            if (n != 1)
                return 0;
            if (sOboz.isEmpty()) {
                sql = QStringLiteral("SELECT * FROM DOCUS WHERE (PROJ = ?) AND (FILEAI = ?);");
                values = {sProj, sFileCAD};
            } else {
                sql = QStringLiteral("SELECT * FROM DOCUS WHERE (OBOZ = ?);");
                values = {sOboz};
            }
            result = 1;
        } else {
            return result;
        }

        QSqlQuery rs = Recordset();
        ok = Execute(rs, sql, values);
        if (ok && rs.next()) {
            attDoc.Clear();
            for (const DocuColumn& c : kDocuColumns)
                c.let(attDoc, FieldValue(rs, QString::fromLatin1(c.name)));
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("AttribsFromDOCUS: ") + sErrDescription);
    return result;
}

Table2D clsHalvin::PrimaryUsed()
{
    QList<QStringList> rows; // designation, primary use, change
    bool ok = true;
    {
        const Connection conn(*this);
        if (!conn)
            return Table2D();
        QSqlQuery rs = Recordset();
        ok = Execute(rs, QStringLiteral("SELECT OBOZ, PERV, IZME FROM DOCUS WHERE OBOZ IS NOT NULL AND LEN(OBOZ) > 0 "
                                        "AND PERV IS NOT NULL AND LEN(PERV) > 0 ORDER BY OBOZ;"));
        while (NextRow(rs, ok))
            rows.append({FieldValue(rs, 0), FieldValue(rs, 1), FieldValue(rs, 2)});
    }
    if (!ok) {
        ReportPlain(QStringLiteral("PrimaryUsed: ") + sErrDescription);
        return Table2D();
    }

    // Each row answers with the row of the highest change among the rows of
    // its designation from it on, the later row on equal changes: walking a
    // run of one designation backwards keeps that row at hand.
    Table2D result(PrimaryUsedFieldCount, rows.size() + 1);
    qsizetype best = -1;
    for (qsizetype r = rows.size() - 1; r >= 0; --r) {
        const bool runEnds = r + 1 == rows.size() || SqlFunctions::CompareNoCase(rows[r][0], rows[r + 1][0]) != 0;
        if (runEnds || ChangeNumber(rows[r][2]) > ChangeNumber(rows[best][2]))
            best = r;
        result(PrimaryUsedOboz, r) = rows[best][0];
        result(PrimaryUsedPerv, r) = rows[best][1];
    }
    return result;
}

void clsHalvin::MassScalFromDB(clsAttDoc& attDoc, QString& sMass, QString& sScal)
{
    OnConnection(QStringLiteral("MassScalFromDB: "), [&] {
        int rid = 0;
        bool ok = true;
        if (DocumIsExist(attDoc, rid) == 1) {
            QSqlQuery rs = Recordset();
            ok = Execute(rs, QStringLiteral("SELECT MASS, SCAL FROM DOCUS WHERE DOCU_ID = ?;"), {rid});
            if (ok && rs.next()) {
                sMass = FieldValue(rs, 0);
                sScal = FieldValue(rs, 1);
            }
        }
        return ok;
    });
}
