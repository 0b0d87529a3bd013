#pragma once

#include <QString>
#include <QUrl>

namespace platform {

inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SW_SHOWNORMAL = 1;

// ShellExecute's stand-in: opens a web address or an existing file or folder
// with the desktop's handler for it. Only the verb "open" (any case; an
// empty verb means the default, which is open) is supported, others give
// SE_ERR_NOASSOC. Relative paths are resolved against directory (the current
// folder when empty). A missing file gives ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND when its folder is missing too; a desktop that refuses
// gives SE_ERR_NOASSOC. Success is a value above 32. The desktop handlers
// take no arguments, so parameters and showCommand have no effect.
class ShellService;

int ShellExecute(ShellService& shell, const QString& verb, const QString& target, const QString& parameters,
                 const QString& directory, int showCommand);

// What ShellExecute hands the address to: the desktop's handler in the
// programs, a recording fake in tests (which must never open anything).
class ShellService {
public:
    virtual ~ShellService() = default;
    // True when the desktop took the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace platform
