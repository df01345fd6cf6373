/*
 * Chooses between a singular and a plural heading for the notes. The first note picks a row of
 * kStyles, and the later notes are matched against that row's patterns only. NoteHead changes the
 * notes in place, while NoteHeadSpaced applies the same plural test to the whole list and changes
 * nothing.
 */
#include "specification/SpecNotes.h"

#include <array>

#include "app/VbText.h"

namespace Spec {

namespace {

const QString sPlural = QStringLiteral("Примечания.");
const QString sIndent = QStringLiteral("   ");

struct NoteStyle {
    const char16_t* first;
    const char16_t* plural;
    const char16_t* further1;
    const char16_t* further2;
    // Styles "1." and "* ": a note matching further2 is indented even
    // before the heading is plural.
    bool bFurther2Always;
};

// Text::Like patterns: "#" is one digit, a bare "*" any text, and "[*]" a literal asterisk, so
// "[*][*] *" matches "** text".
const std::array<NoteStyle, 4> kStyles = {{
    {u"1 *", u"2 *", u"# *", u"## *", false},
    {u"1)*", u"2)*", u"#)*", u"##)*", false},
    {u"1.*", u"2.*", u"#.*", u"##.*", true},
    {u"[*] *", u"[*][*] *", u"[*][*][*] *", u"[*][*][*][*] *", true},
}};

const NoteStyle* StyleOf(const QString& sFirstNote)
{
    for (const NoteStyle& style : kStyles)
        if (Text::Like(sFirstNote, QString::fromUtf16(style.first)))
            return &style;
    return nullptr;
}

bool Matches(const QString& sNote, const char16_t* pattern)
{
    return Text::Like(sNote, QString::fromUtf16(pattern));
}

} // namespace

// Call it once per list: an indented first note no longer matches a style. sHead is also read, so
// it must not come in holding "Примечания." from earlier notes.
void NoteHead(QString& sHead, QStringList& arrNote, qsizetype nLast, qsizetype& nFirst)
{
    if (arrNote.isEmpty())
        return;
    if (nLast == 0) {
        // nFirst keeps the caller's value here.
        sHead = QStringLiteral("Примечание — ") + arrNote[0];
        return;
    }
    if (const NoteStyle* style = StyleOf(arrNote[0])) {
        for (qsizetype i = 1; i <= nLast && i < arrNote.size(); ++i) {
            QString& sNote = arrNote[i];
            bool bIndent = false;
            if (Matches(sNote, style->plural)) {
                bIndent = true;
                // From here on sHead doubles as the flag that lets the following notes be
                // indented. "1 a", "2 b", "3 c" all end up with three blanks in front, under the
                // plural heading.
                sHead = sPlural;
            } else if (style->bFurther2Always) {
                bIndent = (sHead == sPlural && Matches(sNote, style->further1)) || Matches(sNote, style->further2);
            } else {
                bIndent = sHead == sPlural && (Matches(sNote, style->further1) || Matches(sNote, style->further2));
            }
            if (bIndent)
                sNote = sIndent + sNote;
        }
    }
    if (sHead != sPlural) {
        sHead = QStringLiteral("Примечание — ") + arrNote[0];
        nFirst = 1;
    } else {
        // Note 0 waits until now because only the loop shows whether it is listed or becomes part
        // of the heading.
        arrNote[0] = sIndent + arrNote[0];
        nFirst = 0;
    }
}

QString NoteHeadSpaced(const QStringList& arrNote)
{
    const NoteStyle* style = arrNote.size() > 1 ? StyleOf(arrNote[0]) : nullptr;
    if (style) {
        for (qsizetype i = 1; i < arrNote.size(); ++i)
            if (Matches(arrNote[i], style->plural))
                return QStringLiteral("П р и м е ч а н и я.");
    }
    return QStringLiteral("П р и м е ч а н и е — ");
}

} // namespace Spec
