#pragma once
// The specification of the rebuild benchmarks: 5,000 occurrences of 20
// executions, 200 components in each of sections "2" to "6", with the
// settings and database lists their tables are built with.
#include <QTemporaryDir>

#include <memory>

#include "BenchDatabase.h"
#include "app/Globals.h"
#include "app/clsFunc.h"
#include "specification/OccuArray.h"
#include "specification/OccuSort.h"
#include "specification/SectSorting.h"
#include "specification/SpecLists.h"
#include "specification/SpecTableB.h"

namespace SpecBench {

constexpr int kExecutions = 20;
constexpr qsizetype kOccurrences = 5000;

inline const char* const kNames = R"(
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Болт', 'Болты', 'Стандартные изделия'),
 ('Винт', 'Винты', 'Стандартные изделия'), ('Гайка', 'Гайки', 'Стандартные изделия'),
 ('Резистор', 'Резисторы', 'Прочие изделия'), ('Лента', 'Ленты', 'Материалы');
INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70'), ('ГОСТ 17473-80'), ('ГОСТ 5915-70'),
 ('ОЖО.467.093 ТУ'), ('ГОСТ 503-81');
)";

// The specification line of component c of a section.
inline QString LineOf(char cSect, int c)
{
    switch (cSect) {
    case '2': return QStringLiteral("АБВГ.30%1.001 Узел %2").arg(c, 4, 10, QChar(u'0')).arg(c);
    case '3': return QStringLiteral("АБВГ.71%1.001 Деталь %2 [Покр. %3]").arg(c, 4, 10, QChar(u'0')).arg(c).arg(c % 3);
    case '4': {
        static const char16_t* const kStan[] = {u"Болт М%1-6gx%2 ГОСТ 7798-70", u"Винт М%1х%2 ГОСТ 17473-80",
                                                u"Гайка М%1%2 ГОСТ 5915-70"};
        return QString::fromUtf16(kStan[c % 3]).arg(4 + c % 8).arg(c % 3 == 2 ? QString() : QString::number(10 + c));
    }
    case '5':
        return c % 10 == 0 ? QStringLiteral("Пруток %1 (Заготовка для АБВГ.71%2.001)").arg(c).arg(c, 4, 10, QChar(u'0'))
                           : QStringLiteral("Резистор С2-33Н-0,25-%1 кОм ОЖО.467.093 ТУ").arg(c);
    default: return QStringLiteral("Лента %1 ГОСТ 503-81").arg(c);
    }
}

// 200 components in each of sections "2" to "6": every tenth in all 20
// executions, the others in three or four of them; 5,000 records, filled
// execution by execution, the sections in reverse.
inline OccuArray MakeOccurrences()
{
    OccuArray arr{std::make_shared<clsOccu>()};
    arr[0]->DrawOboz = QStringLiteral("АБВГ.301000.001 СБ");
    constexpr int kComponents = 200;
    for (int e = 0; e < kExecutions; ++e) {
        for (const char cSect : {'6', '5', '4', '3', '2'}) {
            for (int c = 0; c < kComponents && arr.size() <= kOccurrences; ++c) {
                if (c % 10 != 0 && c % 6 != e % 6)
                    continue;
                auto o = std::make_shared<clsOccu>();
                o->set_Sect(QString(QChar(cSect)));
                o->LineNew = LineOf(cSect, c);
                o->VarNumb = QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
                o->Pieces = QString::number(1 + c % 4);
                o->RefDes = cSect == '5' ? QStringLiteral("R%1").arg(e * 1000 + c) : QString();
                if (cSect == '6')
                    o->set_Quantity(QStringLiteral("%1 мм").arg(500 + 10 * c));
                arr.append(o);
            }
        }
    }
    return arr;
}

inline OccuArray DeepCopy(const OccuArray& arr)
{
    OccuArray out;
    out.reserve(arr.size());
    for (const auto& p : arr)
        out.append(std::make_shared<clsOccu>(*p));
    return out;
}

// Table B of arrOccu, the occurrences sorted into their sections first, as
// the specification window builds it.
inline SpecTable BuildTableB()
{
    Table2D doku = SpecLists::EmptyDoku();
    Table2D komt = SpecLists::EmptyKomt();
    QStringList note = SpecLists::EmptyNote();
    Sort::SortBySections(arrOccu);
    Spec::SortingOccuInToSect();
    CommonMCAD::OccuArrayReorder(arrOccu);
    Sort::SortByQualifier(arrOccu);
    SpecTable t;
    Spec::ArraySpBFromOccu(t, doku, komt, note);
    return t;
}

// The database, utility object and settings of the build; false when the
// database could not be made.
struct Environment {
    QTemporaryDir dir;
    clsHalvin halvin;
    clsFunc func;

    bool Init()
    {
        const QString sPath = dir.path() + QStringLiteral("/BAZA.db");
        if (!SchemaOf::BuildDatabase(sPath) || !SchemaOf::RunSql(sPath, QString::fromUtf8(kNames)))
            return false;
        halvin.ThisAppPath(dir.path());
        func.SetHalvin(&halvin);
        oHalvin = &halvin;
        oFunc = &func;
        arrStandards = QStringList{QStringLiteral("GOST"), QStringLiteral("ГОСТ")};
        cfgAutosorting = cfgGroupStan = cfgGroupPrch = cfgGroupMate = true;
        cfgSpecLenInMeters = true;
        cfgFirstItem = 1;
        for (qint32* step : {&cfgItemsStep1, &cfgItemsStep2, &cfgItemsStep3, &cfgItemsStep4, &cfgItemsStep5})
            *step = 1;
        for (qint32* rows : {&cfgEmptyRowsSect0, &cfgEmptyRowsSect2, &cfgEmptyRowsSect3, &cfgEmptyRowsSect4,
                             &cfgEmptyRowsSect5, &cfgEmptyRowsSect6, &cfgEmptyRowsSect7, &cfgEmptyRowsSect8})
            *rows = 1;
        cfgMassForDetaLessDrawing = QStringLiteral("1");
        cfgVariantSpec = QStringLiteral("0");
        arrVar = Table2D(VarFieldCount, kExecutions);
        for (int e = 0; e < kExecutions; ++e) {
            arrVar(VarIsp, e) = QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
            arrVar(VarBase, e) = QStringLiteral("АБВГ.301000.001");
            arrVar(VarLite, e) = QStringLiteral("О1");
        }
        return true;
    }
    ~Environment()
    {
        oHalvin = nullptr;
        oFunc = nullptr;
    }
};

} // namespace SpecBench
