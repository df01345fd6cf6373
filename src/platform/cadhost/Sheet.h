#pragma once
#include <QList>
#include <QString>

#include "platform/cadhost/Collection.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/SheetFormat.h"
#include "platform/cadhost/View.h"

namespace cadhost {

class DrawingDoc;

// Paper size and template codes of a sheet's property list: every sheet here
// has a size of its own and its format from a template file.
enum SheetCodes : int { PaperUserDefined = 12, TemplateCustom = 12, TemplateNone = 13 };

// A sheet's width and height, metres: the smallest and the largest page a
// PDF file has (3 and 14,400 points); a sheet of another size could not be
// printed.
inline constexpr double kMinSheetSize = 0.001;
inline constexpr double kMaxSheetSize = 5.08;

// A drawing sheet: size in metres, scale, projection, the sheet format's
// template name and notes, and its views, its own view first.
class Sheet {
public:
    Sheet(DrawingDoc* drawing, const QString& name);

    const QString& Name() const { return m_name; }
    DrawingDoc* Drawing() const { return m_drawing; }
    // What its drawing's file holds of the sheet changed: the drawing counts
    // a change (ModelDoc::NoteChange).
    void NoteChange();
    QString GetName() const;
    bool SetName(const QString& name);
    // Width and height in metres; false for a size outside kMinSheetSize to
    // kMaxSheetSize.
    void GetSize(double& width, double& height) const;
    bool SetSize(double width, double height);
    double ScaleNumerator() const { return m_scale1; }
    double ScaleDenominator() const { return m_scale2; }
    // Sets the sheet's scale. viewsFollow: the views drawn at the sheet's
    // scale take the new one; rebuild: the drawing is rebuilt afterwards.
    bool SetScale(double numerator, double denominator, bool viewsFollow = false, bool rebuild = false);
    // Paper size code, template code, scale numerator, scale denominator,
    // first-angle flag (1 or 0), width, height.
    QList<double> GetProperties() const;
    bool FirstAngle() const { return m_firstAngle; }
    void SetFirstAngle(bool firstAngle);
    QString GetTemplateName() const;
    // The sheet takes its format from the template file: the format then
    // bears the template's name.
    bool SetTemplateName(const QString& name);
    // The format's own name, else the template's file name without folder
    // and extension, else "Основная надпись". Its notes are selected as
    // "note@format name".
    QString GetSheetFormatName() const;
    bool SetSheetFormatName(const QString& name);
    // The same for the model's own work.
    QString FormatName() const;
    // The name the format was given, empty when it bears the template's.
    const QString& OwnFormatName() const { return m_formatName; }

    Collection<Note>& FormatNotes() { return m_formatNotes; }
    const Collection<Note>& FormatNotes() const { return m_formatNotes; }
    Note* AddFormatNote(const QString& name, const QString& text);
    // The format's lines and sketches (SheetFormat.h).
    FormatGeometry& Format() { return m_format; }
    const FormatGeometry& Format() const { return m_format; }
    // The sheet without a format: no template, notes, lines or sketches.
    void RemoveFormat();
    // Sets a driving dimension of a format sketch, metres; the sketch's
    // lines follow and the notes it holds to its right or top edge move
    // with them. False for no such sketch or dimension, or a value not
    // above zero.
    bool SetFormatDimension(const QString& sketch, const QString& dimension, double value);
    // Paper size and template codes, scale, projection and size at once
    // (a size as SetSize takes it); template code 13 takes the format off.
    bool SetProperties2(int paperSize, int templateIn, double scale1, double scale2, bool firstAngle, double width,
                        double height);
    // Writes the sheet's format, with the sheet's size, as a template file;
    // false with the reason when it is not written.
    bool SaveFormat(const QString& path, QString* error = nullptr);

    View* SheetView() const { return m_views.At(0); }
    Collection<View>& Views() { return m_views; }
    const Collection<View>& Views() const { return m_views; }
    View* AddView(const QString& name, int type, const QString& typeName);
    // The sheet's feature in the drawing's tree.
    Feature* TreeFeature() { return &m_feature; }

private:
    DrawingDoc* m_drawing;
    QString m_name;
    double m_width = 0.297;
    double m_height = 0.21;
    double m_scale1 = 1;
    double m_scale2 = 1;
    bool m_firstAngle = true;
    QString m_template;
    QString m_formatName;
    Collection<Note> m_formatNotes;
    FormatGeometry m_format;
    Collection<View> m_views;
    Feature m_feature;
};

} // namespace cadhost
