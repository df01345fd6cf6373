#pragma once
#include <QString>
#include <QStringList>

#include <array>

// The single-text attributes of the document-attribute record with the forms
// each one has: V value only; VFM value, first value and modified flag;
// VFMR those and a register reference. One list feeds the class members and
// the by-name table (attributes/AttDocMembers.h), so the two cannot drift.
// clang-format off
#define TOVRIN_ATTDOC_SINGLE(X) \
    X(WhereUsed, V) X(LiteProj, V) X(AlitProj, V) X(TrueMass, V) X(TrueScal, V) \
    X(TitYes, VFM) X(TitDepa, VFMR) X(TitCode, VFMR) X(TitMark, VFMR) X(TitYear, VFMR) \
    X(Stamp0, VFMR) X(Stamp1, VFMR) X(Stamp2, VFMR) X(Stamp3, VFMR) X(Stamp4, VFMR) X(Stamp5, VFMR) \
    X(Post0, VFMR) X(Post1, VFMR) X(Post2, VFMR) X(Post3, VFMR) X(Post4, VFMR) X(Post5, VFMR) \
    X(Postf0, VFMR) X(Postf1, VFMR) X(Postf2, VFMR) X(Postf3, VFMR) X(Postf4, VFMR) X(Postf5, VFMR) \
    X(Postd0, VFMR) X(Postd1, VFMR) X(Postd2, VFMR) X(Postd3, VFMR) X(Postd4, VFMR) X(Postd5, VFMR) \
    X(aFile, V) X(aShee, V) \
    X(aPerv, VFMR) X(aProj, VFMR) X(aSpra, VFMR) X(aIzme, VFMR) X(aIzmk, VFM) X(aIzml, VFMR) \
    X(aNdoc, VFMR) X(aIzmd, VFMR) X(aJob7, VFM) X(aJob8, VFM) X(aJob9, VFM) \
    X(aDesi, VFMR) X(aChec, VFMR) X(aTcon, VFM) X(aAddb, VFMR) X(aAddf, VFMR) X(aNcon, VFMR) \
    X(aAppr, VFMR) X(aFam7, VFM) X(aFam8, VFM) X(aFam9, VFM) \
    X(aDesd, VFMR) X(aChed, VFMR) X(aTcod, VFM) X(aAddd, VFMR) X(aNcod, VFMR) X(aAppd, VFMR) \
    X(aDat7, VFM) X(aDat8, VFM) X(aDat9, VFM) \
    X(aAtop, VFMR) X(aAlit, VFMR) X(aAdoc, VFMR) X(aIcus, VFMR) X(aOboz, VFMR) \
    X(ObozLU, VFMR) X(aMateMCAD, V) X(aMateDBSW, V) X(aDensMCAD, V) \
    X(aLite, VFMR) X(aMass, VFM) X(aScal, VFM) X(aPage, VFMR) X(aPags, VFM) \
    X(aFrmt, VFM) X(aForm, V) \
    X(aInpo, VFMR) X(aInpd, VFMR) X(aInvz, VFMR) X(aIndu, VFMR) X(aIndd, VFMR) X(aFileNameCAD, V)
// clang-format on

// The attributes of up to three lines, each kept as one stored text and as
// three lines derived from it.
#define TOVRIN_ATTDOC_MULTI(X) X(aNaim, Naim) X(aTdoc, Tdoc) X(aMate, Mate) X(aFirm, Firm)

#define TOVRIN_ATTDOC_MEMBERS_V(n)                                                                                     \
    QString n() const                                                                                                  \
    {                                                                                                                  \
        return Value(Att::n);                                                                                          \
    }                                                                                                                  \
    void set_##n(const QString& s)                                                                                     \
    {                                                                                                                  \
        SetValue(Att::n, s);                                                                                           \
    }
#define TOVRIN_ATTDOC_MEMBERS_VFM(n)                                                                                   \
    TOVRIN_ATTDOC_MEMBERS_V(n)                                                                                         \
    QString n##First() const                                                                                           \
    {                                                                                                                  \
        return First(Att::n);                                                                                          \
    }                                                                                                                  \
    void set_##n##First(const QString& s)                                                                              \
    {                                                                                                                  \
        SetFirst(Att::n, s);                                                                                           \
    }                                                                                                                  \
    bool n##Modified() const                                                                                           \
    {                                                                                                                  \
        return Modified(Att::n);                                                                                       \
    }
#define TOVRIN_ATTDOC_MEMBERS_VFMR(n)                                                                                  \
    TOVRIN_ATTDOC_MEMBERS_VFM(n)                                                                                       \
    QString n##Ref() const                                                                                             \
    {                                                                                                                  \
        return Ref(Att::n);                                                                                            \
    }                                                                                                                  \
    void set_##n##Ref(const QString& s)                                                                                \
    {                                                                                                                  \
        SetRef(Att::n, s);                                                                                             \
    }                                                                                                                  \
    bool n##HasRef() const                                                                                             \
    {                                                                                                                  \
        return !m_att[int(Att::n)].ref.isEmpty();                                                                      \
    }
#define TOVRIN_ATTDOC_MEMBERS_SINGLE(n, forms) TOVRIN_ATTDOC_MEMBERS_##forms(n)

#define TOVRIN_ATTDOC_MEMBERS_LINE(n, k)                                                                               \
    QString n##k() const                                                                                               \
    {                                                                                                                  \
        return Line(Multi::n, k);                                                                                      \
    }                                                                                                                  \
    void set_##n##k(const QString& s)                                                                                  \
    {                                                                                                                  \
        SetLine(Multi::n, k, s);                                                                                       \
    }                                                                                                                  \
    QString n##k##First() const                                                                                        \
    {                                                                                                                  \
        return LineFirst(Multi::n, k);                                                                                 \
    }                                                                                                                  \
    void set_##n##k##First(const QString& s)                                                                           \
    {                                                                                                                  \
        SetLineFirst(Multi::n, k, s);                                                                                  \
    }
#define TOVRIN_ATTDOC_MEMBERS_MULTI(n, stem)                                                                           \
    QString n() const                                                                                                  \
    {                                                                                                                  \
        return MultiValue(Multi::n);                                                                                   \
    }                                                                                                                  \
    void set_##n(const QString& s)                                                                                     \
    {                                                                                                                  \
        SetMulti(Multi::n, s);                                                                                         \
    }                                                                                                                  \
    QString n##First() const                                                                                           \
    {                                                                                                                  \
        return MultiFirst(Multi::n);                                                                                   \
    }                                                                                                                  \
    void set_##n##First(const QString& s)                                                                              \
    {                                                                                                                  \
        SetMultiFirst(Multi::n, s);                                                                                    \
    }                                                                                                                  \
    bool n##Modified()                                                                                                 \
    {                                                                                                                  \
        return MultiModified(Multi::n);                                                                                \
    }                                                                                                                  \
    QString stem##CrLf() const                                                                                         \
    {                                                                                                                  \
        return CrLfPositions(m_multi[int(Multi::n)].text);                                                             \
    }                                                                                                                  \
    TOVRIN_ATTDOC_MEMBERS_LINE(n, 1) TOVRIN_ATTDOC_MEMBERS_LINE(n, 2) TOVRIN_ATTDOC_MEMBERS_LINE(n, 3)

// The attributes of one design document: title block, change record,
// signers, multi-line texts and title page. Each attribute keeps the value,
// the first value (as last read from or written to the document; setting it
// sets the value too), a modified flag and, for those shown on formed pages,
// a reference into the register sheet. A passive holder: it reads and writes
// nothing itself.
//
// Members are named as other subsystems reach them by name: the getter is the
// name (aPerv, aPervFirst, aPervModified, aPervRef), the setter "set_" + name.
// aPervHasRef tells whether a register reference is held: aPervRef falls
// back to the plain value when none is.
class clsAttDoc {
public:
    clsAttDoc();

#define X(n, forms) TOVRIN_ATTDOC_MEMBERS_SINGLE(n, forms)
    TOVRIN_ATTDOC_SINGLE(X)
#undef X
#define X(n, stem) TOVRIN_ATTDOC_MEMBERS_MULTI(n, stem)
    TOVRIN_ATTDOC_MULTI(X)
#undef X

    // Title-page signature blocks 0 to 5, copied: changing the list leaves
    // the record alone.
    QStringList Stamp() const;
    QStringList Post() const;
    QStringList Postf() const;
    QStringList Postd() const;

    // The stored name text exactly as set.
    QString aNaimMultiLine() const
    {
        return m_multi[int(Multi::aNaim)].text;
    }
    QString aNaimRef() const
    {
        return MultiRef(Multi::aNaim);
    }
    void set_aNaimRef(const QString& s)
    {
        m_multi[int(Multi::aNaim)].ref = s;
    }
    bool aNaimHasRef() const
    {
        return !m_multi[int(Multi::aNaim)].ref.isEmpty();
    }
    QString aFirmRef() const
    {
        return MultiRef(Multi::aFirm);
    }
    void set_aFirmRef(const QString& s)
    {
        m_multi[int(Multi::aFirm)].ref = s;
    }
    bool aFirmHasRef() const
    {
        return !m_multi[int(Multi::aFirm)].ref.isEmpty();
    }

    // The three lines joined with blanks: the key of the database's value lists.
    QString aNaimForDB() const
    {
        return JoinOf(Multi::aNaim);
    }
    QString aTdocDB() const
    {
        return JoinOf(Multi::aTdoc);
    }
    // A material made from a blank has no CAD material: reading this empties
    // aMateMCAD when the joined text begins with "Загот".
    QString aMateForDB();
    QString aFirmForDB() const
    {
        return JoinOf(Multi::aFirm);
    }

    // Designation, change number in brackets and name on one line, for logs.
    QString ObozIzmeNaim() const;

    void Clear();
    // Drops every register reference: the attributes show their plain
    // values until a register sets references again.
    void ClearRefs();
    // The record about to be filled for a document, named by a key that
    // tells documents apart (its path): when it was filled for another
    // document it starts again as a new record, so that none of that
    // document's values stays where this one leaves a field empty (Clear
    // keeps some, the sheet formats among them). A record filled for no
    // document yet is kept as it is.
    void ForDocument(const QString& sDocument);

    // The last non-empty litera of a comma-separated list, as written.
    static QString LiteLast(const QString& sLiteString);
    // The non-empty trimmed lines joined by CR LF.
    static QString CorrectionAttribute(const QString& sLine1, const QString& sLine2, const QString& sLine3);
    // Line breaks to blanks, then OneSpace; changes the argument and returns it.
    static QString SingleLine(QString& sMultiLine);
    // One blank between words, none beside CR LF, none at either end.
    static void OneSpace(QString& s);

private:
    enum class Att {
#define X(n, forms) n,
        TOVRIN_ATTDOC_SINGLE(X)
#undef X
            Count
    };
    enum class Multi {
#define X(n, stem) n,
        TOVRIN_ATTDOC_MULTI(X)
#undef X
            Count
    };

    struct Field {
        QString value;
        QString first;
        QString ref;
    };
    struct MultiText {
        QString text;  // as set, line breaks included
        QString first; // as first read from the document
        std::array<QString, 3> line;
        std::array<QString, 3> lineFirst;
        QString ref;
    };

    QString Value(Att a) const;
    void SetValue(Att a, const QString& s);
    QString First(Att a) const
    {
        return m_att[int(a)].first;
    }
    void SetFirst(Att a, const QString& s);
    bool Modified(Att a) const;
    QString Ref(Att a) const;
    void SetRef(Att a, const QString& s)
    {
        m_att[int(a)].ref = s;
    }

    QString MultiValue(Multi m) const;
    void SetMulti(Multi m, const QString& s);
    QString MultiFirst(Multi m) const;
    void SetMultiFirst(Multi m, const QString& s);
    bool MultiModified(Multi m);
    QString MultiRef(Multi m) const;
    QString Line(Multi m, int k) const
    {
        return m_multi[int(m)].line[k - 1];
    }
    void SetLine(Multi m, int k, const QString& s)
    {
        m_multi[int(m)].line[k - 1] = s;
    }
    QString LineFirst(Multi m, int k) const
    {
        return m_multi[int(m)].lineFirst[k - 1];
    }
    void SetLineFirst(Multi m, int k, const QString& s);
    QString JoinOf(Multi m) const;

    QStringList Family(Att first) const;

    static void SplitIntoThreeLines(QString& sText, QString& sLine1, QString& sLine2, QString& sLine3);
    static QString JoinLinesWithBlank(const QString& sLine1, const QString& sLine2, const QString& sLine3);
    static QString JoinLinesWithCrLf(const QString& sLine1, const QString& sLine2, const QString& sLine3);
    static QString CrLfPositions(const QString& sText);

    std::array<Field, int(Att::Count)> m_att;
    std::array<MultiText, int(Multi::Count)> m_multi;
    QString m_sDocument;
};
