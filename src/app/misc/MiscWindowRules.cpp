/*
 * Works out what a tools window shows from stored texts and flags: the starting tab, captions, a
 * sheet list and roughness values. Each function stands alone and keeps no state; TabAtLoad alone
 * calls back, through the two predicates it is given.
 */
#include "app/misc/MiscWindowRules.h"

namespace MiscRules {

int TabAtLoad(const QString& sTabLast, const std::function<bool()>& isDraw, const std::function<bool()>& isAsse)
{
    if (sTabLast == u"1")
        return isDraw() ? kTabDraw : kTabCont;
    if (sTabLast == u"2")
        return isAsse() ? kTabAsse : kTabCont;
    if (sTabLast == u"3")
        return kTabCont;
    return kTabDraw;
}

QString RenameButtonCaption(bool bViews, bool bDatumTags, bool bSurfaces, bool bDims)
{
    QStringList kinds;
    // The order of the pairs is the order in the caption: views and dimensions chosen give
    // "изображения, размеры".
    const std::pair<bool, const char*> words[] = {
        {bViews, "изображения"}, {bDatumTags, "базы"}, {bSurfaces, "поверхности"}, {bDims, "размеры"}};
    for (const auto& [bChosen, word] : words)
        if (bChosen)
            kinds << QString::fromUtf8(word);
    if (kinds.isEmpty())
        return {};
    return QStringLiteral("Переименовать\r\n") + kinds.join(QStringLiteral(", "));
}

QString RenOrderCaption(const QString& sViewRenameOrder)
{
    // Only the exact text "0" gives "детей"; an empty or unknown setting gives "родителей".
    return QStringLiteral("Изображения — в порядке следования видов-")
           + (sViewRenameOrder == u"0" ? QStringLiteral("детей") : QStringLiteral("родителей"));
}

QString StdLabelsCaption(const QString& sLetters)
{
    // 14 letters with the blanks between them.
    constexpr int kStdLabelsShown = 27;
    // A shorter text is taken whole and still gets the dots.
    return sLetters.left(kStdLabelsShown) + QStringLiteral("...");
}

SheetNamesShown SheetNamesText(const QString& sList)
{
    // The mark is looked for in sList before the next step removes it from the shown text.
    SheetNamesShown shown{sList, sList.contains(u'@')};
    shown.sText.remove(u'@');
    return shown;
}

QStringList SFValueList(const QString& sParam)
{
    const QString sTrimmed = sParam.trimmed();
    const char* sValues = "";
    if (sTrimmed == u"Ra")
        sValues = "100 50 25 12,5 6,3 3,2 1,6 0,80 0,40 0,20 0,100 0,050 0,025 0,012";
    else if (sTrimmed == u"Rz")
        sValues = "400 200 100 50 25 12,5 6,3 3,2 1,6 0,80 0,40 0,20 0,100 0,050 0,025";
    else if (sTrimmed == u"Rmmax")
        sValues = "1600 400 200 100 50 25 12,5 6,3 3,2";
    // An unknown parameter leaves the text empty, and skipping empty parts makes that an empty
    // list, not a list with one blank entry.
    return QString::fromLatin1(sValues).split(u' ', Qt::SkipEmptyParts);
}

} // namespace MiscRules
