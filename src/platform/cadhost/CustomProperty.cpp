#include "platform/cadhost/CustomProperty.h"

#include <QRegularExpression>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

int CustomPropertyManager::Count() const
{
    if (Failing("CustomPropertyManager.Count"))
        return 0;
    return m_items.Count();
}

QStringList CustomPropertyManager::GetNames() const
{
    if (Failing("CustomPropertyManager.GetNames"))
        return {};
    return m_items.Names();
}

bool CustomPropertyManager::Add(const QString& name, int type, const QString& value)
{
    if (Failing("CustomPropertyManager.Add") || !m_items.NameFree(name))
        return false;
    m_items.Add(std::make_unique<CustomProperty>(name, type, value));
    return true;
}

bool CustomPropertyManager::Set(const QString& name, const QString& value)
{
    if (Failing("CustomPropertyManager.Set"))
        return false;
    CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property)
        return false;
    property->SetValue(value);
    return true;
}

bool CustomPropertyManager::Delete(const QString& name)
{
    if (Failing("CustomPropertyManager.Delete"))
        return false;
    return m_items.Remove(name, Qt::CaseInsensitive);
}

bool CustomPropertyManager::Get(const QString& name, QString& raw, QString& resolved) const
{
    raw.clear();
    resolved.clear();
    if (Failing("CustomPropertyManager.Get"))
        return false;
    const CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property)
        return false;
    raw = property->Value();
    resolved = m_doc ? ResolvePropertyLinks(raw, *m_doc, m_configuration) : raw;
    return true;
}

int CustomPropertyManager::GetType(const QString& name) const
{
    if (Failing("CustomPropertyManager.GetType"))
        return 0;
    const CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    return property ? property->Type() : 0;
}

namespace {

// Links to links resolve; a chain this deep is a loop.
constexpr int kMaxLinkDepth = 16;

QString Resolve(const QString& text, const ModelDoc& doc, const Configuration* configuration, int depth);

QString LinkedValue(const QString& name, const ModelDoc& doc, const Configuration* configuration, int depth)
{
    const CustomProperty* property = nullptr;
    if (configuration)
        property = configuration->CustomProperties().Items().Find(name, Qt::CaseInsensitive);
    if (!property)
        property = doc.CustomProperties().Items().Find(name, Qt::CaseInsensitive);
    if (property)
        return Resolve(property->Value(), doc, configuration, depth + 1);
    return doc.SystemPropertyValue(name);
}

QString Resolve(const QString& text, const ModelDoc& doc, const Configuration* configuration, int depth)
{
    if (depth > kMaxLinkDepth)
        return {};
    static const QRegularExpression link(QStringLiteral("\\$PRP:\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype from = 0;
    auto it = link.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        result += LinkedValue(match.captured(1), doc, configuration, depth);
        from = match.capturedEnd();
    }
    result += text.mid(from);
    return result;
}

} // namespace

QString ResolvePropertyLinks(const QString& text, const ModelDoc& doc, const Configuration* configuration)
{
    return Resolve(text, doc, configuration, 0);
}

} // namespace cadhost
