#pragma once

#include <QFont>

namespace vantor {

// The face the player's windows and dialogs are laid out for: Tahoma, 8.25
// points.
inline QFont windowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace vantor
