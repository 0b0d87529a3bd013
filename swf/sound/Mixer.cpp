#include "swf/sound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace swf {

void Mixer::add(std::shared_ptr<AudioSource> source)
{
    if (source)
        m_sources.push_back(std::move(source));
}

void Mixer::remove(const AudioSource* source)
{
    std::erase_if(m_sources, [source](const auto& s) { return s.get() == source; });
}

void Mixer::mix(std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    // A source may add others while it mixes (none do today); index, not iterators.
    for (size_t i = 0; i < m_sources.size();) {
        if (m_sources[i]->mixInto(out))
            ++i;
        else
            m_sources.erase(m_sources.begin() + static_cast<ptrdiff_t>(i));
    }
}

void Mixer::mix(std::span<int16_t> out)
{
    m_scratch.resize(out.size());
    mix(std::span<float>(m_scratch));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lrint(std::clamp(m_scratch[i], -1.0f, 1.0f) * 32767.0f));
}

} // namespace swf
