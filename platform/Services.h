#pragma once

// The bundle of platform services a program's root builds once and hands to
// what needs them: the desktop's implementations in the programs, harmless
// fakes in the tests. Each service is its own small interface, declared
// beside the routine that uses it.

namespace platform {

class FileDialogService;
class MessageBoxService;
class ProcessService;
class ShellService;
class WindowMoveService;

struct Services {
    ShellService& shell;
    MessageBoxService& messageBox;
    FileDialogService& fileDialog;
    WindowMoveService& windowMove;
    ProcessService& process;
};

} // namespace platform
