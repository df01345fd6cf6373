#pragma once
#include <QString>
#include <optional>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;

// What the upper or lower text of a BOM balloon shows.
enum BalloonTextKind : int { BalloonCustom = 1, BalloonItemNumber = 2, BalloonQuantity = 3 };

// A note on a drawing view or in a sheet format. Position and height are in
// metres, the angle in radians.
class Note : public CadObject {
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
    // formatting tags ("<PARA ...>", "<FONT ...>") dropped.
    QString GetText() const;
    bool SetText(const QString& text);
    double X() const { return m_x; }
    double Y() const { return m_y; }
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
    Annotation* GetAnnotation();
    const Annotation& NoteAnnotation() const { return m_annotation; }
    Annotation& NoteAnnotation() { return m_annotation; }
    // The view the note stands on; none in a sheet format.
    void PlaceOn(View* view) { m_annotation.SetView(view); }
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

private:
    struct BalloonTexts {
        int upperKind = BalloonItemNumber;
        int lowerKind = BalloonCustom;
        QString lowerText;
    };
    // The note's own text as shown: tags dropped, links resolved.
    QString ResolvedText() const;

    ModelDoc* m_doc;
    Collection<Note>* m_owner;
    QString m_name;
    QString m_text;
    double m_x = 0;
    double m_y = 0;
    double m_height = 0.0035;
    double m_angle = 0;
    int m_justification = 1;
    int m_balloonStyle = 0;
    int m_balloonSize = 0;
    int m_verticalAlignment = 0;
    Annotation m_annotation;
    std::optional<BalloonTexts> m_balloon;
};

} // namespace cadhost
