/*
 * Lists the fixed attribute codes for callers that walk through them, such as the by-name member
 * table, which makes an "A_" member from each entry. A code left out here keeps its function but
 * has no such member.
 */
#include "attributes/AttrCodes.h"

namespace AttrCodes {

const QStringList& AllCodes()
{
    // Built on the first call, so the list is ready even for code that runs during static
    // initialisation.
    static const QStringList codes = {
        A_PROJ(),  A_INDE(),  A_PERV(),  A_SPRA(),  A_IZME(), A_IZMK(),  A_IZML(),  A_NDOC(),  A_IZMD(), A_IZME2(),
        A_IZMK2(), A_IZML2(), A_NDOC2(), A_IZMD2(), A_DESI(), A_CHEC(),  A_TCON(),  A_ADDB(),  A_ADDF(), A_NCON(),
        A_APPR(),  A_DESD(),  A_CHED(),  A_TCOD(),  A_ADDD(), A_NCOD(),  A_APPD(),  A_APLU(),  A_OBLU(), A_OBOZ(),
        A_NAIM(),  A_NAIM1(), A_NAIM2(), A_NAIM3(), A_TDOC(), A_TDOC1(), A_TDOC2(), A_TDOC3(), A_MATE(), A_MATE1(),
        A_MATE2(), A_MATE3(), A_LITE(),  A_L1(),    A_L2(),   A_L3(),    A_MASS(),  A_SCAL(),  A_PAGE(), A_PAGS(),
        A_FIRM(),  A_FIRM1(), A_FIRM2(), A_FIRM3(), A_FRMT(), A_INPO(),  A_INPD(),  A_INVZ(),  A_INDU(), A_INDD(),
        A_ATOP(),  A_ALIT(),  A_ADOC(),  A_ICUS(),
    };
    return codes;
}

} // namespace AttrCodes
