/*
 * Shows the file dialog as a modal, non-native QFileDialog on the GUI thread. showFileDialog first
 * checks for a QApplication on the current thread. configureFileDialog then turns the request into
 * dialog settings and Qt name filters built by qtNameFilter, exec runs the dialog, and
 * fileDialogChoice reads back the first selected path and the filter's index. Filter indices in
 * the request and in the choice both count positions in request.filters.
 */
#include "platform/linux/LinuxServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QThread>

namespace platform {

namespace {

// Qt reads a filter's patterns from the last parentheses of its text, split
// at spaces; with HideNameFilterDetails it shows the text before them.
QString qtNameFilter(const FileDialogFilter& filter)
{
    QStringList patterns;
    // Example: the pattern "*.txt; *.log;" splits into "*.txt", " *.log" and an empty piece, so
    // the description "Text" becomes "Text (*.txt *.log)".
    for (const QString& pattern : filter.pattern.split(QLatin1Char(';'))) {
        if (!pattern.trimmed().isEmpty())
            patterns.append(pattern.trimmed());
    }
    return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

FileDialogChoice QtFileDialog::showFileDialog(const FileDialogRequest& request)
{
    const QCoreApplication* application = QCoreApplication::instance();
    // qobject_cast gives null both when there is no application and when the application has no
    // widgets, so either case fails the way an uncreatable dialog would.
    if (!qobject_cast<const QApplication*>(application) || QThread::currentThread() != application->thread())
        return { {}, -1, CDERR_DIALOGFAILURE };

    QFileDialog dialog(request.owner);
    configureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return fileDialogChoice(dialog);
}

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    // The widget dialog is needed so that fileDialogChoice can find its fileTypeCombo box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowTitle(request.title);
    dialog.setDirectory(request.folder);
    dialog.setAcceptMode(request.mode == FileDialogMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setDefaultSuffix(request.defaultExtension);

    QStringList nameFilters;
    for (const FileDialogFilter& filter : request.filters)
        nameFilters.append(qtNameFilter(filter));
    dialog.setNameFilters(nameFilters);
    // An index outside the list leaves the dialog's own default filter selected.
    if (request.selectedFilter >= 0 && request.selectedFilter < nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(request.selectedFilter));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

FileDialogChoice fileDialogChoice(const QFileDialog& dialog)
{
    FileDialogChoice choice;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return choice;
    choice.path = files.first();
    // The filter's position in the list box: the text Qt reports for the
    // selected filter need not tell filters with equal display texts apart.
    if (const auto* box = dialog.findChild<const QComboBox*>(QStringLiteral("fileTypeCombo")))
        choice.filter = box->currentIndex();
    else
        choice.filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    // indexOf gives -1 for a text it cannot match, and an index past the list also becomes -1.
    if (choice.filter >= dialog.nameFilters().size())
        choice.filter = -1;
    return choice;
}

} // namespace platform
