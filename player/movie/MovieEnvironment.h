#pragma once

#include <QString>

#include <functional>

namespace platform {
class LibraryService;
class MessageBoxService;
}

namespace vantor {

// What the movie routines work with, handed in by whoever runs them (the
// player's root, a test, a benchmark): where their failure boxes go, how
// zlib is loaded, the folder for work files and backup copies, and where
// their progress texts go.
// Nothing in it needs a window, so conversions and header reads run without
// one.
struct MovieEnvironment {
    platform::MessageBoxService& boxes;
    platform::LibraryService& libraries;
    QString backupDir; // ending in "/"
    std::function<void(const QString&)> status; // empty: progress goes nowhere

    void SetStatus(const QString& text) const
    {
        if (status)
            status(text);
    }
};

} // namespace vantor
