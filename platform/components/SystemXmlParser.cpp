#include "platform/components/SystemXmlParser.h"

#include "platform/components/ComponentErrorTexts.h"

namespace platform {

namespace {

// libxml2's own signatures, with its document type left opaque.
using XmlNewDocProc = void* (*)(const unsigned char* version);
using XmlFreeDocProc = void (*)(void* document);

// The object behind the parser's program id. Its creator frees the parser
// library after releasing it, so the document goes first.
class XmlDocument final : public IComponent {
public:
    XmlDocument(void* document, XmlFreeDocProc freeDocument)
        : m_document(document), m_freeDocument(freeDocument)
    {
    }

    void Release() override
    {
        m_freeDocument(m_document);
        delete this;
    }

private:
    ~XmlDocument() = default;

    void* m_document;
    XmlFreeDocProc m_freeDocument;
};

} // namespace

CreatedObject createXmlParserObject(const QString& library)
{
    const QString progId = QString::fromLatin1(XmlParserProgId);
    HMODULE module = LoadLibrary(library);
    if (!module)
        return {{}, cannotCreateObjectText(progId, lastLibraryError())};

    auto newDocument = reinterpret_cast<XmlNewDocProc>(GetProcAddress(module, "xmlNewDoc"));
    auto freeDocument = reinterpret_cast<XmlFreeDocProc>(GetProcAddress(module, "xmlFreeDoc"));
    if (!newDocument || !freeDocument) {
        FreeLibrary(module);
        return {{}, missingEntryPointText(newDocument ? "xmlFreeDoc" : "xmlNewDoc", library)};
    }
    void* document = newDocument(reinterpret_cast<const unsigned char*>("1.0"));
    if (!document) {
        FreeLibrary(module);
        return {{}, cannotCreateObjectText(progId, QStringLiteral("%1 made no document").arg(library))};
    }
    return {ComponentObject(new XmlDocument(document, freeDocument), module), QString()};
}

} // namespace platform
