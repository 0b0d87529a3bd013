#pragma once

// The system XML parser, which Windows provides and the programs create by
// its program id without anyone registering it. Here the distribution's
// libxml2 plays that part.

#include "platform/components/ComponentObjects.h"

#include <QString>

namespace platform {

inline constexpr char XmlParserProgId[] = "msxml.domdocument";

// An empty document of the system parser, made with xmlNewDoc of the parser
// library (loaded with LoadLibrary) and freed with xmlFreeDoc when released.
// CreateObject(XmlParserProgId, library) lands here.
CreatedObject createXmlParserObject(const QString& library);

} // namespace platform
