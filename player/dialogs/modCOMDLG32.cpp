#include "player/dialogs/modCOMDLG32.h"

#include "platform/SystemMessageBox.h"

#include <QDir>

#include <algorithm>

#include <climits>

namespace vantor {

namespace {

// The system's path limit, the length of every buffer in the record: the
// longest path the system opens, NUL included.
constexpr int BufferLength = PATH_MAX;

struct ExtendedErrorDescription {
    uint32_t code;
    const char16_t* text;
};

// The descriptions of comdlg32's extended error codes, print and font dialog
// codes included, as the system's documentation words them.
constexpr ExtendedErrorDescription ExtendedErrorDescriptions[] = {
    { 65535,
        u"The dialog box could not be created.\rThe common dialog box function’s call to the DialogBox function "
        u"failed. For example, this error occurs if the common dialog box call specifies an invalid window handle." },
    { 1, u"The lStructSize member of the initialization structure for the corresponding common dialog box is invalid." },
    { 2,
        u"The common dialog box function failed during initialization. This error often occurs when sufficient memory "
        u"is not available." },
    { 3,
        u"The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the corresponding "
        u"common dialog box, but a corresponding template was not provided." },
    { 4,
        u"The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the corresponding "
        u"common dialog box, but a corresponding instance handle was not provide." },
    { 5, u"The common dialog box function failed to load a specified string." },
    { 6, u"The common dialog box function failed to find a specified resource." },
    { 7, u"The common dialog box function failed to load a specified resource." },
    { 8, u"The common dialog box function failed to lock a specified resource." },
    { 9, u"The common dialog box function was unable to allocate memory for internal structures." },
    { 10, u"The common dialog box function was unable to lock the memory associated with a handle." },
    { 11,
        u"The ENABLEHOOK flag was set in the Flags member of the initialization structure for the corresponding "
        u"common dialog box, but a pointer to a corresponding hook procedure was not provided." },
    { 12, u"The RegisterWindowMessage function returned an error code when it was called by the common dialog box function." },
    { 4097, u"The DLG_PrintDialog function failed to load the required resources." },
    { 4098, u"The DLG_PrintDialog function failed to parse the strings in the [devices] section of the WIN.INI file." },
    { 4099,
        u"The PD_RETURNDEFAULT flag was specified in the Flags member of the PRINTDLG structure, but the hDevMode or "
        u"hDevNames member was not NULL." },
    { 4100, u"The DLG_PrintDialog function failed to load the device driver for the specified printer." },
    { 4101,
        u"The printer driver failed to initialize a DEVMODE structure.\rThis error code applies only to printer "
        u"drivers written for Windows versions 3.0 and later." },
    { 4102,
        u"The DLG_PrintDialog function failed during initialization, and there is no more specific extended error "
        u"code to describe the failure." },
    { 4103, u"No printer drivers were found." },
    { 4104, u"A default printer does not exist." },
    { 4105, u"The data in the DEVMODE and DEVNAMES structures describes two different printers." },
    { 4106, u"The DLG_PrintDialog function failed when it attempted to create an information context." },
    { 4107, u"The [devices] section of the WIN.INI file did not contain an entry for the requested printer." },
    { 4108,
        u"You called the DLG_PrintDialog function with the DN_DEFAULTPRN flag specified in the wDefault member of the "
        u"DEVNAMES structure, but the printer described by the other structure members did not match the current "
        u"default printer.\r\rThis error occurs when the DEVNAMES structure is stored and the user changes the "
        u"default printer by using the Control Panel." },
    { 8193, u"No fonts exist." },
    { 8194,
        u"The size specified in the nSizeMax member of the CHOOSEFONT structure is less than the size specified in "
        u"the nSizeMin member." },
    { 12289, u"An attempt to subclass a list box failed because sufficient memory was not available." },
    { 12290, u"A filename is invalid." },
    { 12291,
        u"The buffer pointed to by the lpstrFile member of the OPENFILENAME structure is too small for the filename "
        u"specified by the user." },
};

QString extendedErrorDescription(uint32_t code)
{
    for (const ExtendedErrorDescription& description : ExtendedErrorDescriptions) {
        if (description.code == code)
            return QString::fromUtf16(description.text);
    }
    return QStringLiteral("Unknown Error");
}

QChar nul()
{
    return QChar(u'\0');
}

QString nulTerminated(const QString& text)
{
    return text.endsWith(nul()) ? text : text + nul();
}

QString beforeFirstNul(const QString& text)
{
    const qsizetype end = text.indexOf(nul());
    return end < 0 ? text : text.left(end);
}

} // namespace

QString CD_FilterToNulls(const QString& filter)
{
    if (filter.isEmpty())
        return QString(nul());
    QString nulls = filter;
    nulls.replace(QLatin1Char('|'), nul());
    return nulls + nul() + nul();
}

bool CD_ReportExtendedError(platform::MessageBoxService& boxes, bool report, const QString& functionName)
{
    const uint32_t code = platform::CommDlgExtendedError();
    if (code == 0)
        return false;
    if (report) {
        const QString text = QStringLiteral("COMDLG32.DLL encountered the following error while calling the '")
            + functionName + QStringLiteral("' function:\r\rError Number = ") + QString::number(code)
            + QStringLiteral("\rError Description = ") + extendedErrorDescription(code);
        platform::MessageBoxExclamation(boxes, nullptr, text, QStringLiteral("  Common Dialog Error"));
    }
    return true;
}

platform::OPENFILENAME prepareFileNameRecord(QWidget* owner, int32_t flags, const QString& fileName,
    const QString& defaultExtension, const QString& title, const QString& filter, const QString& initialFolder)
{
    platform::OPENFILENAME record;
    record.lStructSize = platform::OPENFILENAME_SIZE_VERSION_400;
    record.hwndOwner = owner;
    record.lpstrFilter = CD_FilterToNulls(filter);
    record.lpstrCustomFilter = QString(BufferLength, nul());
    record.nMaxCustFilter = BufferLength;
    record.nFilterIndex = 1;
    // A name longer than the buffer goes unpadded; the system still reads it
    // up to its end.
    record.lpstrFile = fileName + QString(std::max<qsizetype>(BufferLength - fileName.size(), 0), nul());
    record.nMaxFile = BufferLength;
    record.lpstrFileTitle = QString(BufferLength, nul());
    record.nMaxFileTitle = BufferLength;
    record.lpstrInitialDir = nulTerminated(initialFolder.isEmpty() ? QDir::currentPath() : initialFolder);
    record.lpstrTitle = nulTerminated(title);
    record.Flags = static_cast<uint32_t>(flags);
    record.lpstrDefExt = nulTerminated(defaultExtension.isEmpty() ? QString(nul()) : defaultExtension);
    return record;
}

bool CD_ShowOpen_Save(platform::FileDialogService& dialogs, platform::MessageBoxService& boxes, QWidget* owner, int32_t& flags, QString& fileName, QString& fileTitle,
    const QString& defaultExtension, const QString& title, QString& filter, const QString& initialFolder,
    bool openMode)
{
    platform::OPENFILENAME record
        = prepareFileNameRecord(owner, flags, fileName, defaultExtension, title, filter, initialFolder);
    const bool chosen = openMode ? platform::GetOpenFileName(dialogs, &record) : platform::GetSaveFileName(dialogs, &record);

    // Both dialogs report under the open dialog's name.
    const bool failed = CD_ReportExtendedError(boxes, true, QStringLiteral("DLG_GetOpenFileName"));
    if (failed || !chosen) {
        flags = 0;
        fileName.clear();
        fileTitle.clear();
        filter.clear();
        return false;
    }

    const QString custom = record.lpstrCustomFilter;
    qsizetype leadingNuls = 0;
    while (leadingNuls < custom.size() && custom.at(leadingNuls) == nul())
        ++leadingNuls;
    filter = beforeFirstNul(custom.mid(leadingNuls));
    fileName = beforeFirstNul(record.lpstrFile);
    fileTitle = beforeFirstNul(record.lpstrFileTitle);
    flags = static_cast<int32_t>(record.Flags);
    return true;
}

} // namespace vantor
