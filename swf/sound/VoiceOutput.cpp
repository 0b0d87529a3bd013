#include "swf/sound/VoiceOutput.h"

namespace swf {

void VoiceOutput::beginBlock(const ChannelGains& target, size_t frames)
{
    if (!m_started || frames == 0) {
        m_started = true;
        m_gains = target;
        m_step = { 0, 0, 0, 0 };
        return;
    }
    float n = static_cast<float>(frames);
    m_step.leftToLeft = (target.leftToLeft - m_gains.leftToLeft) / n;
    m_step.rightToLeft = (target.rightToLeft - m_gains.rightToLeft) / n;
    m_step.leftToRight = (target.leftToRight - m_gains.leftToRight) / n;
    m_step.rightToRight = (target.rightToRight - m_gains.rightToRight) / n;
}

} // namespace swf
