#pragma once
#include <QString>
#include <QStringList>

// The fixed attribute codes. The document-attribute record exposes each one
// as its read-only property of the same name; sheet-format notes, title-block
// field tags, catalogue rows and database columns all use these texts.
namespace AttrCodes {

#define TOVRIN_ATTR_CODE(code)                                                                                         \
    inline QString A_##code()                                                                                          \
    {                                                                                                                  \
        return QStringLiteral(#code);                                                                                  \
    }

TOVRIN_ATTR_CODE(PROJ)
TOVRIN_ATTR_CODE(INDE)
TOVRIN_ATTR_CODE(PERV)
TOVRIN_ATTR_CODE(SPRA)
TOVRIN_ATTR_CODE(IZME)
TOVRIN_ATTR_CODE(IZMK)
TOVRIN_ATTR_CODE(IZML)
TOVRIN_ATTR_CODE(NDOC)
TOVRIN_ATTR_CODE(IZMD)
TOVRIN_ATTR_CODE(IZME2)
TOVRIN_ATTR_CODE(IZMK2)
TOVRIN_ATTR_CODE(IZML2)
TOVRIN_ATTR_CODE(NDOC2)
TOVRIN_ATTR_CODE(IZMD2)
TOVRIN_ATTR_CODE(DESI)
TOVRIN_ATTR_CODE(CHEC)
TOVRIN_ATTR_CODE(TCON)
TOVRIN_ATTR_CODE(ADDB)
TOVRIN_ATTR_CODE(ADDF)
TOVRIN_ATTR_CODE(NCON)
TOVRIN_ATTR_CODE(APPR)
TOVRIN_ATTR_CODE(DESD)
TOVRIN_ATTR_CODE(CHED)
TOVRIN_ATTR_CODE(TCOD)
TOVRIN_ATTR_CODE(ADDD)
TOVRIN_ATTR_CODE(NCOD)
TOVRIN_ATTR_CODE(APPD)
TOVRIN_ATTR_CODE(APLU)
TOVRIN_ATTR_CODE(OBLU)
TOVRIN_ATTR_CODE(OBOZ)
TOVRIN_ATTR_CODE(NAIM)
TOVRIN_ATTR_CODE(NAIM1)
TOVRIN_ATTR_CODE(NAIM2)
TOVRIN_ATTR_CODE(NAIM3)
TOVRIN_ATTR_CODE(TDOC)
TOVRIN_ATTR_CODE(TDOC1)
TOVRIN_ATTR_CODE(TDOC2)
TOVRIN_ATTR_CODE(TDOC3)
TOVRIN_ATTR_CODE(MATE)
TOVRIN_ATTR_CODE(MATE1)
TOVRIN_ATTR_CODE(MATE2)
TOVRIN_ATTR_CODE(MATE3)
TOVRIN_ATTR_CODE(LITE)
TOVRIN_ATTR_CODE(L1)
TOVRIN_ATTR_CODE(L2)
TOVRIN_ATTR_CODE(L3)
TOVRIN_ATTR_CODE(MASS)
TOVRIN_ATTR_CODE(SCAL)
TOVRIN_ATTR_CODE(PAGE)
TOVRIN_ATTR_CODE(PAGS)
TOVRIN_ATTR_CODE(FIRM)
TOVRIN_ATTR_CODE(FIRM1)
TOVRIN_ATTR_CODE(FIRM2)
TOVRIN_ATTR_CODE(FIRM3)
TOVRIN_ATTR_CODE(FRMT)
TOVRIN_ATTR_CODE(INPO)
TOVRIN_ATTR_CODE(INPD)
TOVRIN_ATTR_CODE(INVZ)
TOVRIN_ATTR_CODE(INDU)
TOVRIN_ATTR_CODE(INDD)
TOVRIN_ATTR_CODE(ATOP)
TOVRIN_ATTR_CODE(ALIT)
TOVRIN_ATTR_CODE(ADOC)
TOVRIN_ATTR_CODE(ICUS)

#undef TOVRIN_ATTR_CODE

// All 64 codes in the order of the record's properties, for callers that
// reach a code by its property name.
const QStringList& AllCodes();

} // namespace AttrCodes
