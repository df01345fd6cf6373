/*
 * Checks which picture key a dotted group code gets. The first test goes through the known codes,
 * several of which share a key; the second takes codes without an entry of their own, where the
 * last part is dropped until a known code is left. If none is left, the key is empty. The lookup
 * depends on its argument alone here, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <utility>

#include "QtPrinters.h"
#include "app/tt/GroupIcons.h"

using namespace TTPoints;

TEST(GroupIconsTest, EveryCodeOfTheTable)
{
    // Each picture key with the codes that give it.
    const QList<std::pair<QString, QStringList>> codesOfKey{
        {"tt", {"0"}},
        {"mat", {"01"}},
        {"mat_half", {"01.1"}},
        {"mat_term", {"01.2"}},
        {"mat_prop", {"01.3"}},
        {"mat_prop_elec", {"01.3.1"}},
        {"mat_prop_magn", {"01.3.2"}},
        {"mat_prop_hard", {"01.3.4"}},
        {"mat_subs", {"01.4"}},
        {"dim", {"02"}},
        {"dim_dim", {"02.1"}},
        {"dim_dim_aster", {"02.1.1"}},
        {"dim_dim_unrec", {"02.1.2"}},
        {"dim_dim_other", {"02.1.3"}},
        {"dim_tol", {"02.2"}},
        {"dim_tol_dim", {"02.2.1"}},
        {"dim_tol_form", {"02.2.2"}},
        {"dim_tol_rela", {"02.2.3"}},
        {"dim_tol_mass", {"02.2.4"}},
        {"dim_tol_other", {"02.2.5"}},
        {"sur", {"03"}},
        {"sur_fin", {"03.1"}},
        {"sur_sur", {"03.2"}},
        {"sur_other", {"03.3"}},
        {"adj", {"04", "04.1", "04.2"}},
        {"gap", {"05", "05.1", "05.4"}},
        {"gap_rela", {"05.2", "05.3"}},
        {"qua", {"06"}},
        {"qua_text", {"06.1"}},
        {"qua_text_text", {"06.1.1"}},
        {"qua_text_img", {"06.1.2"}},
        {"qua_text_sym", {"06.1.3"}},
        {"qua_elmo", {"06.2"}},
        {"qua_elmo_wire", {"06.2.1"}},
        {"qua_elmo_pcb", {"06.2.2"}},
        {"qua_sub", {"06.3"}},
        {"qua_conn", {"06.4"}},
        {"qua_conn_perm", {"06.4.1"}},
        {"qua_conn_perm_solder", {"06.4.1.1"}},
        {"qua_conn_perm_weld", {"06.4.1.2"}},
        {"qua_conn_perm_glue", {"06.4.1.3"}},
        {"qua_conn_perm_sew", {"06.4.1.4"}},
        {"qua_conn_perm_cramp", {"06.4.1.5"}},
        {"qua_conn_incut", {"06.4.2"}},
        {"qua_conn_stop", {"06.4.3"}},
        {"qua_conn_other", {"06.4.4"}},
        {"qua_airt", {"06.5"}},
        {"qua_tech", {"06.6"}},
        {"qua_opto", {"06.8"}},
        {"pro", {"07"}},
        {"mar", {"08"}},
        {"mar_mark", {"08.1"}},
        {"mar_stamp", {"08.2"}},
        {"mar_mark_stamp", {"08.3"}},
        {"sto", {"09"}},
        {"sto_cons", {"09.1"}},
        {"sto_pack", {"09.2"}},
        {"sto_carr", {"09.3"}},
        {"sto_stor", {"09.4"}},
        {"exp", {"10"}},
        {"exp_moun", {"10.1"}},
        {"exp_exp", {"10.2"}},
        {"exp_repa", {"10.3"}},
        {"ref", {"11"}},
    };
    // The pairs run from key to codes because one key may serve several: 05, 05.1 and 05.4 all
    // give "gap", while 05.2 and 05.3 give "gap_rela". A new code for an existing picture belongs
    // in that picture's list.
    for (const auto& [key, codes] : codesOfKey) {
        for (const QString& code : codes) {
            // The trace names the code in a failure message; the key alone would not tell which of
            // its codes failed.
            SCOPED_TRACE(code.toStdString());
            EXPECT_EQ(IconByGroup(code), key);
        }
    }
    for (int section = 1; section <= 17; ++section) {
        // Width 2 with a zero as filler gives two-digit parts, so 1 becomes "03.2.01" and 17
        // becomes "03.2.17". Without the filler the codes below 10 would be padded with blanks.
        const QString code = QStringLiteral("03.2.%1").arg(section, 2, 10, QChar(u'0'));
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(IconByGroup(code), "sur_sur");
    }
}

TEST(GroupIconsTest, CodesOutsideTheTableWalkUp)
{
    const struct {
        QString code;
        QString key;
    } cases[] = {
        {"03.2.18", "sur_sur"},
        {"06.7", "qua"},
        {"06.4.1.9", "qua_conn_perm"},
        {"01.3.3", "mat_prop"},
        {"12", ""},
        {"12.1", ""},
        {".5", ""},
        {"", ""},
        {"0.5", "tt"},
        {"Mat", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(IconByGroup(c.code), c.key);
    }
}
