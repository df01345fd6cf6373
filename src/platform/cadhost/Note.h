#pragma once
#include <QString>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;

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

    // --- layout of the text (NoteLayout.cpp)
    // The height the note gives for its text: one line's character height.
    double GetHeight() const;
    // Its annotation's visibility: 1 shown, 3 hidden.
    int GetVisible() const;
    bool SetVisible(int state);
    // 1 left, 2 centre, 3 right.
    int GetTextJustification() const;
    bool SetTextJustification(int justification);
    // Balloon style (0 none) and size.
    int BalloonStyle() const { return m_balloonStyle; }
    int BalloonSize() const { return m_balloonSize; }
    bool SetBalloon(int style, int size);
    // Only from application version 25 on: raises on older ones, which lack it.
    int GetTextVerticalJustification() const;
    bool SetTextVerticalJustification(int alignment);

private:
    ModelDoc* m_doc;
    Collection<Note>* m_owner;
    QString m_name;
    QString m_text;
    double m_x = 0;
    double m_y = 0;
    double m_height = 0.0035;
    double m_angle = 0;
    int m_visible = 1;
    int m_justification = 1;
    int m_balloonStyle = 0;
    int m_balloonSize = 0;
    int m_verticalAlignment = 0;
};

} // namespace cadhost
