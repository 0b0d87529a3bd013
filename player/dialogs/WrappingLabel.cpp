/*
 * Makes a label wrap its caption and refit its height to its width, once immediately and again
 * whenever the caption changes.
 */
#include "player/dialogs/WrappingLabel.h"

#include "platform/forms/Label.h"

namespace vantor {

namespace {

void fitHeight(platform::Label* label)
{
    label->resize(label->width(), label->heightForWidth(label->width()));
}

} // namespace

void growDownwards(platform::Label* label)
{
    label->setWordWrap(true);
    QObject::connect(label, &platform::Label::captionChanged, label, [label] { fitHeight(label); });
    fitHeight(label);
}

} // namespace vantor
