#pragma once

#include <memory>
#include <vector>

namespace swf {

// Volume and channel mix as scripts set them (Sound.setVolume, setPan,
// setTransform), in per cent: ll is how much of the left input goes to the
// left output, rl how much of the right input goes to the left, and so on.
struct SoundTransform {
    double volume = 100;
    double ll = 100;
    double lr = 0;
    double rl = 0;
    double rr = 100;

    // Pan -100 (left) .. 100 (right) turns the other side down.
    void setPan(double pan);
    double pan() const;
};

// The 2 x 2 gains a voice applies: out.left = leftToLeft * in.left +
// rightToLeft * in.right, and so on.
struct ChannelGains {
    float leftToLeft = 1;
    float rightToLeft = 0;
    float leftToRight = 0;
    float rightToRight = 1;
};

// The product of every transform that applies to a voice (its clip's and the
// global one); null entries count as neutral.
ChannelGains combinedGains(const std::vector<std::shared_ptr<const SoundTransform>>& transforms);

} // namespace swf
