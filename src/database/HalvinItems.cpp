/*
 * Keeps in-memory tables of names, documents and products in step with the tables NAIMS, DOCUMS
 * and PRODUCTS. The three extract methods fill the caches through one shared loader, and the
 * getters at the end answer from the product cache without a query. The writers change the
 * database inside a transaction and touch the cache only once that has ended well. The caches are
 * members of clsHalvin, so a getter sees just what the last load or write left there.
 */
#include "app/Commun.h"
#include "database/HalvinSchema.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;

namespace {

// "No value given" in SectCodeSuppTechToDB.
const QString kNoValue = QStringLiteral("•");

// Takes the first row whose product name matches exactly, letter case included. An empty result
// can mean an empty name, an unknown product or an empty cell; callers cannot tell these apart.
QString ProductCell(const Table2D& arrProducts, const QString& sProduct, int nColumn)
{
    if (sProduct.isEmpty())
        return QString();
    for (int r = 0; r < arrProducts.RowCount(); ++r)
        if (arrProducts(clsHalvin::ProductsProduct, r) == sProduct)
            return arrProducts(nColumn, r);
    return QString();
}

} // namespace

// Overwrites the cache from row 0 and reads as many fields as the cache has columns, so the query
// must select them in the cache's column order.
void clsHalvin::LoadCache(const QString& sName, const QString& sql, Table2D& cache, bool bCommonReport)
{
    // Declared outside the block so that the connection and the recordset are gone before a
    // message is shown.
    bool ok;
    {
        const Connection conn(*this);
        if (!conn)
            return;
        QSqlQuery rs = Recordset();
        ok = Execute(rs, sql);
        int n = 0;
        while (NextRow(rs, ok)) {
            // Doubling keeps resizes few: an empty cache grows to 1, 2, 4 and 8 rows, and after 5
            // rows read it is cut from 8 to 5.
            if (n >= cache.RowCount())
                cache.Resize(cache.FieldCount(), qMax(1, 2 * n));
            for (int c = 0; c < cache.FieldCount(); ++c)
                cache(c, n) = FieldValue(rs, c);
            ++n;
        }
        // A load that read nothing leaves the cache as it was.
        if (ok && n > 0)
            cache.Resize(cache.FieldCount(), n);
    }
    if (ok)
        return;
    if (bCommonReport)
        ReportCommon(sName + QStringLiteral(":\r\n") + sErrDescription);
    else
        ReportPlain(sName + QStringLiteral(": ") + sErrDescription);
}

void clsHalvin::ExtractFromNAIMS()
{
    // Rebuilt only when the column count differs; otherwise the old rows stay, and a load without
    // rows keeps them.
    if (arrNaims.FieldCount() != NaimsFieldCount)
        arrNaims = Table2D(NaimsFieldCount, 0);
    LoadCache(QStringLiteral("ExtractFromNAIMS"),
              QStringLiteral("SELECT DISTINCT NAIM, NAIMS, SECT_VP FROM NAIMS "
                             "WHERE LEN(NAIM) > 0 AND LEN(NAIMS) > 0 AND NAIM IS NOT NULL AND NAIMS IS NOT NULL "
                             "ORDER BY NAIM;"),
              arrNaims, false);
}

void clsHalvin::ExtractFromDOCUMS()
{
    if (arrDocums.FieldCount() != DocumsFieldCount)
        arrDocums = Table2D(DocumsFieldCount, 0);
    LoadCache(QStringLiteral("ExtractFromDOCUMS"),
              QStringLiteral("SELECT DISTINCT DOCUM, SECT_VP, CODE_VP, SUPP_VP FROM DOCUMS "
                             "WHERE LEN(DOCUM) > 0 AND DOCUM IS NOT NULL ORDER BY DOCUM;"),
              arrDocums, true);
}

void clsHalvin::ExtractFromPRODUCTS()
{
    if (arrProducts.FieldCount() != ProductsFieldCount)
        arrProducts = Table2D(ProductsFieldCount, 0);
    LoadCache(QStringLiteral("ExtractFromPRODUCTS"),
              QStringLiteral("SELECT DISTINCT PRODUCT, PROD_CODE, PROD_SAMPLE, PROD_SECT, PROD_SUPP, PROD_TECH "
                             "FROM PRODUCTS WHERE LEN(PRODUCT) > 0 AND PRODUCT IS NOT NULL ORDER BY PRODUCT;"),
              arrProducts, true);
}

// Writes just one of the five values per call: the first, in the order of targets, that is not
// kNoValue. An empty string differs from kNoValue and is therefore written, which blanks the
// column. The result is true only when a row was changed or added and the transaction ended well.
bool clsHalvin::SectCodeSuppTechToDB(const QString& sDocum, const QString& sSectVP, const QString& sCodeVP,
                                     const QString& sSuppPur, const QString& sSuppDse, const QString& sTechDse)
{
    bool result = false;
    if (sDocum.isEmpty())
        return result;

    struct Target {
        const QString& sValue;
        bool bDocums; // DOCUMS, else PRODUCTS
        const char* column;
        int nCacheColumn;
    };
    const Target targets[] = {
        {sSectVP, true, "SECT_VP", DocumsSectVP},     {sSuppPur, true, "SUPP_VP", DocumsSuppVP},
        {sCodeVP, false, "PROD_CODE", ProductsCode},  {sSuppDse, false, "PROD_SUPP", ProductsSupp},
        {sTechDse, false, "PROD_TECH", ProductsTech},
    };
    const Target* t = nullptr;
    for (const Target& candidate : targets)
        if (candidate.sValue != kNoValue) {
            t = &candidate;
            break;
        }
    if (!t)
        return result;

    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        const QString sTable = t->bDocums ? QStringLiteral("DOCUMS") : QStringLiteral("PRODUCTS");
        const QString sKey = t->bDocums ? QStringLiteral("DOCUM") : QStringLiteral("PRODUCT");
        const QString sColumn = QString::fromLatin1(t->column);
        bool bInserted = false;
        ok = TransBegin();
        if (ok) {
            int nAffected = 0;
            // The number of changed rows tells whether the key exists: 0 leads to the insert, so
            // no separate look-up is needed.
            ok = ChangeRows(QStringLiteral("UPDATE ") + sTable + QStringLiteral(" SET ") + Quoted(sColumn)
                                + QStringLiteral(" = ? WHERE ") + sKey + QStringLiteral(" = ?;"),
                            {t->sValue, sDocum}, nAffected);
            result = ok && nAffected > 0;
            if (ok && !result) {
                ok = ChangeRows(QStringLiteral("INSERT INTO ") + sTable + QStringLiteral(" (") + sKey
                                    + QStringLiteral(", ") + Quoted(sColumn) + QStringLiteral(") VALUES (?, ?);"),
                                {sDocum, t->sValue}, nAffected);
                bInserted = ok && nAffected > 0;
            }
            ok = TransEnd(ok);
            // The update may already have set result to true, so a failed end of the transaction
            // has to take it back.
            if (!ok)
                result = bInserted = false;
            else if (bInserted)
                result = true;
        }
        Table2D& cache = t->bDocums ? arrDocums : arrProducts;
        // The cache is ordered by key and has no place for a new row, hence the reload; a changed
        // row needs only its one cell replaced.
        if (bInserted && t->bDocums) {
            ExtractFromDOCUMS();
        } else if (bInserted) {
            ExtractFromPRODUCTS();
        } else if (result) {
            // DocumsDocum is the search column for both caches, which relies on the product name
            // standing in the same column of arrProducts.
            const qsizetype r = oFuncDB.FindTwoDimArray(cache, sDocum, DocumsDocum);
            if (r >= 0)
                cache(t->nCacheColumn, r) = t->sValue;
        }
    }
    if (!ok)
        ReportCommon(QStringLiteral("SectCodeSuppTechToDB: \r\r") + sErrDescription);
    else if (!result)
        Commun::MsgWarn(u'"' + t->sValue + QStringLiteral("\" не назначено"), vbOKOnly);
    return result;
}

// Finds a row by the first pair of sets, then updates or inserts. With sOld given, the old text is
// searched, and if no row holds it nothing is written and the result stays -1. Without sOld, a
// text already stored is updated rather than added twice. Otherwise the result is the number of
// affected rows, or -1 after a failure.
int clsHalvin::EntryToDB(const QString& sPrompt, const QString& sTable, const QString& sIdColumn, const KeyValues& sets,
                         const QString& sOld, void (clsHalvin::*reload)(), Report report)
{
    int result = -1;
    OnConnection(
        sPrompt,
        [&] {
            const bool bRename = !sOld.isEmpty();
            QStringList columns;
            QStringList assignments;
            QStringList marks;
            QVariantList values;
            for (const auto& [fld, value] : sets) {
                columns.append(Quoted(fld));
                assignments.append(Quoted(fld) + QStringLiteral(" = ?"));
                marks.append(QStringLiteral("?"));
                values.append(value);
            }
            // The count and the change based on it are one step.
            bool ok = TransBegin();
            if (ok) {
                int key = 0;
                const int n = RecordsCount(sTable, sets.first().first, bRename ? sOld : sets.first().second.toString(),
                                           {}, {}, {}, {}, &key);
                int nAffected = 0;
                if (bRename ? n > 0 : n != 0) {
                    // The placeholder in WHERE follows those in SET, so the key must be the last
                    // value: for two pairs the order is value, value, key.
                    values.append(key);
                    ok = ChangeRows(QStringLiteral("UPDATE ") + Quoted(sTable) + QStringLiteral(" SET ")
                                        + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                                        + Quoted(sIdColumn) + QStringLiteral(" = ?;"),
                                    values, nAffected);
                    if (ok)
                        result = nAffected;
                } else if (!bRename) {
                    ok = ChangeRows(QStringLiteral("INSERT INTO ") + Quoted(sTable) + QStringLiteral(" (")
                                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                        + marks.join(QStringLiteral(", ")) + QStringLiteral(");"),
                                    values, nAffected);
                    if (ok)
                        result = nAffected;
                }
                ok = TransEnd(ok);
            }
            if (!ok)
                result = -1;
            // The reload waits for the end of the transaction, so the cache is filled from what
            // was finally stored.
            if (result == 1)
                (this->*reload)();
            return ok;
        },
        report);
    return result;
}

int clsHalvin::DocumToDB(const QString& sDocum, const QString& sDocumOld)
{
    return EntryToDB(QStringLiteral("DocumToDB: "), QStringLiteral("DOCUMS"), QStringLiteral("DOCUM_ID"),
                     {{QStringLiteral("DOCUM"), sDocum}}, sDocumOld, &clsHalvin::ExtractFromDOCUMS,
                     &clsHalvin::ReportPlain);
}

int clsHalvin::NameToDB(const QString& sNameSingular, const QString& sNamePlural, const QString& sNameSingularOld)
{
    // NAIM must stay the first pair, since EntryToDB searches by it; NAIMS is only written along
    // with it.
    return EntryToDB(QStringLiteral("NameToDB:\r\n"), QStringLiteral("NAIMS"), QStringLiteral("NAIM_ID"),
                     {{QStringLiteral("NAIM"), sNameSingular}, {QStringLiteral("NAIMS"), sNamePlural}},
                     sNameSingularOld, &clsHalvin::ExtractFromNAIMS, &clsHalvin::ReportCommon);
}

QString clsHalvin::GetProductSupp(const QString& sProduct) const
{
    return ProductCell(arrProducts, sProduct, ProductsSupp);
}

QString clsHalvin::GetProductTech(const QString& sProduct) const
{
    return ProductCell(arrProducts, sProduct, ProductsTech);
}
