#pragma once

#include "platform/CommonDialog.h"
#include "platform/SystemMessageBox.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace vantor {

// Shows the system's file-open dialog (openMode true) or file-save dialog
// through dialogs and returns true when the user chose a file. filter holds display text and
// pattern pairs separated by "|". On a choice, fileName receives the full
// path, fileTitle the name without folder, flags the flags as the system
// returned them and filter the pattern of the filter in use. On a cancel or
// a dialog failure (reported in a message box through boxes) they become 0
// and "".
// An empty initialFolder means the current folder.
bool CD_ShowOpen_Save(platform::FileDialogService& dialogs, platform::MessageBoxService& boxes, QWidget* owner,
    int32_t& flags, QString& fileName, QString& fileTitle, const QString& defaultExtension, const QString& title, QString& filter, const QString& initialFolder,
    bool openMode);

// The file-name record as CD_ShowOpen_Save hands it to the system: 260
// character buffers, strings NUL-terminated, the first filter preselected.
platform::OPENFILENAME prepareFileNameRecord(QWidget* owner, int32_t flags, const QString& fileName,
    const QString& defaultExtension, const QString& title, const QString& filter, const QString& initialFolder);

// The "|"-separated filter list as the system reads it: every "|" becomes a
// NUL and two NULs end the list; an empty filter becomes a single NUL.
QString CD_FilterToNulls(const QString& filter);

// True when the last common dialog failed. With report set, the failure's
// code and description are shown in a warning box naming functionName.
bool CD_ReportExtendedError(platform::MessageBoxService& boxes, bool report, const QString& functionName);

} // namespace vantor
