/*
 * Carries title-block attributes between a drawing and the clsAttDoc record, one attribute code
 * per call. A table pairs each code it knows with a way of reading, a way of writing and the
 * record's accessors: AttributeToAD follows the first to fill the record, AttributeFromAD follows
 * the second to return the text and tell through bWrite whether it is to be written. Writing also
 * brings the record's first values up to date and, for many kinds, stores the last written text in
 * the shared arrAttrCatalog. The literas, four codes over one comma-separated list, go through
 * LiteToAD and LiteFromAD.
 */
#include "attributes/CommonMCAD.h"

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Oboz.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "attributes/AttrCatalog.h"
#include "attributes/AttrCodes.h"
#include "attributes/TextParts.h"
#include "attributes/clsAttDoc.h"

#include <QHash>

#include <exception>

namespace {

// How a text read from the drawing reaches the record.
enum class Read { Trimmed, Perv, Mate, Lite1, Lite2, Lite3, AsRead, Page, Pags, Aplu };

// What text goes back into the drawing, and what it does to the record and
// the catalogue's last written value.
enum class Write { Usual, Trimmed, Change, Oboz, Lines, Tdoc, Lite, Mass, Scal, Page, Pags, Frmt, Aplu };

// One code's handling in both directions. The accessors are plain function pointers, filled from
// lambdas that capture nothing. A rule with Write::Lines must also fill lines and joined, because
// that branch calls them without a null check.
struct Rule {
    Read read;
    Write write;
    QString (*value)(clsAttDoc&);
    void (*setFirst)(clsAttDoc&, const QString&);
    bool (*modified)(clsAttDoc&);
    // Multi-line attributes only: the lines joined as written, and the
    // single-line form kept as last written value.
    QString (*lines)(clsAttDoc&) = nullptr;
    QString (*joined)(clsAttDoc&) = nullptr;
};

// Expands to three initialisers in the order of the fields value, setFirst and modified;
// reordering those fields in Rule would break the table.
#define ATTR(n)                                                                                                        \
    [](clsAttDoc& o) { return o.n(); }, [](clsAttDoc& o, const QString& s) { o.set_##n##First(s); },                   \
        [](clsAttDoc& o) { return o.n##Modified(); }
// Fills the last two fields, lines and joined, and so must follow ATTR.
#define LINES(n, joinedForm)                                                                                           \
    [](clsAttDoc& o) { return clsAttDoc::CorrectionAttribute(o.n##1(), o.n##2(), o.n##3()); },                         \
        [](clsAttDoc& o) { return o.joinedForm(); }

const QHash<QString, Rule>& Rules()
{
    using namespace AttrCodes;
    // A code without an entry, such as A_INDE or A_NAIM1, is passed over in both directions.
    // A_LITE and A_L1 to A_L3 share the aLite accessors, and A_APLU works on ObozLU rather than on
    // a member named after the code.
    static const QHash<QString, Rule> rules = {
        {A_PROJ(), {Read::Trimmed, Write::Usual, ATTR(aProj)}},
        {A_PERV(), {Read::Perv, Write::Usual, ATTR(aPerv)}},
        {A_SPRA(), {Read::Trimmed, Write::Usual, ATTR(aSpra)}},
        {A_INPO(), {Read::Trimmed, Write::Usual, ATTR(aInpo)}},
        {A_INPD(), {Read::Trimmed, Write::Usual, ATTR(aInpd)}},
        {A_INVZ(), {Read::Trimmed, Write::Usual, ATTR(aInvz)}},
        {A_INDU(), {Read::Trimmed, Write::Usual, ATTR(aIndu)}},
        {A_INDD(), {Read::Trimmed, Write::Usual, ATTR(aIndd)}},
        {A_IZME(), {Read::Trimmed, Write::Change, ATTR(aIzme)}},
        {A_IZML(), {Read::Trimmed, Write::Change, ATTR(aIzml)}},
        {A_NDOC(), {Read::Trimmed, Write::Change, ATTR(aNdoc)}},
        {A_IZMD(), {Read::Trimmed, Write::Change, ATTR(aIzmd)}},
        {A_DESI(), {Read::Trimmed, Write::Trimmed, ATTR(aDesi)}},
        {A_DESD(), {Read::Trimmed, Write::Usual, ATTR(aDesd)}},
        {A_CHEC(), {Read::Trimmed, Write::Trimmed, ATTR(aChec)}},
        {A_CHED(), {Read::Trimmed, Write::Usual, ATTR(aChed)}},
        {A_TCON(), {Read::Trimmed, Write::Trimmed, ATTR(aTcon)}},
        {A_TCOD(), {Read::Trimmed, Write::Usual, ATTR(aTcod)}},
        {A_ADDB(), {Read::Trimmed, Write::Trimmed, ATTR(aAddb)}},
        {A_ADDF(), {Read::Trimmed, Write::Trimmed, ATTR(aAddf)}},
        {A_ADDD(), {Read::Trimmed, Write::Usual, ATTR(aAddd)}},
        {A_NCON(), {Read::Trimmed, Write::Trimmed, ATTR(aNcon)}},
        {A_NCOD(), {Read::Trimmed, Write::Usual, ATTR(aNcod)}},
        {A_APPR(), {Read::Trimmed, Write::Trimmed, ATTR(aAppr)}},
        {A_APPD(), {Read::Trimmed, Write::Usual, ATTR(aAppd)}},
        {A_OBOZ(), {Read::Trimmed, Write::Oboz, ATTR(aOboz)}},
        {A_NAIM(), {Read::Trimmed, Write::Lines, ATTR(aNaim), LINES(aNaim, aNaimForDB)}},
        {A_TDOC(), {Read::Trimmed, Write::Tdoc, ATTR(aTdoc)}},
        {A_MATE(), {Read::Mate, Write::Lines, ATTR(aMate), LINES(aMate, aMateForDB)}},
        {A_LITE(), {Read::Lite1, Write::Lite, ATTR(aLite)}},
        {A_L1(), {Read::Lite1, Write::Lite, ATTR(aLite)}},
        {A_L2(), {Read::Lite2, Write::Lite, ATTR(aLite)}},
        {A_L3(), {Read::Lite3, Write::Lite, ATTR(aLite)}},
        {A_MASS(), {Read::AsRead, Write::Mass, ATTR(aMass)}},
        {A_SCAL(), {Read::AsRead, Write::Scal, ATTR(aScal)}},
        {A_PAGE(), {Read::Page, Write::Page, ATTR(aPage)}},
        {A_PAGS(), {Read::Pags, Write::Pags, ATTR(aPags)}},
        {A_FIRM(), {Read::Trimmed, Write::Lines, ATTR(aFirm), LINES(aFirm, aFirmForDB)}},
        {A_FRMT(), {Read::Trimmed, Write::Frmt, ATTR(aFrmt)}},
        {A_ICUS(), {Read::Trimmed, Write::Usual, ATTR(aIcus)}},
        {A_ALIT(), {Read::Trimmed, Write::Usual, ATTR(aAlit)}},
        {A_ADOC(), {Read::Trimmed, Write::Usual, ATTR(aAdoc)}},
        // The text above the title block is read back like the other texts,
        // so that what was written is what the record shows next time.
        {A_ATOP(), {Read::Trimmed, Write::Usual, ATTR(aAtop)}},
        {A_APLU(), {Read::Aplu, Write::Aplu, ATTR(ObozLU)}},
    };
    return rules;
}

#undef ATTR
#undef LINES

// The pointer leads into the constant static table, so it stays valid; null means that the code
// has no rule.
const Rule* RuleOf(const QString& sCode)
{
    const auto it = Rules().constFind(sCode);
    return it == Rules().cend() ? nullptr : &*it;
}

// Searches the code column on each call, as the catalogue is filled at run time. The result is -1
// when no row holds the code, and the last written value is then simply not stored.
int CatalogRowOf(const QString& sCode)
{
    for (int i = 0; i < nAttrCatalogRows; ++i)
        if (arrAttrCatalog[acfCode][i] == sCode)
            return i;
    return -1;
}

// Exactly three comma-separated literas: extra ones dropped, missing empty.
QStringList ThreeLiteras(const QString& sList)
{
    // "О" becomes "О", "", "" and "О,А,Б,В" becomes "О", "А", "Б", so the indexes 0 to 2 can be
    // used without a check.
    QStringList entries = sList.split(u',').mid(0, 3);
    while (entries.size() < 3)
        entries << QString();
    return entries;
}

// Line feeds become CR LF in a text that holds no CR LF.
QString BareLineFeedsToCrLf(const QString& sText)
{
    QString s = sText;
    // A text that already holds a CR LF is left alone as a whole, since replacing its line feeds
    // would double the CR of the existing pairs.
    if (s.contains(u'\n') && !s.contains(kCrLf))
        s.replace(QStringLiteral("\n"), kCrLf);
    return s;
}

// A material written as a fraction (indented upper line, a word with a bar
// of em dashes, indented lower line) becomes word, upper, lower.
QString MaterialFromFraction(const QString& sText)
{
    // Both signs are needed, three leading blanks and at least two em dashes; other materials pass
    // through unchanged.
    if (!sText.startsWith(QStringLiteral("   ")) || !sText.contains(QStringLiteral("——")))
        return sText;
    const QStringList parts = TextParts::SplitAtMost(sText, kCrLf, 3);
    if (parts.size() != 3)
        return sText;
    QString word = parts[1];
    word.remove(u'—');
    // "   Б-10", "Лист ———", "   Ст3" on three lines come out as "Лист", "Б-10", "Ст3".
    return Text::Trim(word) + kCrLf + Text::Trim(parts[0]) + kCrLf + Text::Trim(parts[2]);
}

// Fills two attributes from one text, so an empty text clears both.
void ReadFirstUse(clsAttDoc& oAD, const QString& sText)
{
    if (sText.isEmpty()) {
        oAD.set_aPervFirst(QString());
        oAD.set_aProjFirst(QString());
        return;
    }
    // «АБВГ.001 ПР 12»: the first use, and the rest belongs to the project index.
    const QStringList pieces = sText.split(u' ');
    oAD.set_aPervFirst(pieces[0]);
    // The pieces are joined without the blanks that parted them: "ПР" and "12" add "ПР12" to what
    // the project index already holds.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        oAD.set_aProjFirst(oAD.aProjFirst() + pieces[i]);
}

// A mass or scale on two lines gets a blank on each side of the break.
QString Widened(const QString& sText)
{
    QString s = sText;
    // "1,5" and "2" on two lines become "1,5 " and " 2". A text that already has a widened break
    // is not widened again.
    if (s.contains(kCrLf) && !s.contains(QStringLiteral(" \r\n ")))
        s.replace(kCrLf, QStringLiteral(" \r\n "));
    return s;
}

} // namespace

namespace CommonMCAD {

// Mostly sets the first value, the one that the record compares with later. Unknown codes are
// ignored, and a standard exception ends in a warning rather than reaching the caller. The sheet
// count matters only for the two page codes.
void AttributeToAD(clsAttDoc& oAD, const QString& sCode, const QString& sText, qint32 nSheets)
{
    if (sCode.isEmpty())
        return;
    try {
        const Rule* r = RuleOf(sCode);
        if (!r)
            return;
        // Two blanks in the drawing's litera text stand for a line break: "О  А" is stored as "О"
        // and "А" on two lines.
        const auto literas = [&sText] {
            QString s = sText;
            return s.replace(QStringLiteral("  "), kCrLf);
        };
        switch (r->read) {
        case Read::Trimmed: r->setFirst(oAD, Text::Trim(sText)); break;
        case Read::Perv: ReadFirstUse(oAD, sText); break;
        case Read::Mate: r->setFirst(oAD, Text::Trim(MaterialFromFraction(sText))); break;
        case Read::Lite1: LiteToAD(oAD, literas(), QString(), QString()); break;
        case Read::Lite2: LiteToAD(oAD, QString(), literas(), QString()); break;
        case Read::Lite3: LiteToAD(oAD, QString(), QString(), literas()); break;
        case Read::AsRead: r->setFirst(oAD, sText); break;
        case Read::Page:
            oAD.set_aPageFirst(Text::Trim(sText));
            // The first value keeps what the drawing held, while the current one follows the sheet
            // count: empty for a single sheet, otherwise "1".
            oAD.set_aPage(nSheets == 1 ? QString() : QStringLiteral("1"));
            break;
        case Read::Pags: {
            // The text read from the drawing is not used; both values come from the actual number
            // of sheets.
            const QString sCount = QString::number(nSheets);
            oAD.set_aPagsFirst(sCount);
            oAD.set_aPags(sCount);
            break;
        }
        case Read::Aplu: oAD.set_ObozLUFirst(Commun::ApprovedOboz(sText)); break;
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("AttributeToAD: ") + Commun::ErrorReason(e));
    }
}

// Returns the text for the drawing. The caller must go by bWrite and not by the text: an empty
// text can be due for writing, and the single-sheet change branch returns a text even when bWrite
// is false. The call changes the record and the catalogue as it goes, and unlike AttributeToAD it
// lets exceptions through.
QString AttributeFromAD(clsAttDoc& oAD, const QString& sCode, bool& bWrite, bool bForce, bool bAll, qint32 nSheets,
                        qint32 nSheet)
{
    bWrite = false;
    const Rule* r = RuleOf(sCode);
    if (!r)
        return QString();
    const int row = CatalogRowOf(sCode);
    const auto setLast = [row](const QString& s) {
        if (row >= 0)
            arrAttrCatalog[acfLastWritten][row] = s;
    };
    // The modified flag is read first: for a multi-line attribute reading it
    // brings the first value to its single-line form.
    const auto usual = [&] { return r->modified(oAD) || bAll || bForce; };

    QString sText;
    switch (r->write) {
    case Write::Usual:
    case Write::Trimmed:
    case Write::Tdoc: {
        // The flag stands leftmost in usual(), so it is read even when bAll or bForce already
        // decides the matter; the value must be fetched after it.
        bWrite = usual();
        const QString cur = r->value(oAD);
        if (bWrite) {
            sText = r->write == Write::Trimmed ? Text::Trim(cur) : cur;
            // The record takes the untrimmed value as its first value, even when the drawing gets
            // the trimmed one.
            r->setFirst(oAD, cur);
        }
        // Stored even when nothing is written, so the catalogue follows the record's current
        // value.
        setLast(r->write == Write::Tdoc ? oAD.aTdocDB() : cur);
        break;
    }
    case Write::Mass:
    case Write::Scal: {
        bWrite = usual();
        const QString cur = r->value(oAD);
        if (bWrite) {
            sText = Widened(cur);
            // The first value stays without the added blanks, so the widening exists only in the
            // drawing's text.
            r->setFirst(oAD, cur);
        }
        // A mass on two lines is kept in the catalogue as a single line; a scale is kept as it
        // stands.
        setLast(r->write == Write::Mass ? Commun::SingleLine(cur) : cur);
        break;
    }
    case Write::Change: {
        const QString cur = r->value(oAD);
        // Only a drawing of one sheet depends on the modified flag and updates the catalogue. With
        // several sheets the text is due on each of them, and the first value is set on sheet 1
        // alone.
        if (nSheets == 1) {
            bWrite = usual();
            sText = cur;
            r->setFirst(oAD, sText);
            setLast(cur);
        } else if (nSheet == 1) {
            bWrite = true;
            sText = cur;
            r->setFirst(oAD, sText);
        } else {
            // Further sheets show the change only when a sheet was replaced;
            // the record keeps what sheet 1 holds.
            bWrite = true;
            sText = oAD.aIzml() == QStringLiteral("Зам.") ? cur : QString();
        }
        break;
    }
    case Write::Oboz:
        // Due on every call, whatever the flags say. For "АБВГ.001 СБ" the drawing gets the whole
        // text and the catalogue "АБВГ.001".
        bWrite = true;
        sText = oAD.aOboz();
        oAD.set_aObozFirst(sText);
        // The designation without a document code after its first blank.
        setLast(TextParts::BeforeFirst(sText, QStringLiteral(" ")));
        break;
    case Write::Lines:
        bWrite = usual();
        if (bWrite) {
            // The three lines are put together anew from the record, and that joined text also
            // becomes the first value; the catalogue gets the single-line form instead.
            sText = r->lines(oAD);
            r->setFirst(oAD, sText);
        }
        setLast(r->joined(oAD));
        break;
    case Write::Lite:
        bWrite = true;
        // The list passed in is the record's own, so a single-litera code returns its entry and
        // leaves the record's list with exactly three entries.
        sText = LiteFromAD(oAD, oAD.aLite(), sCode);
        break;
    case Write::Page:
        bWrite = true;
        // On a single sheet the empty text is still due for writing, which clears a number left
        // from when there were more sheets.
        sText = nSheets == 1 ? QString() : QStringLiteral("1");
        oAD.set_aPageFirst(sText);
        break;
    case Write::Pags:
        // The flag only decides whether to write; the text itself is the sheet count passed in,
        // not the record's value.
        bWrite = usual();
        if (bWrite) {
            sText = QString::number(nSheets);
            oAD.set_aPagsFirst(sText);
        }
        break;
    case Write::Frmt: {
        // Sheet formats go only into the drawing's properties, never into notes.
        bWrite = (oAD.aFrmtModified() || bAll) && bForce;
        // bForce permits here instead of forcing: alone it writes nothing for an unmodified
        // format, and without it even bAll writes nothing. The catalogue is updated in either
        // case.
        const QString cur = oAD.aFrmt();
        if (bWrite) {
            sText = cur;
            oAD.set_aFrmtFirst(cur);
        }
        setLast(cur);
        break;
    }
    case Write::Aplu:
        bWrite = usual();
        if (bWrite) {
            const QString sOboz = oAD.ObozLU();
            // The heading is added only for the drawing, above a designation that is not empty;
            // the record's first value is kept without it.
            sText = sOboz.isEmpty() ? QString() : QStringLiteral("Утвержден") + kCrLf + sOboz;
            oAD.set_ObozLUFirst(sOboz);
        }
        break;
    }
    return sText;
}

// Changes one entry of the stored first list and keeps the others, so the literas can arrive in
// separate calls. When several texts are given and a list already exists, only the first non-empty
// one is taken.
void LiteToAD(clsAttDoc& oAD, const QString& sLite1, const QString& sLite2, const QString& sLite3)
{
    // Converted before joining: if another litera already held a CR LF, the check on the whole
    // list below would leave these line feeds bare.
    const QString sLite2Lines = BareLineFeedsToCrLf(sLite2);

    QString sList;
    if (oAD.aLiteFirst().isEmpty()) {
        sList = sLite1 + u',' + sLite2Lines + u',' + sLite3;
    } else {
        // With "О,,А" stored, a second litera "Б" gives "О,Б,А". An empty text does not clear its
        // entry.
        QStringList entries = ThreeLiteras(oAD.aLiteFirst());
        if (!sLite1.isEmpty())
            entries[0] = sLite1;
        else if (!sLite2Lines.isEmpty())
            entries[1] = sLite2Lines;
        else if (!sLite3.isEmpty())
            entries[2] = sLite3;
        sList = entries.join(u',');
    }
    oAD.set_aLiteFirst(BareLineFeedsToCrLf(sList));
}

// Returns the whole list for A_LITE, one entry for A_L1 to A_L3 and an empty text for other codes.
// An empty list returns at once and leaves the record untouched.
QString LiteFromAD(clsAttDoc& oAD, const QString& sLiteList, const QString& sCode)
{
    if (sLiteList.isEmpty())
        return QString();
    using namespace AttrCodes;
    const int k = sCode == A_L1() ? 0 : sCode == A_L2() ? 1 : sCode == A_L3() ? 2 : -1;
    if (k >= 0) {
        const QStringList list = ThreeLiteras(sLiteList);
        QStringList lite = ThreeLiteras(oAD.aLite());
        // With the list "О,А,Б" and A_L2, k is 1: the record's second litera becomes "А" and "А"
        // is returned, while its first and third stay as they were.
        lite[k] = list[k];
        oAD.set_aLite(lite.join(u','));
        return list[k];
    }
    return sCode == A_LITE() ? sLiteList : QString();
}

} // namespace CommonMCAD
