#pragma once

// The bundle of platform services a program's root builds once and hands to
// what needs them: the desktop's implementations in the programs, harmless
// fakes in the tests. Each service is its own small interface, declared
// beside the routine that uses it.

namespace platform {

class ComponentService;
class FileDialogService;
class FolderService;
class LayeredWindowService;
class LibraryService;
class MessageBoxService;
class ProcessService;
class RegistryService;
class ShellService;
class WindowMoveService;

struct Services {
    ShellService& shell;
    MessageBoxService& messageBox;
    FileDialogService& fileDialog;
    WindowMoveService& windowMove;
    ProcessService& process;
    RegistryService& registry;
    ComponentService& components;
    FolderService& folders;
    LayeredWindowService& layeredWindows;
    LibraryService& libraries;
};

} // namespace platform
