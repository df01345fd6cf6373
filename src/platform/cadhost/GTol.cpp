/*
 * Gives access to a symbol's frames, numbered from 1 for callers and from 0 in the list, and
 * reports each change through AnnotationChanged.
 */
#include "platform/cadhost/GTol.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

int GTol::GetFrameCount() const
{
    if (Failing("GTol.GetFrameCount"))
        return 0;
    return static_cast<int>(m_frames.size());
}

QStringList GTol::GetFrameValues(int frame) const
{
    if (Failing("GTol.GetFrameValues") || frame < 1 || frame > m_frames.size())
        return {};
    return m_frames.at(frame - 1);
}

bool GTol::SetFrameValues(int frame, const QStringList& texts)
{
    if (Failing("GTol.SetFrameValues") || frame < 1 || frame > m_frames.size() || texts.size() != kFrameTexts)
        return false;
    m_frames[frame - 1] = texts;
    AnnotationChanged();
    return true;
}

void GTol::AddFrame(QStringList texts)
{
    // Missing texts become empty and surplus ones are cut, so each stored frame has exactly
    // kFrameTexts texts.
    texts.resize(kFrameTexts);
    m_frames.append(texts);
    AnnotationChanged();
}

} // namespace cadhost
