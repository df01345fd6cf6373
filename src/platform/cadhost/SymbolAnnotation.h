#pragma once
#include <QString>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class View;

// What symbols on a view share (surface-finish symbols, datum tags,
// tolerance frames, weld symbols): a name, the view, their annotation, and
// their selection as "name@view name" of their type word.
class SymbolAnnotation : public CadObject, public Annotated {
public:
    SymbolAnnotation(View* view, QString name, int annotationType)
        : m_view(view), m_name(std::move(name)), m_annotation(this, annotationType)
    {
        m_annotation.SetView(view);
    }

    SelectionKey KeyForSelection() const override;
    const QString& Name() const { return m_name; }
    View* OnView() const { return m_view; }
    Annotation* GetAnnotation() override;
    Annotation& SymbolData() { return m_annotation; }
    const Annotation& SymbolData() const { return m_annotation; }
    QString AnnotationName() const override { return m_name; }
    // Refused for a name another symbol of its kind on the view holds.
    bool RenameAnnotation(const QString& name) override;
    void AnnotationChanged() override;

protected:
    virtual QString TypeWord() const = 0;
    // The symbol of that name of the same kind on the view, if any.
    virtual const SymbolAnnotation* Holder(const QString& name) const = 0;
    // The collection that holds it learns the new name.
    virtual void Reindex(const QString& oldName) = 0;

private:
    View* m_view;
    QString m_name;
    Annotation m_annotation;
};

// A symbol held in a collection of its kind: T derives from SymbolOf<T>.
template <class T>
class SymbolOf : public SymbolAnnotation {
public:
    SymbolOf(View* view, Collection<T>* owner, QString name, int annotationType)
        : SymbolAnnotation(view, std::move(name), annotationType), m_owner(owner)
    {
    }

protected:
    const SymbolAnnotation* Holder(const QString& name) const override
    {
        return m_owner ? m_owner->Find(name) : nullptr;
    }
    void Reindex(const QString& oldName) override
    {
        if (m_owner)
            m_owner->Reindex(static_cast<T*>(this), oldName);
    }

private:
    Collection<T>* m_owner;
};

} // namespace cadhost
