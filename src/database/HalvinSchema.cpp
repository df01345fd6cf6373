/*
 * Holds the catalogue that table and column names are looked up in before they go into SQL text. A
 * constant array is parsed once into an ordered list of tables and a hash of columns, and the
 * lookups share that one object. A failed lookup gives an empty string, and NoTable and NoColumn
 * supply the text to report it. The database itself is not consulted here.
 */
#include "database/HalvinSchema.h"

#include <QHash>

namespace HalvinSchema {

namespace {

struct TableDef {
    const char* name;
    // Long lists are written as adjacent literals, which the compiler joins with nothing between
    // them. Each piece but the last must therefore end in a blank: without it, ADDB and ADDF in
    // DOCUS would become one column, ADDBADDF.
    const char* columns; // blank-separated
};

// Mirrors data/schema.sql; a test holds the two together.
const TableDef kTables[] = {
    {"REGISTRY", "REG_ID INDE FIRM CODE NUMB ISPO NAIM DATA DESI CMPU USR NOW"},
    {"DOCUS", "DOCU_ID FILE SHEE FILEAI PROJ PERV SPRA OBOZ NAIM TDOC MATE DESI CHEC TCON ADDB "
              "ADDF NCON APPR DESD CHED TCOD ADDD NCOD APPD JOB7 JOB8 JOB9 FAM7 FAM8 FAM9 DAT7 "
              "DAT8 DAT9 IZME IZMK IZML NDOC IZMD LITE MASS SCAL PAGE PAGS FIRM FORM ATOP ALIT "
              "ADOC ICUS INPO INVZ INDU INPD INDD OBOZ_LU TIT_YES TIT_DEPA TIT_OKP TIT_MARK "
              "TIT_YEAR TIT_STAMP0 TIT_STAMP1 TIT_STAMP2 TIT_STAMP3 TIT_STAMP4 TIT_STAMP5 "
              "TIT_POST0 TIT_POST1 TIT_POST2 TIT_POST3 TIT_POST4 TIT_POST5 TIT_POSTF0 "
              "TIT_POSTF1 TIT_POSTF2 TIT_POSTF3 TIT_POSTF4 TIT_POSTF5 TIT_POSTD0 TIT_POSTD1 "
              "TIT_POSTD2 TIT_POSTD3 TIT_POSTD4 TIT_POSTD5 DOCUS_TT CMPU NOW USR"},
    {"DOCUMS", "DOCUM_ID DOCUM SECT_VP CODE_VP SUPP_VP"},
    {"NAIMS", "NAIM_ID NAIM NAIMS SECT_VP SP CAD CMPU USR NOW"},
    {"PRODUCTS", "PRODUCT PROD_CODE PROD_SAMPLE PROD_SECT PROD_SUPP PROD_TECH"},
    {"MATES", "MATE_ID MATE SP CAD MATEAI DENSAI MATEGR UNIT FREQUENT CMPU USR NOW"},
    {"PRCHS", "PRCH_ID PRCH SP"},
    {"TDOCS", "TDOC_ID TDOC SP CDOC SDOC GDOC NUMB WDOC SPDS"},
    {"MASKS", "MASK SP SP_PRMA SP_PRMB PE VP VP_CD VP_SU"},
    {"USERS", "LOGIN LAST_NAME DEPARTMENT WORKER TOVRIN_ADMIN QUOREL_ADMIN PILVO_ADMIN "
              "RUVEX_ADMIN VESK_ADMIN DVEX_ADMIN KELUM_ADMIN SULTEM_ADMIN CMPU USR NOW"},
    {"SETTS", "CMPU PROJ PERV OBOZ ADDB JOB7 JOB8 JOB9 DESI CHEC TCON ADDF NCON APPR FAM7 FAM8 "
              "FAM9 NAIM MATE LITE FIRM ATOP ALIT ADOC ICUS"},
    {"TTS", "TT_ID TT GRP_NUMB GRP_NAME DESCRIPTION FAVOR ST00 ST01 ST02 ST03 ST04 ST05 ST06 "
            "ST07 ST08 ST09 ST10 ST11 ST12 ST13 ST14 ST15 ST16 ST17 ST18 ST19 ST20 ST21 ST22 "
            "ST23 ST24 ST25 ST26 ST27 ST28 ST29 ST30 ST31 ST32 ST33 ST34 ST35 ST36 ST37 ST38 "
            "ST39"},
    {"TTSTORS", "STOR_NUMB STOR_NAME"},
    {"ECO_ATTR", "ECO_ID CODE NUMB YY NKIT CKIT ZHIO SUFF DSP VYPD ADMINS AUTHORS"},
    {"ECO_CONT", "CONT_ID ECO_ID OBOZ IZME CMPU USR NOW"},
    {"APP_MESS", "APP MESS CMPU USR NOW"},
    {"PROJS", "PROJ_ID PROJ LITE ALIT STATUS"},
    {"JOBS", "JOB4 JOB7 JOB8 JOB9"},
    {"FAMIS", "FAM1 FAM2 FAM3 FAM4 FAM5 FAM6 FAM7 FAM8 FAM9"},
    {"FIRMS", "FIRM_ID FIRM CAD CMPU USR NOW"},
    {"LITS", "LIT STAGE"},
    {"DRAW_WORDS", "FULL ABBR"},
};

struct Catalogue {
    // Kept apart from the hash because a QHash has no stable order.
    QStringList tables;
    QHash<QString, QStringList> columns; // by folded table name

    Catalogue()
    {
        for (const TableDef& t : kTables) {
            const QString name = QString::fromLatin1(t.name);
            tables.append(name);
            columns.insert(name.toCaseFolded(), QString::fromLatin1(t.columns).split(u' ', Qt::SkipEmptyParts));
        }
    }
};

const Catalogue& TheCatalogue()
{
    // Built on the first call and only once, even if threads race for it. It is never changed
    // afterwards, so it can be read without a lock.
    static const Catalogue catalogue;
    return catalogue;
}

QString FindIn(const QStringList& names, const QString& name)
{
    // The stored spelling is returned, not the caller's: "docus" gives DOCUS.
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

} // namespace

QStringList Tables()
{
    return TheCatalogue().tables;
}

QStringList Columns(const QString& table)
{
    // The key must be folded just as the constructor folded it, or the lookup misses. An unknown
    // table yields an empty list.
    return TheCatalogue().columns.value(table.toCaseFolded());
}

QString Table(const QString& name)
{
    return FindIn(TheCatalogue().tables, name);
}

QString Column(const QString& table, const QString& name)
{
    // An unknown table also ends in an empty string, so the result alone does not tell which of
    // the two names was wrong.
    return FindIn(Columns(table), name);
}

QString Quoted(const QString& name)
{
    // Quotes inside the name are not doubled, so pass catalogue names only; none of them contains
    // one.
    return u'"' + name + u'"';
}

QString NoTable(const QString& name)
{
    return QStringLiteral("в базе данных нет таблицы «%1»").arg(name);
}

QString NoColumn(const QString& name)
{
    return QStringLiteral("в базе данных нет столбца «%1»").arg(name);
}

} // namespace HalvinSchema
