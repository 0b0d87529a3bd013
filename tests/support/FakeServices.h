#pragma once

// Platform services that never reach the desktop: each writes down what it
// was asked and does the harmless thing (opens nothing, closes its box at
// once with OK, cancels its dialog, moves and ends nothing), unless a test
// gives it a handler of its own.

#include "platform/CommonDialog.h"
#include "platform/ExitProcess.h"
#include "platform/Services.h"
#include "platform/ShellOpen.h"
#include "platform/SystemMessageBox.h"
#include "platform/WindowDrag.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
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
    const Services services{shell, messageBox, fileDialog, windowMove, process};
};

// The fakes the test main installs for code a test does not watch.
FakeServices& harmlessServices();

} // namespace platform::test
