#pragma once

// The desktop's own implementations of the platform services, on Linux with
// Qt: what the programs' roots build and hand on as one bundle.

#include "platform/CommonDialog.h"
#include "platform/ExitProcess.h"
#include "platform/LayeredWindow.h"
#include "platform/Library.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/ShellOpen.h"
#include "platform/SystemMessageBox.h"
#include "platform/WindowDrag.h"
#include "platform/components/ComponentObjects.h"

class QFileDialog;

namespace platform {

// Opens addresses and files with QDesktopServices.
class DesktopShell final : public ShellService {
public:
    bool openUrl(const QUrl& url) override;
};

// A QMessageBox with a warning icon and one OK button.
class QtMessageBox final : public MessageBoxService {
public:
    int showExclamation(QWidget* owner, const QString& text, const QString& title) override;
};

// A non-native QFileDialog, so that its texts follow the program's
// translations. Fails with CDERR_DIALOGFAILURE without a QApplication or off
// its thread, as the system's dialog fails when it cannot create its window.
class QtFileDialog final : public FileDialogService {
public:
    FileDialogChoice showFileDialog(const FileDialogRequest& request) override;
};

// QWindow::startSystemMove.
class SystemWindowMove final : public WindowMoveService {
public:
    bool startSystemMove(QWindow* window) override;
};

// QCoreApplication::exit.
class ApplicationExit final : public ProcessService {
public:
    void exit(int code) override;
};

// The platform root's registry (Registry.h).
class RootRegistry final : public RegistryService {
public:
    std::optional<RegistryValue> readValue(HKEY root, const QString& subKey, const QString& valueName) override;
};

// CreateObject and RegisterServer over the platform root, with the system's
// XML parser library.
class SystemComponents final : public ComponentService {
public:
    CreatedObject createObject(const QString& progId) override;
    RegisterResult registerServer(const QString& libraryPath, bool unregister) override;
};

// programFolder() and GetSystemDirectory().
class SystemFolders final : public FolderService {
public:
    QString programFolder() override;
    QString systemFolder() override;
};

// The window system's shaping, as LayeredWindow.h does it.
class ShapedWindows final : public LayeredWindowService {
public:
    int32_t getWindowLong(QWidget* window, int index) override;
    int32_t setWindowLong(QWidget* window, int index, int32_t value) override;
    bool setLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags) override;
};

// LoadLibrary (Library.h), and findFileIgnoringCase for the setup program's
// look-ups.
class SystemLibraries final : public LibraryService {
public:
    QString findFile(const QString& folder, const QString& name) override;
    Result<std::unique_ptr<LoadedLibrary>> load(const QString& name) override;
};

// All of them owned together; services() lives as long as this object.
class LinuxServices {
public:
    LinuxServices() = default;
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    const Services& services() const { return m_services; }

private:
    DesktopShell m_shell;
    QtMessageBox m_messageBox;
    QtFileDialog m_fileDialog;
    SystemWindowMove m_windowMove;
    ApplicationExit m_process;
    RootRegistry m_registry;
    SystemComponents m_components;
    SystemFolders m_folders;
    ShapedWindows m_layeredWindows;
    SystemLibraries m_libraries;
    Services m_services{m_shell,    m_messageBox, m_fileDialog, m_windowMove,     m_process,
                        m_registry, m_components, m_folders,    m_layeredWindows, m_libraries};
};

// The two halves of the file dialog around QFileDialog::exec, public so that
// the dialog's set-up can be checked without showing it: display texts are
// shown without their patterns, the pattern of each filter applied.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
FileDialogChoice fileDialogChoice(const QFileDialog& dialog);

} // namespace platform
