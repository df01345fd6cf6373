/*
 * Turns a dotted group code into a picture key through a constant table, falling back to the
 * nearest listed ancestor. IconByGroup looks the code up and, on a miss, drops its last part and
 * tries again, so a group needs its own entry only where its key differs from its parent's. The
 * table is the only shared state and is not changed after it is built.
 */
#include "app/tt/GroupIcons.h"

#include <QHash>

namespace TTPoints {
namespace {

// The sections of "03.2" ("03.2.01" ...) take their parent's key.
// clang-format off
const QHash<QString, QString> kGroupIconKeys{
    {"0", "tt"},
    {"01", "mat"}, {"01.1", "mat_half"}, {"01.2", "mat_term"}, {"01.3", "mat_prop"},
    {"01.3.1", "mat_prop_elec"}, {"01.3.2", "mat_prop_magn"}, {"01.3.4", "mat_prop_hard"}, {"01.4", "mat_subs"},
    {"02", "dim"}, {"02.1", "dim_dim"}, {"02.1.1", "dim_dim_aster"}, {"02.1.2", "dim_dim_unrec"},
    {"02.1.3", "dim_dim_other"}, {"02.2", "dim_tol"}, {"02.2.1", "dim_tol_dim"}, {"02.2.2", "dim_tol_form"},
    {"02.2.3", "dim_tol_rela"}, {"02.2.4", "dim_tol_mass"}, {"02.2.5", "dim_tol_other"},
    {"03", "sur"}, {"03.1", "sur_fin"}, {"03.2", "sur_sur"}, {"03.3", "sur_other"},
    {"04", "adj"}, {"04.1", "adj"}, {"04.2", "adj"},
    {"05", "gap"}, {"05.1", "gap"}, {"05.4", "gap"}, {"05.2", "gap_rela"}, {"05.3", "gap_rela"},
    {"06", "qua"}, {"06.1", "qua_text"}, {"06.1.1", "qua_text_text"}, {"06.1.2", "qua_text_img"},
    {"06.1.3", "qua_text_sym"}, {"06.2", "qua_elmo"}, {"06.2.1", "qua_elmo_wire"}, {"06.2.2", "qua_elmo_pcb"},
    {"06.3", "qua_sub"}, {"06.4", "qua_conn"}, {"06.4.1", "qua_conn_perm"},
    {"06.4.1.1", "qua_conn_perm_solder"}, {"06.4.1.2", "qua_conn_perm_weld"}, {"06.4.1.3", "qua_conn_perm_glue"},
    {"06.4.1.4", "qua_conn_perm_sew"}, {"06.4.1.5", "qua_conn_perm_cramp"}, {"06.4.2", "qua_conn_incut"},
    {"06.4.3", "qua_conn_stop"}, {"06.4.4", "qua_conn_other"}, {"06.5", "qua_airt"}, {"06.6", "qua_tech"},
    {"06.8", "qua_opto"},
    {"07", "pro"},
    {"08", "mar"}, {"08.1", "mar_mark"}, {"08.2", "mar_stamp"}, {"08.3", "mar_mark_stamp"},
    {"09", "sto"}, {"09.1", "sto_cons"}, {"09.2", "sto_pack"}, {"09.3", "sto_carr"}, {"09.4", "sto_stor"},
    {"10", "exp"}, {"10.1", "exp_moun"}, {"10.2", "exp_exp"}, {"10.3", "exp_repa"},
    {"11", "ref"},
};
// clang-format on

} // namespace

QString IconByGroup(const QString& sCode)
{
    QString code = sCode;
    for (;;) {
        const auto key = kGroupIconKeys.constFind(code);
        if (key != kGroupIconKeys.constEnd())
            return *key;
        const qsizetype lastPoint = code.lastIndexOf(u'.');
        // No point gives -1 and a leading point gives 0; both end the search, as nothing would be
        // left to look up.
        if (lastPoint <= 0)
            return QString();
        code.truncate(lastPoint);
    }
}

} // namespace TTPoints
