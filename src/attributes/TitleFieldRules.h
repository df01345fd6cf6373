#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The editing rules of the title-block window's designation, name, material,
// supplier and technologist fields that need no window. Texts hold CR LF
// between lines, as the program keeps them.
namespace TitleFields {

// True when the item is not empty and equals, case ignored, one element of
// the list brought to one line.
bool ItemIsExist(const QStringList& arrList, const QString& sItem);

// What the paste buttons beside the designation show: button 0 offers the
// file name, button 1 the drawing's properties (its tool tip is left as it
// was when the drawing shows neither a part nor an assembly).
struct PasteButtons {
    bool bFileVisible = false;
    QString sFileTip;
    bool bPropsVisible = false;
    std::optional<QString> sPropsTip;
};
// sNaim on one line already; sFromFile as read ("(пусто)" for no file),
// its bracketed tail ignored in the comparison.
PasteButtons PasteButtonsFor(const QString& sOboz, const QString& sNaim, const QString& sIzme, const QString& sFromFile,
                             const QString& sFromProps, bool bSpecMode, bool bShowsModel);

// A clipboard text of a designation and a name set apart by a run of five
// blanks (not at its start): both trimmed. False, outputs untouched, for
// any other text.
bool ClipboardObozNaim(const QString& sClip, QString& sOboz, QString& sNaim);

// The document code of a designation: the text after its first blank,
// trimmed; "" without a blank.
QString DocCodeOfOboz(const QString& sOboz);
// The designation carrying the document code: unchanged when it already
// ends with the code or the code is empty; else its part before the first
// blank (all of it without one), a blank and the code.
QString ObozWithDocCode(const QString& sOboz, const QString& sCode);

// A material made from a blank: its one-line record text holds "Загот"
// when the blanks are taken out.
bool IsBlankMate(const QString& sMateForDB);

// The field's text and caret (characters before it, CR LF counting two)
// after a key in a blank material: Enter beside a blank turns that blank
// into a line break, Backspace just after and Delete just before a line
// break turn it into a blank; the text tidied (one blank between words,
// none beside a break, no empty lines). The caret stands after the break
// or blank made. Any other key or place changes nothing (nullopt).
struct MateKeyEdit {
    QString sText;
    int nCaret = 0;
};
std::optional<MateKeyEdit> BlankMateKey(const QString& sText, int nCaret, int nKeyCode);

// The supplier and technologist combos open: always outside the client
// mode; within it only for a logged-in user on the comma list of logins
// (case ignored) whose developer or checker field names a current worker.
bool SuppTechEnabled(bool bClientMode, const QString& sLogins, const QString& sUser, const QString& sName,
                     const QStringList& arrWorkers);

} // namespace TitleFields
