#pragma once
#include <QString>
#include <memory>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;
class Sheet;

// The height of a new note's capitals, in metres.
inline constexpr double kNoteHeight = 0.0035;

// A note's text as typed, as it shows: without its formatting tags
// ("<PARA ...>", "<FONT ...>"), the property links resolved in the
// document (none without one) for the sheet the note is shown on.
QString ShownNoteText(const QString& typed, const ModelDoc* doc, const Sheet* shownOn);

// What the upper or lower text of a BOM balloon shows.
enum BalloonTextKind : int { BalloonCustom = 1, BalloonItemNumber = 2, BalloonQuantity = 3 };

// A note on a drawing view or in a sheet format. Position and height are in
// metres, the angle in radians.
class Note : public CadObject, public Annotated {
public:
    // owner: the collection that holds the note, told of a new name.
    Note(ModelDoc* doc, Collection<Note>* owner, QString name, QString text = {})
        : m_doc(doc), m_owner(owner), m_name(std::move(name)), m_text(std::move(text))
    {
    }

    int SelectionType() const override { return SelNotes; }
    SelectionKey KeyForSelection() const override;

    const QString& Name() const { return m_name; }
    QString GetName() const;
    // Refused for a name another note of the same place holds: the note
    // keeps its name.
    bool SetName(const QString& name);
    // The text as typed, links and formatting tags included.
    QString GetTextRaw() const;
    // The text as shown: property links resolved against the drawing,
    // formatting tags ("<PARA ...>", "<FONT ...>") dropped, modifier tags
    // ("<MOD-DIAM>") kept, an object tag shown as "<OBJECT >", and
    // "<VLLABEL>" as the label of the mark of the note's view (LabelNote.cpp).
    QString GetText() const;
    // False, the text kept, for a note that refuses texts. After command
    // 1811 on a label note the text is the label of its view's mark, and
    // the note keeps its typed text (LabelNote.cpp).
    bool SetText(const QString& text);
    double X() const { return m_annotation.X(); }
    double Y() const { return m_annotation.Y(); }
    bool SetPosition(double x, double y);
    double Height() const { return m_height; }
    bool SetHeight(double height);
    double Angle() const { return m_angle; }
    bool SetAngle(double angle);

    // --- its annotation, and the note as a BOM balloon (Balloon.cpp): the
    // upper text is the note's own, its text of kind 1; texts of kinds 2
    // and 3 show the item number and the quantity of the row that lists
    // the component it is attached to (or the sub-assembly above it) in the
    // first BOM table of its sheet.
    Annotation* GetAnnotation() override;
    QString AnnotationName() const override { return m_name; }
    bool RenameAnnotation(const QString& name) override { return SetName(name); }
    void AnnotationChanged() override;
    const Annotation& NoteAnnotation() const { return m_annotation; }
    Annotation& NoteAnnotation() { return m_annotation; }
    // The view the note stands on; none in a sheet format.
    void PlaceOn(View* view) { m_annotation.SetView(view); }
    // The sheet whose format holds the note.
    void PlaceInFormatOf(const Sheet* sheet) { m_formatOf = sheet; }
    bool IsBomBalloon() const;
    // A BalloonTextKind; 0 for a note that is no balloon.
    int GetBomBalloonTextKind(bool upper) const;
    // The upper or lower text as shown.
    QString GetBomBalloonText(bool upper) const;
    // Both texts at once; a text is kept only for kind 1. False for a note
    // that is no balloon and for another kind.
    bool SetBomBalloonText(int upperKind, const QString& upperText, int lowerKind, const QString& lowerText);
    // What a text of that kind would show in that place now, without
    // switching to it.
    QString GetBomBalloonTextOfKind(int kind, bool upper) const;
    // Makes the note a balloon.
    void MakeBomBalloon(int upperKind, int lowerKind, const QString& lowerText);
    // The kinds and the lower custom text of a balloon, for its file.
    bool BalloonKinds(int& upperKind, int& lowerKind, QString& lowerText) const;

    // --- layout of the text (NoteLayout.cpp)
    // The height the note gives for its text: one line's character height.
    double GetHeight() const;
    // 1 left, 2 centre, 3 right.
    int GetTextJustification() const;
    bool SetTextJustification(int justification);
    // Balloon style (0 none) and size of the note's frame.
    int BalloonStyle() const { return m_balloonStyle; }
    int BalloonSize() const { return m_balloonSize; }
    bool SetBalloon(int style, int size);
    // Only from application version 25 on: raises on older ones, which lack it.
    int GetTextVerticalJustification() const;
    bool SetTextVerticalJustification(int alignment);

    // --- leader and attachment, label notes (LabelNote.cpp)
    bool HasLeader() const;
    void SetLeader(bool leader)
    {
        m_leader = leader;
        AnnotationChanged();
    }
    bool Leader() const { return m_leader; }
    // Attached to an entity of the model, or marked so in its file.
    bool IsAttached() const;
    void SetAttached(bool attached)
    {
        m_attached = attached;
        AnnotationChanged();
    }
    bool AttachedFlag() const { return m_attached; }
    // Typed with "<VLLABEL>": the label note of its view.
    bool IsLabelNote() const;
    // The next text set is the label of the view's mark.
    void EditLabelNext() { m_labelEdit = true; }
    bool RefusesText() const { return m_refusesText; }
    void SetRefusesText(bool refuses)
    {
        m_refusesText = refuses;
        AnnotationChanged();
    }
    // The next note of its place; nullptr after the last.
    Note* GetNext() const;

private:
    struct BalloonTexts {
        int upperKind = BalloonItemNumber;
        int lowerKind = BalloonCustom;
        QString lowerText;
    };
    // The note's own text as shown: tags dropped, links resolved.
    QString ResolvedText() const;
    // The sheet the note is shown on: its format's, its view's; none.
    const Sheet* ShownOn() const;

    ModelDoc* m_doc;
    Collection<Note>* m_owner;
    const Sheet* m_formatOf = nullptr;
    QString m_name;
    QString m_text;
    double m_height = kNoteHeight;
    double m_angle = 0;
    int m_justification = 1;
    int m_balloonStyle = 0;
    int m_balloonSize = 0;
    int m_verticalAlignment = 0;
    Annotation m_annotation{this, AnnotationNote};
    // Only for a BOM balloon: a drawing may hold hundreds of thousands of notes.
    std::unique_ptr<BalloonTexts> m_balloon;
    bool m_leader = false;
    bool m_attached = false;
    bool m_labelEdit = false;
    bool m_refusesText = false;
};

} // namespace cadhost
