#include "platform/cadhost/PlainDocumentReader.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/FeatureJson.h"
#include "platform/cadhost/ModelJson.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

struct PlainProperty {
    QString name;
    int type = PropertyTypeText;
    QString value;
    bool linked = false;
};

struct PlainConfiguration {
    QString name;
    QList<PlainProperty> properties;
    ConfigurationData data;
};

struct PlainComponent {
    ComponentEntry entry;
    std::optional<QJsonObject> virtualPart;
};

struct PlainDocument {
    bool formatKnown = false;
    std::optional<int> type;
    QList<PlainProperty> properties;
    QList<PlainConfiguration> configurations;
    std::optional<QString> activeConfiguration;
    std::optional<QList<PlainComponent>> components;
};

// JSON in the forms document files plainly have; each reader gives false for
// any other form, which stops the reading.
class PlainJson {
public:
    explicit PlainJson(const QByteArray& bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size()) {}

    // The next character after white space, taken when it is `c`.
    bool Take(char c)
    {
        SkipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool AtEnd()
    {
        SkipSpace();
        return m_at == m_end;
    }

    // An object whose members `member` reads after their key; a key it does
    // not know, or knows already, makes it give false.
    template <class Member>
    bool Object(Member member)
    {
        if (!Take('{'))
            return false;
        if (Take('}'))
            return true;
        do {
            QLatin1StringView key;
            if (!Key(key) || !Take(':') || !member(key))
                return false;
        } while (Take(','));
        return Take('}');
    }

    template <class Element>
    bool Array(Element element)
    {
        if (!Take('['))
            return false;
        if (Take(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (Take(','));
        return Take(']');
    }

    // A text without escapes and of valid UTF-8.
    bool Text(QString& text)
    {
        QByteArrayView raw;
        bool ascii = false;
        if (!RawText(raw, ascii))
            return false;
        if (ascii) {
            text = QString::fromLatin1(raw);
            return true;
        }
        if (!raw.isValidUtf8())
            return false;
        text = QString::fromUtf8(raw);
        return true;
    }

    // A whole number without fraction or exponent, within int.
    bool Integer(int& value)
    {
        SkipSpace();
        const char* begin = m_at;
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        const char* digits = m_at;
        SkipDigits();
        const qsizetype count = m_at - digits;
        if (count == 0 || count > 9 || (count > 1 && *digits == '0') || FractionOrExponentFollows())
            return false;
        std::from_chars(begin, m_at, value);
        return true;
    }

    // A finite number as JSON writes it.
    bool Number(double& value)
    {
        SkipSpace();
        const char* begin = m_at;
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        const char* digits = m_at;
        SkipDigits();
        if (m_at == digits || (m_at - digits > 1 && *digits == '0'))
            return false;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (!SkipDigits())
                return false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (!SkipDigits())
                return false;
        }
        const auto [end, failure] = std::from_chars(begin, m_at, value);
        return failure == std::errc() && end == m_at && std::isfinite(value);
    }

    // An object of any form, as Qt's JSON reading gives it: the bytes it
    // spans are parsed alone (a virtual part is kept as its JSON).
    bool JsonObject(QJsonObject& object)
    {
        SkipSpace();
        const char* begin = m_at;
        if (!SkipObject())
            return false;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(begin, m_at - begin), nullptr);
        if (!document.isObject())
            return false;
        object = document.object();
        return true;
    }

    bool Flag(bool& value)
    {
        SkipSpace();
        if (Word("true"_L1))
            value = true;
        else if (Word("false"_L1))
            value = false;
        else
            return false;
        return true;
    }

private:
    void SkipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // Past the object's closing brace, texts with escapes and nested values
    // taken as they come; whether they are valid is left to the parse.
    bool SkipObject()
    {
        if (m_at == m_end || *m_at != '{')
            return false;
        int depth = 0;
        for (; m_at != m_end; ++m_at) {
            switch (*m_at) {
            case '{':
            case '[':
                if (++depth > kDeepest)
                    return false;
                break;
            case '}':
            case ']':
                if (--depth == 0) {
                    ++m_at;
                    return true;
                }
                break;
            case '"':
                for (++m_at; m_at != m_end && *m_at != '"'; ++m_at)
                    if (*m_at == '\\' && ++m_at == m_end)
                        return false;
                if (m_at == m_end)
                    return false;
                break;
            default: break;
            }
        }
        return false;
    }

    // Whether any digit was skipped.
    bool SkipDigits()
    {
        const char* begin = m_at;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
            ++m_at;
        return m_at != begin;
    }

    bool FractionOrExponentFollows() const { return m_at != m_end && (*m_at == '.' || *m_at == 'e' || *m_at == 'E'); }

    bool Word(QLatin1StringView word)
    {
        if (m_end - m_at < word.size() || QLatin1StringView(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // The bytes between the quotes; `ascii` when all are.
    bool RawText(QByteArrayView& raw, bool& ascii)
    {
        if (!Take('"'))
            return false;
        const char* begin = m_at;
        unsigned char bits = 0;
        for (; m_at != m_end; ++m_at) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                raw = QByteArrayView(begin, m_at - begin);
                ascii = bits < 0x80;
                ++m_at;
                return true;
            }
            if (c == '\\' || c < 0x20)
                return false;
            bits |= c;
        }
        return false;
    }

    bool Key(QLatin1StringView& key)
    {
        QByteArrayView raw;
        bool ascii = false;
        if (!RawText(raw, ascii) || !ascii)
            return false;
        key = QLatin1StringView(raw);
        return true;
    }

    // Far below the nesting Qt's reading refuses.
    static constexpr int kDeepest = 200;

    const char* m_at;
    const char* m_end;
};

// Marks the key of `bit` read; false when it was read already.
bool FirstTime(unsigned& read, unsigned bit)
{
    if (read & bit)
        return false;
    read |= bit;
    return true;
}

bool ReadPlainProperties(PlainJson& json, QList<PlainProperty>& properties)
{
    return json.Array([&] {
        PlainProperty& property = properties.emplace_back();
        unsigned read = 0;
        return json.Object([&](QLatin1StringView key) {
            if (key == "name"_L1)
                return FirstTime(read, 1) && json.Text(property.name);
            if (key == "value"_L1)
                return FirstTime(read, 2) && json.Text(property.value);
            if (key == "type"_L1)
                return FirstTime(read, 4) && json.Integer(property.type);
            if (key == "linked"_L1)
                return FirstTime(read, 8) && json.Flag(property.linked);
            return false;
        });
    });
}

bool ReadPlainConfigurations(PlainJson& json, QList<PlainConfiguration>& configurations)
{
    return json.Array([&] {
        PlainConfiguration& configuration = configurations.emplace_back();
        ConfigurationData& data = configuration.data;
        unsigned read = 0;
        return json.Object([&](QLatin1StringView key) {
            if (key == "name"_L1)
                return FirstTime(read, 1) && json.Text(configuration.name);
            if (key == "properties"_L1)
                return FirstTime(read, 2) && ReadPlainProperties(json, configuration.properties);
            if (key == "bomChildDisplay"_L1)
                return FirstTime(read, 4) && json.Integer(data.bomChildDisplay);
            if (key == "partNumberSource"_L1)
                return FirstTime(read, 8) && json.Integer(data.partNumberSource);
            if (key == "parent"_L1)
                return FirstTime(read, 16) && json.Text(data.parent);
            if (key == "userBomText"_L1)
                return FirstTime(read, 32) && json.Text(data.userBomText);
            if (key == "useUserBomText"_L1)
                return FirstTime(read, 64) && json.Flag(data.useUserBomText);
            if (key == "volume"_L1) {
                double volume = 0;
                if (!FirstTime(read, 128) || !json.Number(volume))
                    return false;
                data.volume = VolumeRead(volume);
                return true;
            }
            return false;
        });
    });
}

bool ReadPlainComponents(PlainJson& json, QList<PlainComponent>& components)
{
    return json.Array([&] {
        PlainComponent& plain = components.emplace_back();
        ComponentEntry& component = plain.entry;
        unsigned keys = 0;
        return json.Object([&](QLatin1StringView key) {
            if (key == "name"_L1)
                return FirstTime(keys, 1) && json.Text(component.name);
            if (key == "file"_L1)
                return FirstTime(keys, 2) && json.Text(component.file);
            if (key == "configuration"_L1)
                return FirstTime(keys, 4) && json.Text(component.own.configuration);
            if (key == "suppression"_L1) {
                int state = StateResolved;
                if (!FirstTime(keys, 8) || !json.Integer(state))
                    return false;
                component.own.suppression = ComponentStateRead(state);
                return true;
            }
            if (key == "excludeFromBom"_L1)
                return FirstTime(keys, 16) && json.Flag(component.own.excludedFromBom);
            if (key == "reference"_L1)
                return FirstTime(keys, 32) && json.Text(component.own.reference);
            if (key == "patternInstance"_L1)
                return FirstTime(keys, 64) && json.Flag(component.patternInstance);
            if (key == "virtual"_L1)
                return FirstTime(keys, 128) && json.JsonObject(plain.virtualPart.emplace());
            return false;
        });
    });
}

bool ReadPlainDocument(const QByteArray& bytes, PlainDocument& document)
{
    PlainJson json(bytes);
    unsigned read = 0;
    const bool plain = json.Object([&](QLatin1StringView key) {
        if (key == "format"_L1) {
            QString format;
            if (!FirstTime(read, 1) || !json.Text(format))
                return false;
            document.formatKnown = format == kDocumentFormat;
            return document.formatKnown;
        }
        if (key == "type"_L1)
            return FirstTime(read, 2) && json.Integer(document.type.emplace());
        if (key == "properties"_L1)
            return FirstTime(read, 4) && ReadPlainProperties(json, document.properties);
        if (key == "configurations"_L1)
            return FirstTime(read, 8) && ReadPlainConfigurations(json, document.configurations);
        if (key == "activeConfiguration"_L1)
            return FirstTime(read, 16) && json.Text(document.activeConfiguration.emplace());
        if (key == "components"_L1)
            return FirstTime(read, 32) && ReadPlainComponents(json, document.components.emplace());
        return false;
    });
    return plain && json.AtEnd() && document.formatKnown;
}

void AddProperties(const QList<PlainProperty>& read, CustomPropertyManager& properties)
{
    for (const PlainProperty& property : read)
        AddReadProperty(properties, property.name, property.type, property.value, property.linked);
}

// As DocumentFromJson builds the document from the JSON of the same file.
ModelDocPtr BuildDocument(const PlainDocument& read, int type, const QString& title, const QString& folder)
{
    const SuspendFailures suspended;
    const ModelDocPtr doc = NewModelDoc(type, title);
    AddProperties(read.properties, doc->CustomProperties());
    ConfigurationManager& configurations = doc->Configurations();
    for (const PlainConfiguration& entry : read.configurations)
        if (Configuration* configuration = configurations.Add(entry.name)) {
            AddProperties(entry.properties, configuration->CustomProperties());
            SetConfigurationData(entry.data, *configuration);
        }
    if (read.activeConfiguration)
        configurations.ShowConfiguration(*read.activeConfiguration);
    ReadModelData(QJsonObject(), *doc);
    if (auto* assembly = dynamic_cast<AssemblyDoc*>(doc.get())) {
        const QList<PlainComponent> components = read.components.value_or(QList<PlainComponent>());
        ComponentPlacing placing(*assembly, folder, components.size());
        for (const PlainComponent& component : components) {
            ModelDocPtr part;
            if (component.virtualPart && !(part = VirtualPartRead(*component.virtualPart, folder)))
                continue;
            placing.Place(component.entry, part);
        }
    }
    ReadFeatures(QJsonArray(), *doc, folder);
    doc->MarkSavedAsRead(QJsonObject(), title, folder);
    return doc;
}

} // namespace

std::shared_ptr<ModelDoc> PlainDocumentAtPath(const QByteArray& bytes, int extensionType, const QString& path)
{
    PlainDocument read;
    if (!ReadPlainDocument(bytes, read))
        return nullptr;
    const int type = read.type.value_or(extensionType);
    if ((extensionType != DocNone && type != extensionType) || (type != DocPart && type != DocAssembly)
        || (read.components && type != DocAssembly))
        return nullptr;
    const QString fullPath = AbsolutePath(path);
    const ModelDocPtr doc = BuildDocument(read, type, NameOfFile(fullPath), FolderOfFile(fullPath));
    doc->SetPathName(fullPath);
    return doc;
}

} // namespace cadhost
