/*
 * Builds the text of an exchange file from a model's component tree, as numbered entities that
 * refer to each other by "#n". StepOf first writes the contexts, then the root's product
 * definition, then walks the components and adds a usage for each occurrence. StepData collects
 * the lines and remembers the definition made for each path. An entity's number is known only once
 * it is added, so a child's definition comes before the usage that names it.
 */
#include "platform/cadhost/StepFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ExportedComponents.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {
namespace {

// A string literal of the exchange format: quotes and backslashes doubled,
// characters beyond ASCII as \X2\ runs of four hex digits each, those
// beyond U+FFFF as \X4\ runs of eight.
QByteArray Literal(const QString& text)
{
    const auto printable = [](char32_t c) { return c >= 32 && c < 127; };
    const auto wide = [](char32_t c) { return c > 0xFFFF; };
    QByteArray out = "'";
    // Whole code points, so a surrogate pair counts as one character and can take the eight-digit
    // form.
    const QList<uint> chars = text.toUcs4();
    qsizetype i = 0;
    while (i < chars.size()) {
        const char32_t c = chars.at(i);
        if (printable(c)) {
            // The character goes out once here and once below, which doubles it.
            if (c == u'\'' || c == u'\\')
                out += char(c);
            out += char(c);
            ++i;
            continue;
        }
        const bool bWide = wide(c);
        out += bWide ? "\\X4\\" : "\\X2\\";
        // The first character always fits, so a run takes at least one and the outer loop moves
        // on. "Ось" becomes \X2\041E0441044C\X0\; a change of width ends the run and starts
        // another.
        for (; i < chars.size() && !printable(chars.at(i)) && wide(chars.at(i)) == bWide; ++i)
            out += QByteArray::number(chars.at(i), 16).toUpper().rightJustified(bWide ? 8 : 4, '0');
        out += "\\X0\\";
    }
    return out + "'";
}

class StepData {
public:
    // Numbers start at 1: the first entity becomes "#1=...;" and 1 is returned for references to
    // it.
    int Add(const QByteArray& entity)
    {
        m_data += '#' + QByteArray::number(++m_last) + '=' + entity + ";\n";
        return m_last;
    }
    static QByteArray Ref(int id) { return '#' + QByteArray::number(id); }
    // The product definition of the model named by its file, made once.
    int Definition(const QString& path)
    {
        // The whole path is the key, without regard to case, so equal base names in different
        // folders stay separate products.
        const QString key = path.toCaseFolded();
        if (const auto found = m_definitions.constFind(key); found != m_definitions.cend())
            return *found;
        const QByteArray id = Literal(QFileInfo(path).completeBaseName());
        // After the four context entities, the root's product is #5, its category #6, the
        // formation #7 and the definition #8, the number returned.
        const int product = Add("PRODUCT(" + id + ',' + id + ",''," + '(' + Ref(m_productContext) + "))");
        Add("PRODUCT_RELATED_PRODUCT_CATEGORY('part',$,(" + Ref(product) + "))");
        const int formation = Add("PRODUCT_DEFINITION_FORMATION('',''," + Ref(product) + ')');
        const int definition =
            Add("PRODUCT_DEFINITION('design',''," + Ref(formation) + ',' + Ref(m_definitionContext) + ')');
        m_definitions.insert(key, definition);
        return definition;
    }
    // A bolt used twice gets one definition and two usages. The recursion ends where
    // ExportedComponents returns nothing.
    void Components(const QList<ComponentPtr>& components, int parentDefinition)
    {
        for (const ComponentPtr& component : ExportedComponents(components)) {
            const int child = Definition(component->GetPathName());
            Add("NEXT_ASSEMBLY_USAGE_OCCURRENCE(" + Literal(component->Name()) + ',' + Literal(component->Name())
                + ",''," + Ref(parentDefinition) + ',' + Ref(child) + ",$)");
            Components(component->GetChildren(), child);
        }
    }
    // Must run before Definition, which would otherwise refer to #0.
    void Contexts()
    {
        const int application = Add("APPLICATION_CONTEXT('automotive design')");
        Add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," + Ref(application)
            + ')');
        m_productContext = Add("PRODUCT_CONTEXT(''," + Ref(application) + ",'mechanical')");
        m_definitionContext = Add("PRODUCT_DEFINITION_CONTEXT('part definition'," + Ref(application) + ",'design')");
    }
    const QByteArray& Data() const { return m_data; }

private:
    QByteArray m_data;
    int m_last = 0;
    int m_productContext = 0;
    int m_definitionContext = 0;
    QHash<QString, int> m_definitions;
};

} // namespace

QByteArray StepOf(const ModelDoc& model, const QString& fileName)
{
    const SuspendFailures suspended;
    StepData data;
    data.Contexts();
    // A model without a path goes by its title.
    const QString path = model.GetPathName().isEmpty() ? model.GetTitle() : model.GetPathName();
    const int root = data.Definition(path);
    data.Components(model.TopLevelComponents(), root);

    const QByteArray time = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('Tovrin CAD model'),'2;1');\nFILE_NAME(" + Literal(fileName)
           + ",'" + time
           + "',(''),(''),'Tovrin','Tovrin','');\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n"
             "ENDSEC;\nDATA;\n"
           + data.Data() + "ENDSEC;\nEND-ISO-10303-21;\n";
}

} // namespace cadhost
