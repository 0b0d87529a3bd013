/*
 * Loads the PNG component library once with dlopen, looks up its four entry points, and wraps an
 * object from its class factory so tests reach the image interface and have it released
 * automatically.
 */
#include "PngComponent.h"

#include <dlfcn.h>

namespace pngtest {

const PngLibrary& pngLibrary()
{
    // A function-local static, so loading happens once, on first call; if dlopen fails every entry
    // point stays null and complete() is false.
    static const PngLibrary library = [] {
        PngLibrary loaded;
        loaded.handle = dlopen(PNGLIB_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!loaded.handle)
            return loaded;
        loaded.attach = reinterpret_cast<platform::ComponentHostAttachProc>(
            dlsym(loaded.handle, platform::ComponentHostAttachName));
        loaded.registerServer
            = reinterpret_cast<platform::DllRegisterServerProc>(dlsym(loaded.handle, platform::DllRegisterServerName));
        loaded.unregisterServer = reinterpret_cast<platform::DllUnregisterServerProc>(
            dlsym(loaded.handle, platform::DllUnregisterServerName));
        loaded.getClassObject
            = reinterpret_cast<platform::DllGetClassObjectProc>(dlsym(loaded.handle, platform::DllGetClassObjectName));
        return loaded;
    }();
    return library;
}

PngImagePtr::PngImagePtr()
{
    const PngLibrary& library = pngLibrary();
    if (!library.getClassObject)
        return;
    // m_component owns and later releases the object; m_image views the same object as IPngImage
    // and stays null without a class factory.
    m_component.reset(library.getClassObject(pnglib::ClassId));
    m_image = static_cast<pnglib::IPngImage*>(m_component.get());
}

} // namespace pngtest
