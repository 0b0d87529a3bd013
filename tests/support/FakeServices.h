#pragma once

// Platform services that never reach the desktop: each writes down what it
// was asked and does the harmless thing (opens nothing, closes its box at
// once with OK, cancels its dialog, moves and ends nothing; reads the test
// run's own registry, makes objects from the test run's own registrations,
// names the test run's system folder, shapes only offscreen windows, loads
// libraries from the test run's own folders), unless a test gives it a
// handler or values of its own.

#include "platform/CommonDialog.h"
#include "platform/ExitProcess.h"
#include "platform/LayeredWindow.h"
#include "platform/Library.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SystemFolder.h"
#include "platform/Services.h"
#include "platform/ShellOpen.h"
#include "platform/SystemMessageBox.h"
#include "platform/WindowDrag.h"
#include "platform/components/ComponentObjects.h"
#include "platform/linux/LinuxServices.h"

#include <QList>
#include <QStringList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {

class FakeShell final : public ShellService {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return handler ? handler(url) : true;
    }
    QList<QUrl> opened;
    std::function<bool(const QUrl&)> handler;
};

struct ShownBox {
    QPointer<QWidget> owner;
    bool hadOwner = false;
    QString text;
    QString title;
};

class FakeMessageBox final : public MessageBoxService {
public:
    int showExclamation(QWidget* owner, const QString& text, const QString& title) override
    {
        shown.push_back({owner, owner != nullptr, text, title});
        return handler ? handler(owner, text, title) : IDOK;
    }
    std::vector<ShownBox> shown;
    std::function<int(QWidget*, const QString&, const QString&)> handler;
};

class FakeFileDialog final : public FileDialogService {
public:
    FileDialogChoice showFileDialog(const FileDialogRequest& request) override
    {
        requests.append(request);
        return handler ? handler(request) : FileDialogChoice{};
    }
    QList<FileDialogRequest> requests;
    std::function<FileDialogChoice(const FileDialogRequest&)> handler;
};

class FakeWindowMove final : public WindowMoveService {
public:
    bool startSystemMove(QWindow* window) override
    {
        moved.push_back(window);
        if (handler)
            handler(window);
        return true;
    }
    std::vector<QWindow*> moved;
    std::function<void(QWindow*)> handler;
};

class FakeProcess final : public ProcessService {
public:
    void exit(int code) override
    {
        exits.push_back(code);
        if (handler)
            handler(code);
    }
    std::vector<int> exits;
    std::function<void(int)> handler;
};

struct RegistryRead {
    HKEY root;
    QString subKey;
    QString valueName;
};

class FakeRegistry final : public RegistryService {
public:
    std::optional<RegistryValue> readValue(HKEY root, const QString& subKey, const QString& valueName) override
    {
        reads.push_back({root, subKey, valueName});
        return handler ? handler(root, subKey, valueName) : RootRegistry().readValue(root, subKey, valueName);
    }
    std::vector<RegistryRead> reads;
    std::function<std::optional<RegistryValue>(HKEY, const QString&, const QString&)> handler;
};

// Makes objects as the programs do, over the test run's platform root; a test
// shows a system without the XML parser by naming another library.
class FakeComponents final : public ComponentService {
public:
    CreatedObject createObject(const QString& progId) override
    {
        created.append(progId);
        return CreateObject(progId, xmlParserLibrary);
    }
    RegisterResult registerServer(const QString& libraryPath, bool unregister) override
    {
        registered.append(libraryPath);
        return RegisterServer(libraryPath, unregister);
    }
    QStringList created;
    QStringList registered;
    QString xmlParserLibrary = QString::fromLatin1(XmlParserLibrary);
};

class FakeFolders final : public FolderService {
public:
    QString programFolder() override { return program.isNull() ? platform::programFolder() : program; }
    QString systemFolder() override { return GetSystemDirectory(); }
    QString program; // null: the test program's own folder
};

struct LayeredCall {
    QPointer<QWidget> window;
    uint32_t colorKey;
    uint8_t alpha;
    uint32_t flags;
};

class FakeLayeredWindows final : public LayeredWindowService {
public:
    int32_t getWindowLong(QWidget* window, int index) override { return GetWindowLong(window, index); }
    int32_t setWindowLong(QWidget* window, int index, int32_t value) override
    {
        return SetWindowLong(window, index, value);
    }
    bool setLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags) override
    {
        calls.push_back({window, colorKey, alpha, flags});
        return SetLayeredWindowAttributes(window, colorKey, alpha, flags);
    }
    std::vector<LayeredCall> calls;
};

// Loads libraries as the programs do, from the test run's folders; a test
// shows a library that does not load, or one without an entry point, through
// the handler (with FakeLibrary).
class FakeLibraries final : public LibraryService {
public:
    QString findFile(const QString& folder, const QString& name) override
    {
        return SystemLibraries().findFile(folder, name);
    }
    Result<std::unique_ptr<LoadedLibrary>> load(const QString& name) override
    {
        loaded.append(name);
        return handler ? handler(name) : SystemLibraries().load(name);
    }
    QStringList loaded;
    std::function<Result<std::unique_ptr<LoadedLibrary>>(const QString&)> handler;
};

// A library that exports the symbols a test gives it and nothing else.
class FakeLibrary final : public LoadedLibrary {
public:
    void* symbol(const char* name) const override
    {
        const auto found = symbols.find(name);
        return found == symbols.end() ? nullptr : found->second;
    }
    std::map<std::string, void*> symbols;
};

class FakeServices {
public:
    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeShell shell;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeWindowMove windowMove;
    FakeProcess process;
    FakeRegistry registry;
    FakeComponents components;
    FakeFolders folders;
    FakeLayeredWindows layeredWindows;
    FakeLibraries libraries;
    const Services services{shell,    messageBox, fileDialog, windowMove,     process,
                            registry, components, folders,    layeredWindows, libraries};
};

// The fakes the test main installs for code a test does not watch.
FakeServices& harmlessServices();

} // namespace platform::test
