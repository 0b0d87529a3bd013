#pragma once

// The PNG component as the tests reach it: the built library loaded with the
// dynamic loader, its four entry points, and objects that release themselves.

#include "pnglib/PngImage.h"
#include "platform/components/ComponentAbi.h"

#include <memory>

namespace pngtest {

struct PngLibrary {
    void* handle = nullptr;
    platform::ComponentHostAttachProc attach = nullptr;
    platform::DllRegisterServerProc registerServer = nullptr;
    platform::DllUnregisterServerProc unregisterServer = nullptr;
    platform::DllGetClassObjectProc getClassObject = nullptr;

    bool complete() const { return handle && attach && registerServer && unregisterServer && getClassObject; }
};

// Loaded on first use and kept for the whole test program.
const PngLibrary& pngLibrary();

struct ReleaseComponent {
    void operator()(platform::IComponent* component) const
    {
        if (component)
            component->Release();
    }
};
using ComponentPtr = std::unique_ptr<platform::IComponent, ReleaseComponent>;

// An object of the class, as a caller of the component layer gets it.
class PngImagePtr {
public:
    PngImagePtr();
    pnglib::IPngImage* operator->() const { return m_image; }
    explicit operator bool() const { return m_image; }

private:
    ComponentPtr m_component;
    pnglib::IPngImage* m_image = nullptr;
};

} // namespace pngtest
