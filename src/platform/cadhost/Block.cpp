/*
 * Reads and edits the blocks of a drawing, from its definitions through their instances to the
 * attributes of each instance. The Get and Set calls ask Failing first and answer 0, false or an
 * empty value when it holds. An edit that succeeds is stored in the instance and then reported to
 * the drawing through Changed.
 */
#include "platform/cadhost/Block.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

namespace cadhost {

int BlockInstance::GetVisible() const
{
    if (Failing("BlockInstance.GetVisible"))
        return 0;
    return m_visible;
}

bool BlockInstance::SetVisible(int visible)
{
    if (Failing("BlockInstance.SetVisible"))
        return false;
    // Stored as given, without a range check, and reported even when the value is the same as
    // before.
    m_visible = visible;
    Changed();
    return true;
}

int BlockInstance::GetTextDisplay() const
{
    if (Failing("BlockInstance.GetTextDisplay"))
        return 0;
    return m_textDisplay;
}

bool BlockInstance::SetTextDisplay(int display)
{
    if (Failing("BlockInstance.SetTextDisplay"))
        return false;
    m_textDisplay = display;
    Changed();
    return true;
}

int BlockInstance::GetAttributeCount() const
{
    if (Failing("BlockInstance.GetAttributeCount"))
        return 0;
    return static_cast<int>(m_attributes.size());
}

QStringList BlockInstance::GetAttributeTags() const
{
    if (Failing("BlockInstance.GetAttributeTags"))
        return {};
    QStringList tags;
    for (const Attribute& attribute : m_attributes)
        tags.append(attribute.tag);
    return tags;
}

QString BlockInstance::GetAttributeValue(const QString& tag) const
{
    if (Failing("BlockInstance.GetAttributeValue"))
        return {};
    // Tags are compared with letter case, and the first match wins. An empty answer can also mean
    // that the attribute's value is empty.
    for (const Attribute& attribute : m_attributes)
        if (attribute.tag == tag)
            return attribute.value;
    return {};
}

bool BlockInstance::SetAttributeValue(const QString& tag, const QString& value)
{
    if (Failing("BlockInstance.SetAttributeValue"))
        return false;
    // Changes the first attribute with the tag, the same one GetAttributeValue reads. An unknown
    // tag adds nothing and the drawing is not told.
    for (Attribute& attribute : m_attributes) {
        if (attribute.tag == tag) {
            attribute.value = value;
            Changed();
            return true;
        }
    }
    return false;
}

void BlockInstance::AddAttribute(const QString& tag, const QString& value)
{
    // A tag already present is not looked for: adding "A" twice gives a count of 2, but reading
    // and setting by tag reach only the first.
    m_attributes.append({tag, value});
    Changed();
}

void BlockInstance::Changed()
{
    // An instance not yet on a drawing has nobody to tell.
    if (m_drawing)
        m_drawing->NoteChange();
}

int BlockDefinition::GetInstanceCount() const
{
    if (Failing("BlockDefinition.GetInstanceCount"))
        return 0;
    return m_instances.Count();
}

QList<BlockInstance*> BlockDefinition::GetInstances() const
{
    if (Failing("BlockDefinition.GetInstances"))
        return {};
    // The list is new on each call, but its pointers lead to the definition's own instances, so an
    // edit through them changes the block itself.
    QList<BlockInstance*> instances;
    for (BlockInstance* instance : m_instances)
        instances.append(instance);
    return instances;
}

QList<BlockDefinition*> DrawingDoc::GetBlockDefinitions() const
{
    if (Failing("DrawingDoc.GetBlockDefinitions"))
        return {};
    QList<BlockDefinition*> definitions;
    for (BlockDefinition* definition : m_blocks)
        definitions.append(definition);
    return definitions;
}

} // namespace cadhost
