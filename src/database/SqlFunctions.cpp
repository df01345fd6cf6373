/*
 * Gives SQLite the text comparison, pattern matching and value tests that the program's statements
 * rely on. Register ties the callbacks to one connection, so each newly opened connection needs
 * the call. The callbacks for NOCASE, LIKE, ISDATE and ISNUMERIC convert their arguments and hand
 * over to the public functions, so C++ callers get the same answers as the SQL.
 */
#include "database/SqlFunctions.h"

#include <QDateTime>
#include <QStringList>
#include <sqlite3.h>

#include "app/Numbers.h"
#include "app/VbText.h"

namespace SqlFunctions {

namespace {

QString TextOf(sqlite3_value* v)
{
    // The text must be asked for before its size, as this call makes the UTF-16 form that is then
    // measured. Bytes halved give the character units; a NULL value yields no pointer and so an
    // empty text.
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString(reinterpret_cast<const QChar*>(p), bytes / 2) : QString();
}

int CollateNoCase(void*, int n1, const void* p1, int n2, const void* p2)
{
    // SQLite passes lengths in bytes and promises no closing zero, so both lengths have to go
    // along.
    return CompareNoCase(QString::fromUtf8(static_cast<const char*>(p1), n1),
                         QString::fromUtf8(static_cast<const char*>(p2), n2));
}

void LikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // "x LIKE p" calls like(p, x).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        // As in standard SQL, NULL on either side gives NULL, so such a row passes neither LIKE
        // nor NOT LIKE in a WHERE.
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, SqlLike(TextOf(argv[1]), TextOf(argv[0])) ? 1 : 0);
}

void LenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A number is measured by its text, 125 giving 3. The count is in UTF-16 units, so a character
    // outside the basic plane counts as two.
    sqlite3_result_int(ctx, sqlite3_value_bytes16(argv[0]) / 2);
}

void IsDateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && IsDateText(TextOf(argv[0])));
}

void IsNumericFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_int(ctx, 1); return;
    case SQLITE_TEXT: sqlite3_result_int(ctx, IsNumericText(TextOf(argv[0]))); return;
    // NULL and blobs land here and give 0, not NULL.
    default: sqlite3_result_int(ctx, 0);
    }
}

} // namespace

int CompareNoCase(const QString& a, const QString& b)
{
    // Indexes on NOCASE columns are sorted by this order, so a change to it would make existing
    // ones wrong until they are rebuilt.
    return QString::compare(a, b, Qt::CaseInsensitive);
}

QString LikeToVbPattern(const QString& sqlPattern)
{
    QString out;
    out.reserve(sqlPattern.size() + 8);
    for (qsizetype i = 0; i < sqlPattern.size(); ++i) {
        const QChar c = sqlPattern[i];
        if (c == u'[') {
            // A class passes as it stands; an unclosed bracket is a literal.
            const qsizetype close = sqlPattern.indexOf(u']', i + 1);
            if (close < 0) {
                out += QStringLiteral("[[]");
                continue;
            }
            out += sqlPattern.mid(i, close - i + 1);
            // Jumping to the closing bracket keeps "%" and "_" inside a class from being
            // translated.
            i = close;
        } else if (c == u'%') {
            out += u'*';
        } else if (c == u'_') {
            out += u'?';
        } else if (c == u'*' || c == u'?') {
            // These two are plain characters in SQL but wildcards in the target pattern, so each
            // is wrapped in a class: "5*%" becomes "5[*]*". "#" passes unchanged and keeps its
            // meaning of one digit.
            out += u'[' + QString(c) + u']';
        } else {
            out += c;
        }
    }
    return out;
}

bool SqlLike(const QString& text, const QString& sqlPattern)
{
    return Text::LikeNoCase(text, LikeToVbPattern(sqlPattern));
}

bool IsDateText(const QString& s)
{
    static const QStringList kDateForms = {
        QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d"), QStringLiteral("dd.MM.yyyy"),
        QStringLiteral("d.M.yyyy"),   QStringLiteral("dd.MM.yy"), QStringLiteral("d.M.yy"),
        QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
    };
    // Each date form is tried with each of these endings, the first leaving the date without a
    // time. "1.3.24 10:15" fits "d.M.yy" with " HH:mm"; "31.02.2024" fits none, as the day does
    // not exist.
    static const QStringList kTimeForms = {
        QString(),
        QStringLiteral(" HH:mm:ss"),
        QStringLiteral(" H:mm:ss"),
        QStringLiteral(" HH:mm"),
        QStringLiteral(" H:mm"),
        QStringLiteral("THH:mm:ss"),
    };
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    for (const QString& d : kDateForms)
        for (const QString& h : kTimeForms)
            if (QDateTime::fromString(t, d + h).isValid())
                return true;
    return false;
}

bool IsNumericText(const QString& s)
{
    return Numbers::TextToNumber(s, nullptr);
}

bool Register(sqlite3* db)
{
    if (!db)
        return false;
    // SQLITE_DETERMINISTIC promises the same result for the same arguments; a function that
    // depends on the clock or on settings must not be registered with it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // This replaces the built-in NOCASE, which folds ASCII letters only. After the first refusal
    // the remaining registrations are skipped.
    bool ok = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, CollateNoCase) == SQLITE_OK;
    // The LIKE operator calls the function of this name with two arguments, so this changes the
    // operator itself; LIKE with ESCAPE calls a three-argument form and does not come here.
    ok = ok && sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "LEN", 1, flags, nullptr, LenFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "ISDATE", 1, flags, nullptr, IsDateFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok
         && sqlite3_create_function(db, "ISNUMERIC", 1, flags, nullptr, IsNumericFunction, nullptr, nullptr)
                == SQLITE_OK;
    return ok;
}

} // namespace SqlFunctions
