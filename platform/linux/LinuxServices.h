#pragma once

// The desktop's own implementations of the platform services, on Linux with
// Qt: what the programs' roots build and hand on as one bundle.

#include "platform/CommonDialog.h"
#include "platform/ExitProcess.h"
#include "platform/Services.h"
#include "platform/ShellOpen.h"
#include "platform/SystemMessageBox.h"
#include "platform/WindowDrag.h"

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

// The five owned together; services() lives as long as this object.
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
    Services m_services{m_shell, m_messageBox, m_fileDialog, m_windowMove, m_process};
};

// The two halves of the file dialog around QFileDialog::exec, public so that
// the dialog's set-up can be checked without showing it: display texts are
// shown without their patterns, the pattern of each filter applied.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
FileDialogChoice fileDialogChoice(const QFileDialog& dialog);

} // namespace platform
