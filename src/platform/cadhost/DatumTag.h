#pragma once
#include <QString>

#include "platform/cadhost/SymbolAnnotation.h"

namespace cadhost {

// A datum tag on a view: its label. Selected as "name@view" of "DATUMTAG".
class DatumTag : public SymbolOf<DatumTag> {
public:
    DatumTag(View* view, Collection<DatumTag>* owner, QString name)
        : SymbolOf(view, owner, std::move(name), AnnotationDatumTag)
    {
    }
    int SelectionType() const override { return SelDatumTags; }

    QString GetLabel() const;
    // False, the label kept, for a tag that refuses labels.
    bool SetLabel(const QString& label);

    // --- the stand-in's own
    const QString& Label() const { return m_label; }
    bool RefusesLabel() const { return m_refusesLabel; }
    void SetRefusesLabel(bool refuses)
    {
        m_refusesLabel = refuses;
        AnnotationChanged();
    }

protected:
    QString TypeWord() const override { return QStringLiteral("DATUMTAG"); }

private:
    QString m_label;
    bool m_refusesLabel = false;
};

} // namespace cadhost
