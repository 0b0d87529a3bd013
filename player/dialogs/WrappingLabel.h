#pragma once

namespace platform {
class Label;
}

namespace vantor {

// Gives label the form label's AutoSize with WordWrap: it keeps its width,
// breaks its caption into lines and takes the height the text needs, now and
// after every caption written. Set the label's font first.
void growDownwards(platform::Label* label);

} // namespace vantor
