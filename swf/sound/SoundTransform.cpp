#include "swf/sound/SoundTransform.h"

#include <algorithm>

namespace swf {

void SoundTransform::setPan(double pan)
{
    pan = std::clamp(pan, -100.0, 100.0);
    ll = pan > 0 ? 100 - pan : 100;
    rr = pan < 0 ? 100 + pan : 100;
    lr = 0;
    rl = 0;
}

double SoundTransform::pan() const
{
    if (ll < 100)
        return 100 - ll;
    return rr < 100 ? rr - 100 : 0;
}

ChannelGains combinedGains(const std::vector<std::shared_ptr<const SoundTransform>>& transforms)
{
    ChannelGains gains;
    for (const auto& transform : transforms) {
        if (!transform)
            continue;
        float scale = static_cast<float>(transform->volume / 100.0);
        float ll = static_cast<float>(transform->ll / 100.0) * scale;
        float lr = static_cast<float>(transform->lr / 100.0) * scale;
        float rl = static_cast<float>(transform->rl / 100.0) * scale;
        float rr = static_cast<float>(transform->rr / 100.0) * scale;
        ChannelGains next;
        next.leftToLeft = ll * gains.leftToLeft + rl * gains.leftToRight;
        next.rightToLeft = ll * gains.rightToLeft + rl * gains.rightToRight;
        next.leftToRight = lr * gains.leftToLeft + rr * gains.leftToRight;
        next.rightToRight = lr * gains.rightToLeft + rr * gains.rightToRight;
        gains = next;
    }
    return gains;
}

} // namespace swf
