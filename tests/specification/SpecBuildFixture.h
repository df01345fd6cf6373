#pragma once
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DbFixture.h"
#include "SpecTableHelpers.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/clsFunc.h"
#include "specification/OccuArray.h"
#include "specification/OccuSort.h"
#include "specification/SectSorting.h"
#include "specification/SpecLists.h"
#include "specification/SpecTableB.h"

// One occurrence: section, specification line, execution, pieces and the
// fields some cases need.
struct Occ {
    const char* sect;
    const char* line;
    const char* var = "00";
    const char* pieces = "1";
    const char* mass = "";
    const char* qty = "";
    const char* refdes = "";
    bool bought = false;
};

// Default settings from an empty store, one execution "00" of
// АБВГ.301000.001; the database knows the names Винт/Винты, Гайка/Гайки and
// the document ГОСТ 17473-80. Tables B are built from the occurrences
// added, as the specification window orders them.
class SpecBuildFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        oHalvin = &halvin;
        func.SetHalvin(&halvin);
        oFunc = &func;
        sExeName = QStringLiteral("tovrin");
        sAppPath = AppPath();
        Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
        Commun::GetSettingReg();
        SetIsp({"00"});
        arrOccu = {std::make_shared<clsOccu>()};
        arrOccu[0]->DrawOboz = QStringLiteral("АБВГ.301000.001 СБ");
    }
    void TearDown() override
    {
        Settings::SetStoreFile(QString());
        ResetGlobals();
    }

    static void SetIsp(const QStringList& isp, const QString& sBase = QStringLiteral("АБВГ.301000.001"))
    {
        arrVar = Table2D(VarFieldCount, isp.size());
        for (qsizetype e = 0; e < isp.size(); ++e) {
            arrVar(VarIsp, e) = isp[e];
            arrVar(VarBase, e) = sBase;
            arrVar(VarLite, e) = QStringLiteral("О1");
        }
    }

    // Each record is tagged by its line (CompName).
    static void Add(const std::vector<Occ>& occs)
    {
        for (const Occ& o : occs) {
            auto r = std::make_shared<clsOccu>();
            r->set_Sect(QString::fromUtf8(o.sect));
            r->LineNew = QString::fromUtf8(o.line);
            r->CompName = r->LineNew;
            r->VarNumb = QString::fromUtf8(o.var);
            r->Pieces = QString::fromUtf8(o.pieces);
            r->Mass = QString::fromUtf8(o.mass);
            r->set_Quantity(QString::fromUtf8(o.qty));
            r->RefDes = QString::fromUtf8(o.refdes);
            r->PartOfBoughtArticle = o.bought;
            arrOccu.append(r);
        }
    }

    // The first record tagged so.
    static clsOccu& Occu(const char* line) { return *arrOccu[IndexOf(line)]; }
    static qint32 IndexOf(const char* line)
    {
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k] && arrOccu[k]->CompName == QString::fromUtf8(line))
                return qint32(k);
        ADD_FAILURE() << line;
        return 0;
    }

    // The order the specification window gives the records before a build.
    static void SortForBuild()
    {
        Sort::SortBySections(arrOccu);
        Spec::SortingOccuInToSect();
        CommonMCAD::OccuArrayReorder(arrOccu);
        Sort::SortByQualifier(arrOccu);
    }

    SpecTable BuildSorted()
    {
        SpecTable t;
        Spec::ArraySpBFromOccu(t, doku, komt, note);
        return t;
    }

    SpecTable Build()
    {
        SortForBuild();
        return BuildSorted();
    }

    clsFunc func;
    Table2D doku = SpecLists::EmptyDoku();
    Table2D komt = SpecLists::EmptyKomt();
    QStringList note = SpecLists::EmptyNote();
};
