#include "platform/CommonDialog.h"

#include <QDir>

#include <algorithm>

namespace platform {

namespace {

constexpr qsizetype maxBufferLength = 0x10000;

thread_local uint32_t lastError = 0;

QChar nul()
{
    return QChar(u'\0');
}

qsizetype bufferLength(uint32_t declared)
{
    return std::min(static_cast<qsizetype>(declared), maxBufferLength);
}

// The C string that starts at position; position moves past its NUL.
QString nextCString(const QString& text, qsizetype& position)
{
    qsizetype end = text.indexOf(nul(), position);
    if (end < 0)
        end = text.size();
    const QString result = text.mid(position, end - position);
    position = end + 1;
    return result;
}

QString cString(const QString& text)
{
    qsizetype position = 0;
    return nextCString(text, position);
}

// The list ends at an empty display text (the second NUL) or at the end of
// the string; a display text without a pattern after it is dropped.
QList<FileDialogFilter> parseFilters(const QString& list)
{
    QList<FileDialogFilter> filters;
    qsizetype position = 0;
    while (position < list.size()) {
        const QString description = nextCString(list, position);
        if (description.isEmpty() || position >= list.size())
            break;
        const QString pattern = nextCString(list, position);
        filters.append({ description, pattern });
    }
    return filters;
}

FileDialogRequest requestFor(const OPENFILENAME& record, FileDialogMode mode)
{
    FileDialogRequest request;
    request.mode = mode;
    request.owner = record.hwndOwner;
    request.title = cString(record.lpstrTitle);
    if (request.title.isEmpty())
        request.title = mode == FileDialogMode::Open ? QStringLiteral("Open") : QStringLiteral("Save As");
    request.folder = cString(record.lpstrInitialDir);
    if (request.folder.isEmpty())
        request.folder = QDir::currentPath();
    request.fileName = cString(record.lpstrFile);
    request.filters = parseFilters(record.lpstrFilter);
    if (record.nFilterIndex >= 1 && record.nFilterIndex <= static_cast<uint32_t>(request.filters.size()))
        request.selectedFilter = static_cast<qsizetype>(record.nFilterIndex) - 1;
    request.mustExist = (record.Flags & OFN_FILEMUSTEXIST) != 0;
    request.overwritePrompt = mode == FileDialogMode::Save && (record.Flags & OFN_OVERWRITEPROMPT) != 0;
    request.defaultExtension = cString(record.lpstrDefExt);
    return request;
}

QString padded(const QString& text, qsizetype length)
{
    return text + QString(std::max<qsizetype>(length - text.size(), 0), nul());
}

bool fail(uint32_t error)
{
    lastError = error;
    return false;
}

bool writeChoice(OPENFILENAME& record, const FileDialogChoice& choice, const QList<FileDialogFilter>& filters)
{
    const QString& path = choice.path;
    const qsizetype fileLength = bufferLength(record.nMaxFile);
    if (path.size() + 1 > fileLength) {
        // The system tells the caller the buffer length it needs, NUL
        // included, in the buffer's first character.
        if (fileLength > 0) {
            if (record.lpstrFile.isEmpty())
                record.lpstrFile = padded({}, fileLength);
            record.lpstrFile[0] = QChar(static_cast<char16_t>(std::min<qsizetype>(path.size() + 1, 0xFFFF)));
        }
        return fail(FNERR_BUFFERTOOSMALL);
    }
    record.lpstrFile = padded(path, fileLength);

    const qsizetype nameOffset = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString name = path.mid(nameOffset);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    record.nFileOffset = static_cast<uint16_t>(nameOffset);
    if (dot < 0)
        record.nFileExtension = static_cast<uint16_t>(path.size());
    else if (dot == name.size() - 1)
        record.nFileExtension = 0;
    else
        record.nFileExtension = static_cast<uint16_t>(nameOffset + dot + 1);

    if (name.size() + 1 <= bufferLength(record.nMaxFileTitle))
        record.lpstrFileTitle = padded(name, bufferLength(record.nMaxFileTitle));

    if (choice.filter >= 0 && choice.filter < filters.size()) {
        record.nFilterIndex = static_cast<uint32_t>(choice.filter + 1);
        // The custom filter keeps the caller's display text and takes the
        // pattern in use.
        const QString custom = cString(record.lpstrCustomFilter) + nul() + filters.at(choice.filter).pattern + nul();
        if (custom.size() <= bufferLength(record.nMaxCustFilter))
            record.lpstrCustomFilter = padded(custom, bufferLength(record.nMaxCustFilter));
    }

    const QString defaultExtension = cString(record.lpstrDefExt);
    if (!defaultExtension.isEmpty()) {
        const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
        if (extension.compare(defaultExtension, Qt::CaseInsensitive) != 0)
            record.Flags |= OFN_EXTENSIONDIFFERENT;
        else
            record.Flags &= ~OFN_EXTENSIONDIFFERENT;
    }
    return true;
}

bool runFileDialog(FileDialogService& dialogs, OPENFILENAME* record, FileDialogMode mode)
{
    lastError = 0;
    if (!record || record->lStructSize != OPENFILENAME_SIZE_VERSION_400)
        return fail(CDERR_STRUCTSIZE);

    const FileDialogRequest request = requestFor(*record, mode);
    const FileDialogChoice choice = dialogs.showFileDialog(request);
    if (choice.error != 0)
        return fail(choice.error);
    if (choice.path.isEmpty())
        return false;
    return writeChoice(*record, choice, request.filters);
}

} // namespace

bool GetOpenFileName(FileDialogService& dialogs, OPENFILENAME* record)
{
    return runFileDialog(dialogs, record, FileDialogMode::Open);
}

bool GetSaveFileName(FileDialogService& dialogs, OPENFILENAME* record)
{
    return runFileDialog(dialogs, record, FileDialogMode::Save);
}

uint32_t CommDlgExtendedError()
{
    return lastError;
}

} // namespace platform
