#pragma once

// The system XML parser, which Windows provides and the programs create by
// its program id without anyone registering it. Here the distribution's
// libxml2 plays that part.

#include "platform/ScopedReplacement.h"
#include "platform/components/ComponentObjects.h"

#include <QString>

namespace platform {

inline constexpr char XmlParserProgId[] = "msxml.domdocument";

// An empty document of the system parser, made with xmlNewDoc of the parser
// library ("libxml2.so.2", loaded with LoadLibrary) and freed with xmlFreeDoc
// when released. CreateObject(XmlParserProgId) lands here.
CreatedObject createXmlParserObject();

// Replaces the parser library's name for the life of the object, so that a
// test can show what happens on a system without it.
class ScopedXmlParserLibrary : public ScopedReplacement<QString> {
public:
    explicit ScopedXmlParserLibrary(QString libraryName);
};

} // namespace platform
