/*
 * Keeps the custom properties of a document or configuration and works out the values they show. A
 * manager call first passes its own name to Failing and, if that says so, gives its answer for
 * failure without touching the collection. Lookups ignore case, and a successful edit ends in
 * Changed, which tells the document. Reads hand a property's text to LinkResolver, where Resolve
 * and LinkedValue call each other until the nested links are replaced.
 */
#include "platform/cadhost/CustomProperty.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/DocTypes.h"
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

// Equal names share one text because copies of a QString share their data. The set belongs to the
// thread, so no lock is needed. Equality here heeds case: "Weight" and "WEIGHT" stay two texts,
// each as typed.
QString SharedName(const QString& name)
{
    // Kept for a few hundred names, so that a run of unique names costs
    // no more than that.
    thread_local QSet<QString> recent;
    if (const auto it = recent.constFind(name); it != recent.cend())
        return *it;
    // Names already handed out keep their data by their own reference counts; clearing only means
    // that later equal names start a new shared text.
    if (recent.size() >= 256)
        recent.clear();
    recent.insert(name);
    return name;
}

void CustomPropertyManager::Changed()
{
    if (m_doc)
        m_doc->NoteChange();
}

// The type and value are stored unchecked; AddWithOption is the variant that tests them against
// each other.
bool CustomPropertyManager::Add(const QString& name, int type, const QString& value)
{
    if (Failing("CustomPropertyManager.Add") || !m_items.NameFree(name))
        return false;
    m_items.Add(std::make_unique<CustomProperty>(SharedName(name), type, value));
    Changed();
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
    Changed();
    return true;
}

bool CustomPropertyManager::Delete(const QString& name)
{
    if (Failing("CustomPropertyManager.Delete"))
        return false;
    if (!m_items.Remove(name, Qt::CaseInsensitive))
        return false;
    Changed();
    return true;
}

bool CustomPropertyManager::Get(const QString& name, QString& raw, QString& resolved) const
{
    // Cleared before the first exit, so a failed read never leaves the caller's old texts in
    // place.
    raw.clear();
    resolved.clear();
    if (Failing("CustomPropertyManager.Get"))
        return false;
    const CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property)
        return false;
    raw = property->Value();
    // Without a document there is nothing to look links up in, so the typed text serves as both.
    resolved = m_doc ? ResolvePropertyValue(*property, *m_doc, m_configuration) : raw;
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

// Numbers may have blanks around them and use a decimal point: " 12 " suits 3 and 5, "12.5" only
// 5, "12,5" and an empty text neither. Yes and No may be in any case but not padded. An unlisted
// type suits no value.
bool ValueSuitsType(int type, const QString& value)
{
    bool ok = false;
    switch (type) {
    case 3: value.trimmed().toLongLong(&ok); return ok;
    case 5: value.trimmed().toDouble(&ok); return ok;
    case 11:
        return value.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
               || value.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0;
    case PropertyTypeText:
    case 64: return true;
    default: return false;
    }
}

} // namespace

int CustomPropertyManager::AddWithOption(const QString& name, int type, const QString& value, int option)
{
    if (Failing("CustomPropertyManager.AddWithOption") || name.isEmpty())
        return AddFailed;
    // Tested before the lookup, so an unsuitable value gives AddMismatchGivenType whether or not
    // the property exists.
    if (!ValueSuitsType(type, value))
        return AddMismatchGivenType;
    CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property) {
        m_items.Add(std::make_unique<CustomProperty>(SharedName(name), type, value));
        Changed();
        return AddDone;
    }
    switch (option) {
    case AddDeleteAndAdd: {
        // The index must be read while the old property is still in the collection; the new one is
        // then added at that place. It takes the spelling and type given now and starts unlinked.
        const int index = m_items.IndexOf(property);
        m_items.Remove(property);
        m_items.Add(std::make_unique<CustomProperty>(SharedName(name), type, value), index);
        Changed();
        return AddDone;
    }
    // Keeps the old property with its spelling and linked mark, so the types must agree: a type 5
    // value over a type 3 property is refused.
    case AddReplaceValue:
        if (property->Type() != type)
            return AddMismatchExistingType;
        property->SetValue(value);
        Changed();
        return AddDone;
    // AddOnlyIfNew ends here, as does an unknown option: the property stays as it is, and the
    // answer tells whether its type differed too.
    default: return property->Type() != type ? AddMismatchExistingType : AddFailed;
    }
}

int CustomPropertyManager::SetWithResult(const QString& name, const QString& value)
{
    if (Failing("CustomPropertyManager.SetWithResult"))
        return SetNotPresent;
    CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property)
        return SetNotPresent;
    // Asked before the type, so a linked property answers SetLinked even for a value that would
    // not suit it.
    if (property->Linked())
        return SetLinked;
    // The stored type decides. A property that Add made with an unlisted type therefore refuses
    // every value here.
    if (!ValueSuitsType(property->Type(), value))
        return SetTypeMismatch;
    property->SetValue(value);
    Changed();
    return SetDone;
}

// The links are worked out on each call; useCached only chooses which success code comes back.
int CustomPropertyManager::GetWithResult(const QString& name, bool useCached, QString& value, QString& resolvedValue,
                                         bool& resolved, bool& linked) const
{
    value.clear();
    resolvedValue.clear();
    resolved = false;
    linked = false;
    if (Failing("CustomPropertyManager.GetWithResult"))
        return GetNotPresent;
    const CustomProperty* property = m_items.Find(name, Qt::CaseInsensitive);
    if (!property)
        return GetNotPresent;
    value = property->Value();
    resolvedValue = m_doc ? ResolvePropertyValue(*property, *m_doc, m_configuration) : value;
    // Found by comparing texts, so a value that holds a "$" but no link, such as "$5", counts as
    // not resolved.
    resolved = resolvedValue != value;
    linked = property->Linked();
    return useCached ? GetCached : GetResolved;
}

namespace {

// Links to links resolve this deep; deeper ones give an empty text.
constexpr int kMaxLinkDepth = 16;

// Resolves the links of one text. Each property's value is worked out once;
// a property met again while its own value is being worked out (a cycle)
// gives an empty text at once.
class LinkResolver {
public:
    LinkResolver(const ModelDoc& doc, const Configuration* configuration, const Sheet* shownOn = nullptr)
        : m_doc(doc), m_configuration(configuration), m_shownOn(shownOn)
    {
    }

    // The value of a property itself, which holds no link to itself.
    QString ResolveValueOf(const CustomProperty& property)
    {
        // Marks the property as being worked out, so a link back to it comes out empty. It also
        // takes one of the kMaxLinkDepth places, leaving 15 for the links nested below it.
        m_visiting.insert(&property);
        return Resolve(property.Value());
    }

    // Copies the text between links and puts LinkedValue's answer in place of each. With X as 5, A
    // $PRP:"X" B matches from 2 to 10 and gives "A 5 B". The joined result is not searched again.
    QString Resolve(const QString& text)
    {
        // Built once and shared by all resolvers. A link without its closing quote does not match
        // and stays in the text as typed.
        static const QRegularExpression link(QStringLiteral("\\$PRP:\"([^\"]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
        QString result;
        qsizetype from = 0;
        auto it = link.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            result += QStringView(text).mid(from, match.capturedStart() - from);
            result += LinkedValue(match.captured(1));
            from = match.capturedEnd();
        }
        result += QStringView(text).mid(from);
        return result;
    }

private:
    QString LinkedValue(const QString& name)
    {
        const CustomProperty* property = nullptr;
        if (m_configuration)
            property = m_configuration->CustomProperties().Items().Find(name, Qt::CaseInsensitive);
        if (!property)
            property = m_doc.CustomProperties().Items().Find(name, Qt::CaseInsensitive);
        // A value from the document itself goes in as given: its text is not searched for links.
        if (!property)
            return m_doc.SystemPropertyValue(name, m_shownOn);
        // Must come before the depth test, so that a finished value can be used at any depth. It
        // also keeps properties that link to each other several times from being worked out again
        // and again.
        if (const auto done = m_values.constFind(property); done != m_values.cend())
            return *done;
        // The set's size is the present depth, because each insert below is undone once its value
        // is known.
        if (m_visiting.contains(property) || m_visiting.size() >= kMaxLinkDepth)
            return {};
        m_visiting.insert(property);
        const QString value = Resolve(property->Value());
        m_visiting.remove(property);
        m_values.insert(property, value);
        return value;
    }

    const ModelDoc& m_doc;
    const Configuration* m_configuration;
    const Sheet* m_shownOn;
    // The properties on the path being worked out now; m_values holds the finished ones. Both go
    // by address, so the properties must not be removed while a resolver is at work.
    QSet<const CustomProperty*> m_visiting;
    QHash<const CustomProperty*, QString> m_values;
};

} // namespace

QString ResolvePropertyLinks(const QString& text, const ModelDoc& doc, const Configuration* configuration,
                             const Sheet* shownOn)
{
    // A new resolver for each call, so no finished value outlives a later edit of a property.
    return LinkResolver(doc, configuration, shownOn).Resolve(text);
}

QString ResolvePropertyValue(const CustomProperty& property, const ModelDoc& doc, const Configuration* configuration)
{
    // Every link starts with "$": most values have none and are as typed.
    if (!property.Value().contains(u'$'))
        return property.Value();
    return LinkResolver(doc, configuration).ResolveValueOf(property);
}

} // namespace cadhost
