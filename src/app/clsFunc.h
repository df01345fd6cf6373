#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

class IHalvinLookups;

// The shared string rules: designations, standard products and their sort
// keys, numbers pulled out of free text, material quantities with their
// units, one-line and comparison forms, and the sort and search of
// two-dimensional tables. Only the work-buffer text and the database
// reference are kept between calls.
class clsFunc {
public:
    clsFunc();

    // Write-only: the database the name keys look documents up in. Unset,
    // the name keys behave as with an empty database.
    void SetHalvin(IHalvinLookups* pHalvin) { m_pHalvin = pHalvin; }

    // The marker that opens the blank-part note of a name.
    static QString ZAGOTOV_DLYA();

    // Scales a quantity to a readable unit (sUnit changes in place) and
    // formats it; lengths in metres and weights in kilograms on request.
    QString FormatedMaterialQuantity(float q, QString& sUnit, bool bLenInMeters, bool bWieghtInKg) const;
    QString FormatedMaterialValue(float q) const;

    bool StandardProduct(const QString& sNaim, const QStringList& arrStd, QString& sStan) const;
    // The standard part of a name («ГОСТ 7798-70»), or an empty (null) text.
    QString StandardWithNumber(const QString& sNaim, const QStringList& arrStd) const;
    // The first abbreviation of the list that the name holds before a digit,
    // or an empty (null) text.
    QString AbbrStanOrg(const QString& sNaim, const QStringList& arrStd) const;

    QString BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode) const;
    QString BaseOboz(const QString& sObozIsp) const;

    QString ExtractNaturalNumber(const QString& sStr, QString& sPrefix, QString& sSuffix) const;
    QString ExtractRealNumber(const QString& sStr, QString& sUnit, QString& sPrefix, QString& sSuffix) const;

    // Sort keys.
    QString StringForNumericSort(const QString& sText) const;
    QString StanForSort(const QString& sNaim, const QStringList& arrStd, QString& sStanWithNumb,
                        QString& sNameBeforeStan, QString& sStanNumb) const;
    QString NaimBeforeStanForSort(const QString& sNaim, const QStringList& arrStd) const;
    QString NaimBeforeDocumForSort(const QString& sNaim) const;

    // One line, single blanks, no blanks around hyphens; in place.
    static void SingleString(QString& sString);
    // A form in which case, blanks, dashes, quotes, punctuation and
    // look-alike Cyrillic letters no longer matter.
    static QString StringForCompare(const QString& sText);
    // The name of a blank-part line; the words from the first capitalised
    // long word on go to sAfterNaim.
    static QString NaimFrom_WD_Zagot(const QString& sNaim, QString& sAfterNaim);

    // Blanks the fixed-length buffer and writes the pieces one after the
    // other from its start, up to the first empty piece; the length stays.
    void StrCon(QString& sRezult, const QString& str0 = {}, const QString& str1 = {}, const QString& str2 = {},
                const QString& str3 = {}, const QString& str4 = {}, const QString& str5 = {}, const QString& str6 = {},
                const QString& str7 = {}, const QString& str8 = {}, const QString& str9 = {}, const QString& str10 = {},
                const QString& str11 = {}, const QString& str12 = {}, const QString& str13 = {}) const;

    // Tables t(field, row). Orders records ul..ub by field nInd (by the
    // number-order keys when bNumAsNum); not stable.
    void SortTwoDimArray(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum) const;
    void RearrangementArrayItems(Table2D& arrItems, qsizetype i, qsizetype j) const;
    // First row, from 0, whose field indFind equals strFind ignoring case; -1.
    qsizetype FindTwoDimArray(const Table2D& arr2D, QStringView strFind, qsizetype indFind) const;

private:
    QString NameKey(const QString& t) const;
    void QuickSort(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum) const;

    QString m_sBlanks;
    IHalvinLookups* m_pHalvin = nullptr;
};
