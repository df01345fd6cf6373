#include "platform/cadhost/PlainDocumentReader.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FeatureJson.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/ReadChecks.h"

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

// A component's overrides by configuration, by its place among the
// components (few components have any).
using PlainOverrides = QList<std::pair<qsizetype, QJsonObject>>;

// A note: what every note has, and its other members as Qt's JSON reading
// gives them (what it has as an annotation or a balloon).
struct PlainNote {
    QString name;
    QString text;
    double x = 0;
    double y = 0;
    std::optional<double> height;
    double angle = 0;
    QJsonObject rest;
};

// A drawing's sheet: the notes of its format, its own and its views', and
// its other members as Qt's JSON reading gives them (among them its views,
// each without its notes).
struct PlainSheet {
    QJsonObject rest;
    QList<PlainNote> formatNotes;
    QList<PlainNote> notes;
    QList<QList<PlainNote>> viewNotes;
};

struct PlainDocument {
    bool formatKnown = false;
    std::optional<int> type;
    QList<PlainProperty> properties;
    QList<PlainConfiguration> configurations;
    std::optional<QString> activeConfiguration;
    std::optional<QList<PlainComponent>> components;
    PlainOverrides overrides;
    std::optional<QList<PlainSheet>> sheets;
    // The other members, as Qt's JSON reading gives them (features, model
    // data, a drawing's layers and blocks).
    QJsonObject rest;
};

// Texts that recur from component to component and from file to file
// (names of properties and configurations, files placed): the last few are
// kept with their bytes and shared rather than decoded again.
class RecentTexts {
public:
    const QString* Find(QByteArrayView raw) const
    {
        for (const auto& [bytes, text] : m_texts)
            if (raw == bytes)
                return &text;
        return nullptr;
    }

    void Keep(QByteArrayView raw, const QString& text)
    {
        m_texts[m_next] = {raw.toByteArray(), text};
        m_next = (m_next + 1) % int(m_texts.size());
    }

private:
    std::array<std::pair<QByteArray, QString>, 4> m_texts;
    int m_next = 0;
};

thread_local RecentTexts recentNames;
thread_local RecentTexts recentConfigurations;
thread_local RecentTexts recentFiles;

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
    template <class ReadMember>
    bool Object(ReadMember member)
    {
        return Sequence('{', '}', [&] {
            QLatin1StringView key;
            return Key(key) && Take(':') && member(key);
        });
    }

    template <class ReadElement>
    bool Array(ReadElement element)
    {
        return Sequence('[', ']', element);
    }

    // An array whose elements each make an object: past kMaxItems of them in
    // the whole file the reading stops, as the full reading refuses such a
    // file, before they are held. A long array is counted to its end before
    // more than kReadUncounted of its elements are made, so that one the
    // bound refuses costs little more than its bytes' scan.
    template <class ReadElement>
    bool Items(ReadElement element)
    {
        qsizetype read = 0;
        return Sequence('[', ']', [&] {
            if (++read == kReadUncounted && m_items + ElementsAhead() > kMaxItems)
                return false;
            return ++m_items <= kMaxItems && element();
        });
    }

    // A text of valid UTF-8, its escapes decoded.
    bool Text(QString& text)
    {
        QByteArrayView raw;
        Form form;
        return RawText(raw, form) && Decode(raw, form, text);
    }

    // The same, shared with a recent text of the same bytes.
    bool Text(QString& text, RecentTexts& recent)
    {
        QByteArrayView raw;
        Form form;
        if (!RawText(raw, form))
            return false;
        if (raw.isEmpty()) // unlike an empty slot of the recent ones, not null
            return Decode(raw, form, text);
        if (const QString* known = recent.Find(raw)) {
            text = *known;
            return true;
        }
        if (!Decode(raw, form, text))
            return false;
        recent.Keep(raw, text);
        return true;
    }

    // A whole number without fraction or exponent, within int.
    bool Integer(int& value)
    {
        const char* begin = nullptr;
        qsizetype digits = 0;
        if (!WholePart(begin, digits) || digits > 9 || FractionOrExponentFollows())
            return false;
        std::from_chars(begin, m_at, value);
        return true;
    }

    // A finite number as JSON writes it.
    bool Number(double& value)
    {
        const char* begin = nullptr;
        qsizetype digits = 0;
        if (!WholePart(begin, digits))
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

    // A value of any form, as Qt's JSON reading gives it: its bytes are
    // parsed alone, so a value Qt refuses stops the reading.
    bool JsonValue(QJsonValue& value)
    {
        SkipSpace();
        const char* begin = m_at;
        if (!SkipValue())
            return false;
        QByteArray array;
        array.reserve(m_at - begin + 2);
        array.append('[').append(begin, m_at - begin).append(']');
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(array, &error);
        if (error.error != QJsonParseError::NoError || document.array().size() != 1)
            return false;
        value = document.array().at(0);
        return true;
    }

    // A value Qt's JSON reading takes, left unread.
    bool Ignored()
    {
        QJsonValue value;
        return JsonValue(value);
    }

    // An empty list, taken; false for anything else.
    bool EmptyList() { return Take('[') && Take(']'); }

    bool Null()
    {
        SkipSpace();
        return Word("null"_L1);
    }

    // The first character of the next value; 0 at the end.
    char Peek()
    {
        SkipSpace();
        return m_at == m_end ? 0 : *m_at;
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

    // Past a value, taken as it comes; whether it is valid is left to the
    // parse.
    bool SkipValue()
    {
        if (m_at == m_end)
            return false;
        if (*m_at == '{' || *m_at == '[')
            return SkipNested();
        if (*m_at == '"') {
            if (!SkipText())
                return false;
            ++m_at;
            return true;
        }
        const char* begin = m_at;
        while (m_at != m_end && !std::strchr(",:]} \t\r\n{[\"", *m_at))
            ++m_at;
        return m_at != begin;
    }

    // From an opening quote to the closing one.
    bool SkipText()
    {
        for (++m_at; m_at != m_end && *m_at != '"'; ++m_at)
            if (*m_at == '\\' && ++m_at == m_end)
                return false;
        return m_at != m_end;
    }

    // Past the closing bracket of the object or array at hand, texts with
    // escapes and nested values taken as they come.
    bool SkipNested()
    {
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
                if (!SkipText())
                    return false;
                break;
            default: break;
            }
        }
        return false;
    }

    // The elements from the one at hand to the end of its array, counted
    // without reading them (to the end of the bytes when the array is not
    // closed).
    qsizetype ElementsAhead()
    {
        const char* const start = m_at;
        qsizetype count = 1;
        int depth = 0;
        for (; m_at != m_end && depth >= 0; ++m_at) {
            if (*m_at == '"' && !SkipText())
                break;
            if (*m_at == '{' || *m_at == '[')
                ++depth;
            else if (*m_at == '}' || *m_at == ']')
                --depth;
            else if (*m_at == ',' && depth == 0)
                ++count;
        }
        m_at = start;
        return count;
    }

    // Items between the brackets, separated by commas.
    template <class ReadItem>
    bool Sequence(char open, char close, ReadItem item)
    {
        if (!Take(open))
            return false;
        if (Take(close))
            return true;
        do {
            if (!item())
                return false;
        } while (Take(','));
        return Take(close);
    }

    // A number's sign and whole digits, without a leading zero; `begin`
    // where the number begins.
    bool WholePart(const char*& begin, qsizetype& digits)
    {
        SkipSpace();
        begin = m_at;
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        const char* first = m_at;
        SkipDigits();
        digits = m_at - first;
        return digits > 0 && (digits == 1 || *first != '0');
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

    // What a text's bytes hold besides plain ASCII.
    struct Form {
        bool ascii = true;
        bool escaped = false;
    };

    static bool Decode(QByteArrayView raw, Form form, QString& text)
    {
        if (form.ascii && !form.escaped) {
            text = QString::fromLatin1(raw);
            return true;
        }
        if (form.escaped ? !Unescape(raw, text) : !raw.isValidUtf8())
            return false;
        if (!form.escaped)
            text = QString::fromUtf8(raw);
        // Both made room for a character a byte, where Cyrillic takes two,
        // and a document holds its texts while it is open: each is held in
        // a copy of its size (shrunk in place, it would leave holes too small
        // for the texts and names that follow).
        if (text.capacity() > text.size())
            text = QString(text.constData(), text.size());
        return true;
    }

    // A text with escapes, decoded as Qt's JSON reading decodes it; an
    // escape it refuses, and a surrogate not in a pair, stop the reading.
    static bool Unescape(QByteArrayView raw, QString& text)
    {
        text.clear();
        text.reserve(raw.size());
        const char* at = raw.begin();
        const char* const end = raw.end();
        while (at != end) {
            const char* plain = at;
            while (at != end && *at != '\\')
                ++at;
            const QByteArrayView bytes(plain, at - plain);
            if (!bytes.isValidUtf8())
                return false;
            text.append(QString::fromUtf8(bytes));
            if (at == end)
                break;
            if (++at == end)
                return false;
            char16_t unit = 0;
            switch (*at++) {
            case '"': unit = u'"'; break;
            case '\\': unit = u'\\'; break;
            case '/': unit = u'/'; break;
            case 'b': unit = u'\b'; break;
            case 'f': unit = u'\f'; break;
            case 'n': unit = u'\n'; break;
            case 'r': unit = u'\r'; break;
            case 't': unit = u'\t'; break;
            case 'u':
                if (!Hex(at, end, unit) || QChar::isLowSurrogate(unit))
                    return false;
                if (QChar::isHighSurrogate(unit)) {
                    char16_t low = 0;
                    if (end - at < 2 || at[0] != '\\' || at[1] != 'u')
                        return false;
                    at += 2;
                    if (!Hex(at, end, low) || !QChar::isLowSurrogate(low))
                        return false;
                    text.append(QChar(unit));
                    unit = low;
                }
                break;
            default: return false;
            }
            text.append(QChar(unit));
        }
        return true;
    }

    // Four hexadecimal digits of a \u escape.
    static bool Hex(const char*& at, const char* end, char16_t& unit)
    {
        if (end - at < 4)
            return false;
        unsigned value = 0;
        const auto [next, failure] = std::from_chars(at, at + 4, value, 16);
        if (failure != std::errc() || next != at + 4)
            return false;
        at = next;
        unit = char16_t(value);
        return true;
    }

    // The bytes between the quotes and what they hold.
    bool RawText(QByteArrayView& raw, Form& form)
    {
        if (!Take('"'))
            return false;
        const char* begin = m_at;
        unsigned char bits = 0;
        for (; m_at != m_end; ++m_at) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                raw = QByteArrayView(begin, m_at - begin);
                form.ascii = bits < 0x80;
                ++m_at;
                return true;
            }
            if (c == '\\' || c < 0x20)
                return c == '\\' && EscapedText(begin, raw, form);
            bits |= c;
        }
        return false;
    }

    // The rest of a text from its first escape, which Unescape decodes.
    bool EscapedText(const char* begin, QByteArrayView& raw, Form& form)
    {
        form.escaped = true;
        for (; m_at != m_end; ++m_at) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                raw = QByteArrayView(begin, m_at - begin);
                ++m_at;
                return true;
            }
            if (c < 0x20 || (c == '\\' && ++m_at == m_end))
                return false;
        }
        return false;
    }

    bool Key(QLatin1StringView& key)
    {
        QByteArrayView raw;
        Form form;
        if (!RawText(raw, form) || !form.ascii || form.escaped)
            return false;
        key = QLatin1StringView(raw);
        return true;
    }

    // Far below the nesting Qt's reading refuses.
    static constexpr int kDeepest = 200;
    // The elements of an array made before the rest of it is counted.
    static constexpr qsizetype kReadUncounted = 4096;

    const char* m_at;
    const char* m_end;
    qsizetype m_items = 0;
};

// A key of an object and the reader of its value.
template <class Read>
struct Member {
    QLatin1StringView key;
    Read read;
};

// An object of the members given, each at most once; `other` reads the
// value of any other key.
template <class Other, class... Read>
bool Members(PlainJson& json, Other other, Member<Read>... members)
{
    unsigned read = 0;
    return json.Object([&](QLatin1StringView key) {
        bool found = false;
        bool plain = false;
        unsigned bit = 1;
        const auto one = [&](auto& member) {
            if (!found && key == member.key) {
                found = true;
                plain = !(read & bit) && member.read();
                read |= bit;
            }
            bit <<= 1;
        };
        (one(members), ...);
        return found ? plain : other(key);
    });
}

// Keys the full reading does not read are passed over as it passes them.
auto IgnoredIn(PlainJson& json)
{
    return [&json](QLatin1StringView) { return json.Ignored(); };
}

// The values of other keys are kept in `rest` as Qt's JSON reading gives
// them; a key given twice stops the reading.
auto KeptIn(PlainJson& json, QJsonObject& rest)
{
    return [&json, &rest](QLatin1StringView key) {
        QJsonValue value;
        if (rest.contains(key) || !json.JsonValue(value))
            return false;
        rest.insert(key, value);
        return true;
    };
}

bool ReadPlainProperties(PlainJson& json, QList<PlainProperty>& properties)
{
    return json.Items([&] {
        PlainProperty& property = properties.emplace_back();
        return Members(json, IgnoredIn(json), Member{"name"_L1, [&] { return json.Text(property.name, recentNames); }},
                       Member{"value"_L1, [&] { return json.Text(property.value); }},
                       Member{"type"_L1, [&] { return json.Integer(property.type); }},
                       Member{"linked"_L1, [&] { return json.Flag(property.linked); }});
    });
}

bool ReadPlainConfigurations(PlainJson& json, QList<PlainConfiguration>& configurations)
{
    return json.Items([&] {
        PlainConfiguration& configuration = configurations.emplace_back();
        ConfigurationData& data = configuration.data;
        // A value the full reading refuses leaves the file to it, which
        // tells why.
        const auto volume = [&] { return json.Number(data.volume) && data.volume >= 0; };
        const auto material = [&] {
            QJsonValue value;
            if (!json.JsonValue(value) || !value.isObject() || !DensityValid(value.toObject(), nullptr))
                return false;
            ReadChecks checks;
            data.material = MaterialFromJson(value.toObject(), QString(), checks);
            return !checks.Refused();
        };
        return Members(json, IgnoredIn(json),
                       Member{"name"_L1, [&] { return json.Text(configuration.name, recentConfigurations); }},
                       Member{"properties"_L1, [&] { return ReadPlainProperties(json, configuration.properties); }},
                       Member{"bomChildDisplay"_L1, [&] { return json.Integer(data.bomChildDisplay); }},
                       Member{"partNumberSource"_L1, [&] { return json.Integer(data.partNumberSource); }},
                       Member{"parent"_L1, [&] { return json.Text(data.parent); }},
                       Member{"userBomText"_L1, [&] { return json.Text(data.userBomText); }},
                       Member{"useUserBomText"_L1, [&] { return json.Flag(data.useUserBomText); }},
                       Member{"volume"_L1, volume}, Member{"material"_L1, material});
    });
}

bool ReadPlainComponents(PlainJson& json, QList<PlainComponent>& components, PlainOverrides& overrides)
{
    return json.Items([&] {
        PlainComponent& plain = components.emplace_back();
        ComponentEntry& entry = plain.entry;
        const auto suppression = [&] {
            if (!json.Integer(entry.own.suppression))
                return false;
            entry.own.suppression = ComponentStateRead(entry.own.suppression);
            return true;
        };
        // A virtual part is kept as its JSON.
        const auto virtualPart = [&] {
            QJsonValue value;
            if (!json.JsonValue(value) || !value.isObject())
                return false;
            plain.virtualPart = value.toObject();
            return true;
        };
        const auto perConfiguration = [&] {
            QJsonValue value;
            if (!json.JsonValue(value) || !value.isObject())
                return false;
            overrides.emplace_back(components.size() - 1, value.toObject());
            return true;
        };
        return Members(
            json, IgnoredIn(json), Member{"name"_L1, [&] { return json.Text(entry.name); }},
            Member{"file"_L1, [&] { return json.Text(entry.file, recentFiles); }},
            Member{"configuration"_L1, [&] { return json.Text(entry.own.configuration, recentConfigurations); }},
            Member{"suppression"_L1, suppression},
            Member{"excludeFromBom"_L1, [&] { return json.Flag(entry.own.excludedFromBom); }},
            Member{"reference"_L1, [&] { return json.Text(entry.own.reference); }},
            Member{"patternInstance"_L1, [&] { return json.Flag(entry.patternInstance); }},
            Member{"virtual"_L1, virtualPart}, Member{"perConfiguration"_L1, perConfiguration});
    });
}

bool ReadPlainNotes(PlainJson& json, QList<PlainNote>& notes)
{
    return json.Items([&] {
        PlainNote& note = notes.emplace_back();
        return Members(json, KeptIn(json, note.rest), Member{"name"_L1, [&] { return json.Text(note.name); }},
                       Member{"text"_L1, [&] { return json.Text(note.text); }},
                       Member{"x"_L1, [&] { return json.Number(note.x); }},
                       Member{"y"_L1, [&] { return json.Number(note.y); }},
                       Member{"height"_L1, [&] { return json.Number(note.height.emplace()); }},
                       Member{"angle"_L1, [&] { return json.Number(note.angle); }});
    });
}

bool ReadPlainSheets(PlainJson& json, QList<PlainSheet>& sheets)
{
    return json.Items([&] {
        PlainSheet& sheet = sheets.emplace_back();
        const auto views = [&] {
            QJsonArray array;
            const bool plain = json.Items([&] {
                QJsonObject view;
                QList<PlainNote>& notes = sheet.viewNotes.emplace_back();
                if (!Members(json, KeptIn(json, view), Member{"notes"_L1, [&] { return ReadPlainNotes(json, notes); }}))
                    return false;
                array.append(view);
                return true;
            });
            sheet.rest.insert("views"_L1, array);
            return plain;
        };
        return Members(json, KeptIn(json, sheet.rest),
                       Member{"formatNotes"_L1, [&] { return ReadPlainNotes(json, sheet.formatNotes); }},
                       Member{"notes"_L1, [&] { return ReadPlainNotes(json, sheet.notes); }},
                       Member{"views"_L1, views});
    });
}

bool ReadPlainDocument(const QByteArray& bytes, PlainDocument& document)
{
    PlainJson json(bytes);
    const auto format = [&] {
        QString text;
        document.formatKnown = json.Text(text) && text == kDocumentFormat;
        return document.formatKnown;
    };
    const bool plain =
        Members(json, KeptIn(json, document.rest), Member{"format"_L1, format},
                Member{"type"_L1, [&] { return json.Integer(document.type.emplace()); }},
                Member{"properties"_L1, [&] { return ReadPlainProperties(json, document.properties); }},
                Member{"configurations"_L1, [&] { return ReadPlainConfigurations(json, document.configurations); }},
                Member{"activeConfiguration"_L1, [&] { return json.Text(document.activeConfiguration.emplace()); }},
                Member{"components"_L1,
                       [&] { return ReadPlainComponents(json, document.components.emplace(), document.overrides); }},
                Member{"sheets"_L1, [&] { return ReadPlainSheets(json, document.sheets.emplace()); }});
    return plain && json.AtEnd() && document.formatKnown;
}

void AddProperties(const QList<PlainProperty>& read, CustomPropertyManager& properties)
{
    for (const PlainProperty& property : read)
        AddReadProperty(properties, property.name, property.type, property.value, property.linked);
}

// The notes of a sheet's places as ReadSheet reads them.
PlaceNotes NotesOf(const PlainSheet& sheet, ReadChecks& checks)
{
    return [&sheet, &checks](int place, const QString& owner, const AddNote& add) {
        const QList<PlainNote>& notes = place == kFormatNotes  ? sheet.formatNotes
                                        : place == kSheetNotes ? sheet.notes
                                                               : sheet.viewNotes.at(place);
        if (!checks.TakeItems(notes.size()))
            return;
        for (const PlainNote& read : notes)
            if (Note* note = add(read.name, read.text))
                SetReadNote(*note, read.x, read.y, read.height.value_or(note->Height()), read.angle, read.rest, owner,
                            checks);
    };
}

// As DocumentFromJson builds the document from the JSON of the same file,
// counting the same objects against the same bounds; nullptr for one it
// refuses (the full reading then tells why).
ModelDocPtr BuildDocument(const PlainDocument& read, int type, const QString& title, const QString& folder)
{
    const SuspendFailures suspended;
    ReadChecks checks;
    checks.TakeItems(read.properties.size() + read.configurations.size());
    for (const PlainConfiguration& entry : read.configurations)
        checks.TakeItems(entry.properties.size());
    if (read.components)
        checks.TakeItems(read.components->size());
    if (read.sheets)
        checks.TakeItems(read.sheets->size());
    if (checks.Refused())
        return nullptr;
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
    ReadModelData(read.rest, *doc, checks);
    if (auto* assembly = dynamic_cast<AssemblyDoc*>(doc.get())) {
        const QList<PlainComponent> components = read.components.value_or(QList<PlainComponent>());
        ComponentPlacing placing(*assembly, folder, components.size());
        auto overrides = read.overrides.cbegin();
        for (qsizetype i = 0; i < components.size(); ++i) {
            const PlainComponent& component = components.at(i);
            const QJsonObject* perConfiguration = nullptr;
            if (overrides != read.overrides.cend() && overrides->first == i)
                perConfiguration = &(overrides++)->second;
            ModelDocPtr part;
            if (component.virtualPart
                && !(part = VirtualPartRead(*component.virtualPart, component.entry.name, i, folder, checks)))
                return nullptr;
            Placement& placement = placing.Place(component.entry, part);
            if (perConfiguration)
                ReadOverrides(*perConfiguration, placement, i, checks);
        }
    }
    ReadFeatures(read.rest.isEmpty() ? QJsonValue(QJsonValue::Undefined) : read.rest.value(u"features"), *doc, folder,
                 checks);
    if (auto* drawing = dynamic_cast<DrawingDoc*>(doc.get())) {
        for (const PlainSheet& sheet : read.sheets.value_or(QList<PlainSheet>()))
            if (!ReadSheet(sheet.rest, NotesOf(sheet, checks), *drawing, folder, checks))
                return nullptr;
        ReadDrawingData(read.rest, *drawing, checks);
    }
    if (checks.Refused())
        return nullptr;
    doc->MarkSavedAsRead(QJsonObject(), title, folder);
    return doc;
}

// --- whether bytes hold a document

// Compares the value of a member with what the document holds there and
// tells whether it is the same (for a member left out, whether the document
// holds nothing there); nullopt leaves the member to the general
// comparison.
using MemberComparison = std::function<std::optional<bool>(QLatin1StringView key, bool leftOut)>;

// The lists a document's JSON (DocumentToJson) and a sheet's leave out when
// empty; reading takes an empty one as none, and another writer may give it.
constexpr std::array kDocumentListsLeftOut{"configurations"_L1, "features"_L1, "layers"_L1, "blocks"_L1};
constexpr std::array kSheetListsLeftOut{"tables"_L1};

bool Holds(PlainJson& json, const QJsonValue& value);

// An object of the members of `object`, in any order, each holding the
// same; a key given twice, or one `object` lacks, is no match, but for an
// empty list of a key in `emptyLeftOut`. A member left out holds an empty
// list, as reading takes it (another writer may leave out a sheet's empty
// notes).
bool HoldsObject(PlainJson& json, const QJsonObject& object, const MemberComparison& special = {},
                 std::span<const QLatin1StringView> emptyLeftOut = {})
{
    QVarLengthArray<QLatin1StringView, 16> seen;
    qsizetype matched = 0;
    const bool same = json.Object([&](QLatin1StringView key) {
        if (std::find(seen.cbegin(), seen.cend(), key) != seen.cend())
            return false;
        seen.append(key);
        const auto it = object.constFind(key);
        if (it == object.constEnd())
            return std::find(emptyLeftOut.begin(), emptyLeftOut.end(), key) != emptyLeftOut.end() && json.EmptyList();
        ++matched;
        if (special)
            if (const std::optional<bool> compared = special(key, false))
                return *compared;
        return Holds(json, *it);
    });
    if (!same)
        return false;
    if (matched == object.size())
        return true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QByteArray key = it.key().toLatin1();
        if (std::find(seen.cbegin(), seen.cend(), QLatin1StringView(key)) != seen.cend())
            continue;
        const std::optional<bool> empty = special ? special(QLatin1StringView(key), true) : std::nullopt;
        if (!empty.value_or(it->isArray() && it->toArray().isEmpty()))
            return false;
    }
    return true;
}

bool Holds(PlainJson& json, const QJsonValue& value)
{
    switch (json.Peek()) {
    case '{': return value.isObject() && HoldsObject(json, value.toObject());
    case '[': {
        const QJsonArray array = value.toArray();
        qsizetype at = 0;
        return value.isArray() && json.Array([&] { return at < array.size() && Holds(json, array.at(at++)); })
               && at == array.size();
    }
    case '"': {
        QString text;
        return json.Text(text) && value.isString() && text == value.toString();
    }
    case 't':
    case 'f': {
        bool flag = false;
        return json.Flag(flag) && value.isBool() && flag == value.toBool();
    }
    case 'n': return json.Null() && value.isNull();
    default: {
        double number = 0;
        return json.Number(number) && value.isDouble() && number == value.toDouble();
    }
    }
}

// The notes in their order, each made into its JSON only while compared;
// none where the list is left out.
bool HoldsNotes(PlainJson& json, const Collection<Note>& notes, bool leftOut)
{
    if (leftOut)
        return notes.Count() == 0;
    int at = 0;
    return json.Array([&] { return at < notes.Count() && HoldsObject(json, NoteToJson(*notes.At(at++))); })
           && at == notes.Count();
}

// A sheet's notes where its JSON without them has empty lists.
MemberComparison SheetNotesCompared(PlainJson& json, const Sheet& sheet, const QJsonObject& object)
{
    return [&json, &sheet, &object](QLatin1StringView key, bool leftOut) -> std::optional<bool> {
        if (key == "formatNotes"_L1)
            return HoldsNotes(json, sheet.FormatNotes(), leftOut);
        if (key == "notes"_L1)
            return HoldsNotes(json, sheet.SheetView()->Notes(), leftOut);
        if (key != "views"_L1 || leftOut)
            return std::nullopt;
        const QList<const View*> views = WrittenViews(sheet);
        const QJsonArray written = object.value(key).toArray();
        qsizetype at = 0;
        const auto view = [&] {
            if (at >= views.size() || at >= written.size())
                return false;
            const View* shown = views.at(at);
            return HoldsObject(json, written.at(at++).toObject(),
                               [&](QLatin1StringView member, bool leftOut) -> std::optional<bool> {
                                   if (member != "notes"_L1)
                                       return std::nullopt;
                                   return HoldsNotes(json, shown->Notes(), leftOut);
                               });
        };
        return json.Array(view) && at == views.size() && at == written.size();
    };
}

} // namespace

bool BytesHoldDocument(const QByteArray& bytes, const ModelDoc& doc, const QJsonObject& object)
{
    const SuspendFailures suspended;
    const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc);
    PlainJson json(bytes);
    const QJsonArray sheets = object.value("sheets"_L1).toArray();
    const auto sheetsCompared = [&](QLatin1StringView key, bool leftOut) -> std::optional<bool> {
        if (!drawing || key != "sheets"_L1 || leftOut)
            return std::nullopt;
        int at = 0;
        return json.Array([&] {
            const Sheet* sheet = drawing->Sheets().At(at);
            if (!sheet || at >= sheets.size())
                return false;
            const QJsonObject sheetObject = sheets.at(at++).toObject();
            return HoldsObject(json, sheetObject, SheetNotesCompared(json, *sheet, sheetObject), kSheetListsLeftOut);
        }) && at == drawing->Sheets().Count()
               && at == sheets.size();
    };
    const bool same = HoldsObject(json, object, sheetsCompared, kDocumentListsLeftOut);
    return same && json.AtEnd();
}

std::shared_ptr<ModelDoc> PlainDocumentAtPath(const QByteArray& bytes, int extensionType, const QString& path)
{
    const auto readable = [](int type) { return type == DocPart || type == DocAssembly || type == DocDrawing; };
    if (extensionType != DocNone && !readable(extensionType))
        return nullptr;
    PlainDocument read;
    if (!ReadPlainDocument(bytes, read) || (!read.rest.isEmpty() && !MaterialsValid(read.rest, nullptr)))
        return nullptr;
    const int type = read.type.value_or(extensionType);
    if ((extensionType != DocNone && type != extensionType) || !readable(type)
        || (read.components && type != DocAssembly) || (read.sheets && type != DocDrawing))
        return nullptr;
    const QString fullPath = AbsolutePath(path);
    const ModelDocPtr doc = BuildDocument(read, type, NameOfFile(fullPath), FolderOfFile(fullPath));
    if (doc)
        doc->SetPathName(fullPath);
    return doc;
}

} // namespace cadhost
