#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One component occurrence of the specified assembly in one execution: its
// specification line, designation, name, quantity, section, item number,
// files, mass and sizes, its drawing, and its links to blanks, finished
// parts and substitutes (the ...ID fields are indexes into arrOccu).
// Section codes are the one-character texts "0" to "8" in the order of the
// specification's sections; "9" keeps a record out of them.
// Members are named as the rest of the program reaches them: a property's
// getter is its name, the setter "set_" + name.
class clsOccu {
public:
    QString CompName;
    QString RefDes; // reference designators, a comma list
    qint32 OccuNumber = 0;
    qint32 OccuID = 0;
    QString CompPozi;
    QString LineOld;
    QString LineNew; // the specification line as it will be written
    QString ObozOld;
    QString ObozNew;
    QString DescOld;
    QString DescNew;
    QString SnumOld;
    QString SnumNew;
    QString DirProjects;
    QString ProjName;
    QString Filename;
    QString FullFileName;
    QString Material;
    QString Mass;
    QString Density;
    QString Pieces;
    QString Area;
    QString Volume;
    QString DrawPath;
    QString DrawOboz;
    QString DrawSize;
    QString DrawPrim;
    QString VarCode;
    QString VarNumb;
    QString VarLite;
    QString InstanceName;
    bool ThisLeaderNote = false;
    bool ThisVirtComp = false;
    bool ThisFinished = false;
    QString ZagotPath;
    bool ThisZagot = false;
    qint32 ZagotID = 0;
    QString FinishedPath;
    int ThisAdaptedAsse = 0; // 1: named by another record as its source
    bool PartOfBoughtArticle = false;
    bool ThisDetachable = false;
    QString SubstitutePath;
    qint32 SubstituteID = 0;
    QString SubstitutePozi;
    bool ThisSubstitute = false;
    QString DetachablePath;
    QString DetachablePozi;
    QString SubstitutePrim;
    QString PoziAsPrev;
    QString ObozForWiring;
    qint32 SeeItemIndex = 0;
    bool ConstData = false;

    // False when the line begins with "—".
    bool IncludedInBOM() const;
    QString RefDesChar() const;

    qint32 OccuNumberOld() const { return m_nOccuNumberOld; }
    // Also sets OccuNumber.
    void set_OccuNumberOld(qint32 v);

    // The stored code, or "9" for the Dalvo client's standard and other
    // items whose models lie outside its two library folders.
    QString Sect() const;
    void set_Sect(const QString& s) { m_sSect = s; }
    // "" for "9" and for any text that is no section code.
    QString SectName() const;

    QString PoziOld() const { return m_sPoziOld; }
    // Also sets CompPozi.
    void set_PoziOld(const QString& s);

    QStringList FinishedPaths() const { return m_arrFinishedPaths; }
    void set_FinishedPaths(const QStringList& paths) { m_arrFinishedPaths = paths; }

    bool ForWiring() const { return !ObozForWiring.isEmpty(); }

    QString PoziAsPrevOld() const { return m_sPoziAsPrevOld; }
    // Also sets PoziAsPrev.
    void set_PoziAsPrevOld(const QString& s);

    QString SubstitutePathOld() const { return m_sSubstitutePathOld; }
    // Also sets SubstitutePath.
    void set_SubstitutePathOld(const QString& s);

    // The stored quantity, or Mass when none is stored.
    QString Quantity() const;
    void set_Quantity(const QString& s) { m_sQuantity = s; }

    // Sizes are stored without trailing decimal zeros, their units in
    // Cyrillic letters.
    QString Lenght() const { return m_sLenght; }
    void set_Lenght(const QString& s);
    QString Width() const { return m_sWidth; }
    void set_Width(const QString& s);
    QString Height() const { return m_sHeight; }
    void set_Height(const QString& s);

    // Ten characters: the text after the last ":" of the line set to the
    // right, VarNumb written over its start.
    QString QualifierForSort() const;

    // The name of LineNew (OccuSpecName), parsed again only after the line
    // changed: sorting and table building ask for it many times a record.
    const QString& SpecName() const;

private:
    static QString DimensionWithoutZeros(const QString& v);
    // One empty path, which new records share until theirs are set: a list
    // of their own would cost each record an allocation.
    static const QStringList& OneEmptyPath();

    QString m_sSect;
    QString m_sQuantity;
    QString m_sLenght;
    QString m_sWidth;
    QString m_sHeight;
    QString m_sPoziOld;
    qint32 m_nOccuNumberOld = 0;
    QString m_sPoziAsPrevOld;
    QString m_sSubstitutePathOld;
    QStringList m_arrFinishedPaths = OneEmptyPath();
    mutable QString m_sSpecNameLine; // the line m_sSpecName was parsed from
    mutable QString m_sSpecName;
    mutable bool m_bSpecNameKnown = false;
};
