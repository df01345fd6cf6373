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
    bool SetName(const QString& name);
    // The text as typed, links included.
    QString GetTextRaw() const;
    // The text as shown: property links resolved against the drawing.
    QString GetText() const;
    bool SetText(const QString& text);
    double X() const { return m_x; }
    double Y() const { return m_y; }
    bool SetPosition(double x, double y);
    double Height() const { return m_height; }
    bool SetHeight(double height);
    double Angle() const { return m_angle; }
    bool SetAngle(double angle);

private:
    ModelDoc* m_doc;
    Collection<Note>* m_owner;
    QString m_name;
    QString m_text;
    double m_x = 0;
    double m_y = 0;
    double m_height = 0.0035;
    double m_angle = 0;
};

} // namespace cadhost
