/*
 * Keeps one document's attributes in two arrays indexed by enum, which the accessors generated in
 * the class reach through the methods here. Single texts pass through SetValue, and SetFirst also
 * records the baseline that Modified compares with. Multi-line texts are held both as a whole and
 * as three lines; setting the whole derives the lines, while setting one line leaves the whole
 * alone. ForDocument belongs before a fill, since it may replace the entire record.
 */
#include "attributes/clsAttDoc.h"

#include "app/CrLf.h"
#include "app/Numbers.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "attributes/TextParts.h"

namespace {

bool IsBlankMaterial(const QString& s)
{
    // Value applies this to the stored material text and aMateForDB to the joined lines, so the
    // two can answer differently after a single line was set.
    return s.startsWith(QStringLiteral("Загот"), Qt::CaseInsensitive);
}

} // namespace

clsAttDoc::clsAttDoc()
{
    // The strings start out empty anyway; what this adds to a new record is the sheet number "1".
    Clear();
}

// --- single-text attributes

QString clsAttDoc::Value(Att a) const
{
    switch (a) {
    // The CAD material is only hidden here, not erased: it reads again once the material text no
    // longer begins with "Загот". aMateForDB is what erases it.
    case Att::aMateMCAD: return IsBlankMaterial(m_multi[int(Multi::aMate)].text) ? QString() : m_att[int(a)].value;
    // A density that does not parse as a number reads as empty, though the stored text remains.
    case Att::aDensMCAD: return Numbers::TextToNumber(m_att[int(a)].value, nullptr) ? m_att[int(a)].value : QString();
    default: return m_att[int(a)].value;
    }
}

void clsAttDoc::SetValue(Att a, const QString& s)
{
    if (a == Att::aProj) {
        // The project index goes without the suffix after "_", unless the
        // text begins with it.
        m_att[int(a)].value = TextParts::BeforeFirst(s, QStringLiteral("_"));
        return;
    }
    m_att[int(a)].value = s;
}

void clsAttDoc::SetFirst(Att a, const QString& s)
{
    // The baseline is copied from the stored value, not from s, because SetValue may shorten a
    // project index; comparing with s would then report a change at once. In the general case an
    // old reference is dropped too, since Ref would prefer it to the new value.
    Field& f = m_att[int(a)];
    switch (a) {
    case Att::aPage:
        // A sheet number is "1" unless told otherwise; its reference stays.
        SetValue(a, s.isEmpty() ? QStringLiteral("1") : s);
        f.first = f.value;
        return;
    case Att::aFrmt:
        // Compared with the sheet count, not with the formats text.
        SetValue(a, s);
        // Takes the sheet count as it stands now, so aPags has to be set before aFrmt; a later
        // change of the count does not reach this baseline.
        f.first = Value(Att::aPags);
        return;
    default:
        SetValue(a, s);
        f.first = f.value;
        f.ref.clear();
    }
}

bool clsAttDoc::Modified(Att a) const
{
    const Field& f = m_att[int(a)];
    // Blanks do not count for mass and scale: "1 : 2" equals "1:2", and a mass given a blank at
    // each end is unchanged. Copies are used because remove alters its string.
    if (a == Att::aMass || a == Att::aScal) {
        QString v = f.value;
        QString first = f.first;
        return v.remove(u' ') != first.remove(u' ');
    }
    return f.value != f.first;
}

QString clsAttDoc::Ref(Att a) const
{
    const Field& f = m_att[int(a)];
    return f.ref.isEmpty() ? f.value : f.ref;
}

QStringList clsAttDoc::Family(Att first) const
{
    // Depends on the six members of a family standing next to each other, in order, in
    // TOVRIN_ATTDOC_SINGLE. Inserting an attribute between them would return the wrong fields
    // without a compile error.
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << Value(Att(int(first) + i));
    return out;
}

QStringList clsAttDoc::Stamp() const
{
    return Family(Att::Stamp0);
}
QStringList clsAttDoc::Post() const
{
    return Family(Att::Post0);
}
QStringList clsAttDoc::Postf() const
{
    return Family(Att::Postf0);
}
QStringList clsAttDoc::Postd() const
{
    return Family(Att::Postd0);
}

// --- multi-line attributes

QString clsAttDoc::MultiValue(Multi m) const
{
    const MultiText& t = m_multi[int(m)];
    if (m == Multi::aTdoc)
        return t.text;
    // The lines can be filled one by one without a whole text, so an empty text is rebuilt from
    // them. A non-empty text wins even if a line was changed later.
    if (t.text.isEmpty())
        return JoinLinesWithCrLf(t.line[0], t.line[1], t.line[2]);
    // A name without a break reads with an empty first line.
    if (m == Multi::aNaim && !t.text.contains(kCrLf))
        return kCrLf + t.text;
    return t.text;
}

void clsAttDoc::SetMulti(Multi m, const QString& s)
{
    MultiText& t = m_multi[int(m)];
    t.text = s;
    // The text goes in by reference because the split may rewrite it: "a\nb" is stored as
    // "a\r\nb".
    SplitIntoThreeLines(t.text, t.line[0], t.line[1], t.line[2]);
}

QString clsAttDoc::MultiFirst(Multi m) const
{
    const MultiText& t = m_multi[int(m)];
    if (m == Multi::aMate && t.first.isEmpty())
        return JoinLinesWithCrLf(t.lineFirst[0], t.lineFirst[1], t.lineFirst[2]);
    return t.first;
}

void clsAttDoc::SetMultiFirst(Multi m, const QString& s)
{
    // SetMulti leaves the baseline and reference alone, so both are handled here. An old reference
    // would otherwise keep hiding the new text in MultiRef.
    SetMulti(m, s);
    MultiText& t = m_multi[int(m)];
    t.first = s;
    t.ref.clear();
}

bool clsAttDoc::MultiModified(Multi m)
{
    // Line breaks and runs of blanks never count as a change; the stored
    // first text keeps its single-line form from here on.
    const QString current = m == Multi::aMate ? aMateForDB() : JoinOf(m);
    // SingleLine rewrites the stored first text, which is why this method is not const:
    // "Вал\r\nверхний" becomes "Вал верхний" and matches the joined lines. For the material,
    // asking also runs aMateForDB and can thus empty aMateMCAD.
    return current != SingleLine(m_multi[int(m)].first);
}

QString clsAttDoc::MultiRef(Multi m) const
{
    const MultiText& t = m_multi[int(m)];
    return t.ref.isEmpty() ? t.text : t.ref;
}

void clsAttDoc::SetLineFirst(Multi m, int k, const QString& s)
{
    // k runs from 1 to 3 and is not checked. The whole text and its first value are not updated.
    MultiText& t = m_multi[int(m)];
    t.line[k - 1] = s;
    t.lineFirst[k - 1] = s;
}

QString clsAttDoc::JoinOf(Multi m) const
{
    const MultiText& t = m_multi[int(m)];
    // Built from the lines rather than the text, so a line set on its own shows up in the database
    // key and in MultiModified.
    return JoinLinesWithBlank(t.line[0], t.line[1], t.line[2]);
}

QString clsAttDoc::aMateForDB()
{
    const QString joined = JoinOf(Multi::aMate);
    if (IsBlankMaterial(joined))
        m_att[int(Att::aMateMCAD)].value.clear();
    return joined;
}

QString clsAttDoc::ObozIzmeNaim() const
{
    const QString oboz = Value(Att::aOboz);
    const QString izme = Value(Att::aIzme);
    const QString& naim = m_multi[int(Multi::aNaim)].text;
    // "АБ.01", "2" and "Вал" give "АБ.01(2) Вал". The result needs a named variable, since
    // SingleLine takes a reference it can change.
    QString s = izme.isEmpty() ? oboz + u' ' + naim : oboz + u'(' + izme + QStringLiteral(") ") + naim;
    return SingleLine(s);
}

void clsAttDoc::SplitIntoThreeLines(QString& sText, QString& sLine1, QString& sLine2, QString& sLine3)
{
    // Cleared first so that a shorter or empty text leaves no line of the previous one.
    sLine1.clear();
    sLine2.clear();
    sLine3.clear();
    if (sText.isEmpty())
        return;
    // At most three parts; the third keeps every later break as it stands.
    const bool crLf = sText.contains(kCrLf);
    // One CR LF anywhere makes it the only separator: "a\nb\r\nc" splits into "a\nb" and "c".
    const QString sep = crLf ? kCrLf : QStringLiteral("\n");
    // With bare line feeds "a\nb\nc\nd" gives "a", "b" and "c\nd", and the stored text becomes
    // "a\r\nb\r\nc\nd".
    const QStringList parts = TextParts::SplitAtMost(sText, sep, 3);
    // Bare line feeds: only the first two become CR LF.
    if (!crLf && parts.size() > 1)
        sText = parts.join(kCrLf);

    sLine1 = parts[0];
    OneSpace(sLine1);
    if (parts.size() > 1) {
        sLine2 = parts[1];
        OneSpace(sLine2);
    }
    if (parts.size() > 2) {
        sLine3 = parts[2];
        // The last part may still contain breaks, so it is flattened: "c\nd" becomes "c d".
        SingleLine(sLine3);
    }
}

QString clsAttDoc::JoinLinesWithBlank(const QString& sLine1, const QString& sLine2, const QString& sLine3)
{
    QString s;
    if (!sLine1.isEmpty())
        s = Text::Trim(sLine1);
    if (!sLine2.isEmpty())
        s = Text::Trim(s + u' ' + sLine2);
    // Trimming after each step means an empty or blank line leaves no stray blank at either end.
    if (!sLine3.isEmpty())
        s = Text::Trim(s + u' ' + sLine3);
    return s;
}

QString clsAttDoc::JoinLinesWithCrLf(const QString& sLine1, const QString& sLine2, const QString& sLine3)
{
    QString s;
    if (!sLine1.isEmpty())
        s = sLine1;
    // The break is added even when the first line is empty, so "" and "Вал" give "\r\nВал" and the
    // name stays on the second line. An empty middle line is dropped together with its break.
    if (!sLine2.isEmpty())
        s += kCrLf + sLine2;
    if (!sLine3.isEmpty())
        s += kCrLf + sLine3;
    return s;
}

QString clsAttDoc::CrLfPositions(const QString& sText)
{
    // Positions count from 1, with 0 for not found: "a\r\nb\r\nc" gives "2,5". Breaks after the
    // second are not reported.
    const qsizetype p1 = Text::InStr(sText, kCrLf);
    if (p1 == 0)
        return QString();
    const qsizetype p2 = Text::InStr(sText, kCrLf, p1 + 1);
    return p2 == 0 ? QString::number(p1) : QString::number(p1) + u',' + QString::number(p2);
}

// --- the record as a whole

void clsAttDoc::Clear()
{
    // SetFirst resets value and baseline, SetValue the value alone. The document key, aFrmt,
    // LiteProj, AlitProj, TrueMass and TrueScal are not touched, so Clear does not equal a new
    // record.
    SetValue(Att::aFile, QString());
    SetValue(Att::aShee, QString());
    for (Att a :
         {Att::aInpo, Att::aInpd, Att::aInvz, Att::aIndu, Att::aIndd, Att::aPerv, Att::aProj, Att::aSpra, Att::aIzme,
          Att::aIzmk, Att::aIzml, Att::aNdoc, Att::aIzmd, Att::aJob7, Att::aJob8, Att::aJob9, Att::aDesi, Att::aChec,
          Att::aTcon, Att::aAddb, Att::aAddf, Att::aNcon, Att::aAppr, Att::aFam7, Att::aFam8, Att::aFam9, Att::aDesd,
          Att::aChed, Att::aTcod, Att::aAddd, Att::aNcod, Att::aAppd, Att::aDat7, Att::aDat8, Att::aDat9, Att::aOboz})
        SetFirst(a, QString());
    for (Multi m : {Multi::aNaim, Multi::aTdoc, Multi::aMate})
        SetMultiFirst(m, QString());
    for (Att a : {Att::aMateMCAD, Att::aDensMCAD, Att::aMateDBSW})
        SetValue(a, QString());
    SetFirst(Att::aLite, QString());
    SetFirst(Att::aPage, QStringLiteral("1"));
    for (Att a : {Att::aPags, Att::aMass, Att::aScal})
        SetFirst(a, QString());
    SetMultiFirst(Multi::aFirm, QString());
    SetValue(Att::aForm, QString());
    for (Att a : {Att::aAtop, Att::aAlit, Att::aAdoc, Att::aIcus})
        SetFirst(a, QString());
    SetValue(Att::aFileNameCAD, QString());
    SetFirst(Att::ObozLU, QString());
    SetValue(Att::WhereUsed, QString());
    // The title page loses its values only; first values and references stay.
    for (Att a : {Att::TitYes, Att::TitDepa, Att::TitCode, Att::TitMark, Att::TitYear})
        SetValue(a, QString());
    for (int i = 0; i < 6; ++i)
        for (Att family : {Att::Stamp0, Att::Post0, Att::Postf0, Att::Postd0})
            SetValue(Att(int(family) + i), QString());
}

void clsAttDoc::ClearRefs()
{
    // Covers the whole arrays, including the sheet number's reference, which SetFirst leaves in
    // place.
    for (Field& f : m_att)
        f.ref.clear();
    for (MultiText& t : m_multi)
        t.ref.clear();
}

void clsAttDoc::ForDocument(const QString& sDocument)
{
    // A record filled for "a" restarts for "b" but is kept for "a" again. The key is stored
    // afterwards because the assignment empties it along with everything else.
    if (!m_sDocument.isEmpty() && m_sDocument != sDocument)
        *this = clsAttDoc();
    m_sDocument = sDocument;
}

QString clsAttDoc::LiteLast(const QString& sLiteString)
{
    const QString s = Text::Trim(sLiteString);
    if (s.isEmpty())
        return QString();
    const QStringList pieces = s.split(u',');
    // Searched from the end, so "А,Б," gives "Б". Pieces are not trimmed: "А, Б" gives " Б".
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        if (!pieces[i].isEmpty())
            return pieces[i];
    return QString();
}

QString clsAttDoc::CorrectionAttribute(const QString& sLine1, const QString& sLine2, const QString& sLine3)
{
    QString s = Text::Trim(sLine1);
    for (const QString& line : {sLine2, sLine3}) {
        const QString t = Text::Trim(line);
        if (t.isEmpty())
            continue;
        // The break goes in only after some text, so empty leading lines leave none in front,
        // unlike in JoinLinesWithCrLf.
        if (!s.isEmpty())
            s += kCrLf;
        s += t;
    }
    return s;
}

QString clsAttDoc::SingleLine(QString& sMultiLine)
{
    // CR LF turns into two blanks here, which OneSpace then reduces to one.
    sMultiLine.replace(u'\r', u' ');
    sMultiLine.replace(u'\n', u' ');
    OneSpace(sMultiLine);
    return sMultiLine;
}

void clsAttDoc::OneSpace(QString& s)
{
    Commun::OneSpace(s);
}
