#pragma once
#include <QString>
#include <QStringList>

#include "platform/cadhost/SymbolAnnotation.h"

namespace cadhost {

// A weld symbol on a view: texts by index, read only. Selected as
// "name@view" of "WELD".
class WeldSymbol : public SymbolOf<WeldSymbol> {
public:
    WeldSymbol(View* view, Collection<WeldSymbol>* owner, QString name, QStringList texts)
        : SymbolOf(view, owner, std::move(name), AnnotationWeld), m_texts(std::move(texts))
    {
    }
    int SelectionType() const override { return SelWelds; }

    int GetTextCount() const;
    // Indices from 0; empty out of range.
    QString GetText(int index) const;

    // --- the stand-in's own
    const QStringList& Texts() const { return m_texts; }

protected:
    QString TypeWord() const override { return QStringLiteral("WELD"); }

private:
    QStringList m_texts;
};

} // namespace cadhost
