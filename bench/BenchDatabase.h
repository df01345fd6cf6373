#pragma once
// The databases the benchmarks make: the schema built by the tests'
// database fixture, and a register grown by other products' rows.
#include <QLatin1Char>
#include <QString>

#include "DbFixture.h"

struct SchemaOf : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::RunSql;
};

// nRows register rows of other products, as one run of INSERT statements:
// numbers 001 to 999 of each code from 100000 up, so that they sort before
// the benchmarks' own codes.
inline QString OtherProductsRows(int nRows)
{
    QString sql;
    for (int i = 0; i < nRows; ++i)
        sql += QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П0', 'ЖЗИК', '%1', '%2', "
                              "'Кронштейн %3');")
                   .arg(100000 + i / 999)
                   .arg(i % 999 + 1, 3, 10, QLatin1Char('0'))
                   .arg(i);
    return sql;
}
