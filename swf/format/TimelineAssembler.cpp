#include "swf/format/TimelineAssembler.h"

namespace swf {

void TimelineAssembler::add(ControlTag tag)
{
    m_current.tags.push_back(std::move(tag));
    m_currentHasContent = true;
}

void TimelineAssembler::label(std::string name)
{
    // A second label on one frame replaces the first as the frame's name;
    // both stay usable as targets.
    m_current.label = name;
    m_pendingLabels.push_back(std::move(name));
    m_currentHasContent = true;
}

void TimelineAssembler::showFrame()
{
    // When two frames carry the same label, the first keeps it.
    for (std::string& name : m_pendingLabels)
        m_timeline.labels.emplace(std::move(name), static_cast<uint32_t>(m_timeline.frames.size()));
    m_pendingLabels.clear();
    m_timeline.frames.push_back(std::move(m_current));
    m_current = {};
    m_currentHasContent = false;
}

void TimelineAssembler::setSoundStream(const SoundStreamHead& head)
{
    if (!m_timeline.soundStream)
        m_timeline.soundStream = head;
}

Timeline TimelineAssembler::finish(bool keepUnfinished)
{
    if ((m_currentHasContent && keepUnfinished) || m_timeline.frames.empty())
        showFrame();
    return std::move(m_timeline);
}

} // namespace swf
