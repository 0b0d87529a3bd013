#pragma once

#include <QTranslator>

#include <memory>

namespace vantor {

// Qt's own Russian texts (the standard dialogs' and buttons'), from the
// system's translations folder; null when they are not installed, in which
// case Qt speaks English.
std::unique_ptr<QTranslator> loadQtTranslations();

} // namespace vantor
