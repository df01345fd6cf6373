#pragma once
#include <QColor>
#include <QString>

#include "app/options/OptionsEdits.h"
#include "app/options/OptionsTitleRules.h"

// What applying the settings window's edits does to the windows: the
// settings window implements it, so the rules below need none.
class OptionsApplyView {
public:
    virtual ~OptionsApplyView() = default;
    // The symbol boxes and labels shown for the mark type just stored.
    virtual void SymbolsShow(const QString& sType) = 0;
    // The specification window's recognition status line and its rebuild
    // (only when its component list has rows), the component selected again
    // only while the recognition is off.
    virtual void ObozRecognitionShow(bool bOn) = 0;
    // The line breaks of the multi-line note kept in the database; false
    // when the database could not take them.
    virtual bool ApprovalNoteToDatabase(const QString& sNote) = 0;
    // The note box given the note as prepared.
    virtual void ApprovalNoteShow(const QString& sNote) = 0;
    // The specification window rebuilt, the selected component kept.
    virtual void SpecRebuild() = 0;
    // The current Excel sheet's headings in the language now set, when it
    // is a variant-A editing sheet.
    virtual void SpecHeadingsRewrite() = 0;
    // The title-block window's change-sheet field given cfgIzmlValue where
    // IzmlFollows says so.
    virtual void IzmlValueShow() = 0;
    virtual void EditInfoShow(bool bVisible) = 0;
    // The caption and tip of the specification window's execution-codes box.
    virtual void CodeViewCaptionShow() = 0;
    // The title-block window's markers from arrAttrCatalog.
    virtual void ToParamMarkersShow() = 0;
};

namespace OptionsApply {

// Writes every pending edit whose changed flag is set, in the fixed order
// and in one write of the store, brings its global up to date and clears
// the flag (a read-back value that differs from the pending one keeps it
// set), and carries out the follow-ups through the view. A store that
// cannot be written is reported once as "cmdApply_Click: " and the reason;
// then no entry is written and every one stays flagged. A note the
// database cannot take is reported as «База данных не доступна» and stays
// flagged; the later entries are applied all the same.
void Apply(OptionsEdits& edits, const OptionsTitle::AttrCatalogWork& work, OptionsApplyView& view);

// The check box caption and tip of the execution codes for a project index
// name: "Шифры исполнений" and "Показывать шифры исполнений".
QString CodeViewCaption(const QString& sProjIndexName);
QString CodeViewTip(const QString& sProjIndexName);

// Whether the title block's change-sheet field takes the applied value:
// a change number other than "—" and some text in either field.
bool IzmlFollows(const QString& sIzme, const QString& sIzml);

// A title-block marker of catalogue row nRow: shown when the row goes to
// the drawing, cyan when it has a model property, else white; hidden and
// white for a title block opened from the specification window.
struct MarkerLook {
    bool bVisible = false;
    QColor color;
};
MarkerLook ToParamMarker(int nRow, bool bFromSpec);

} // namespace OptionsApply
