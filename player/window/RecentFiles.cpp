// The recent-files list as the registry would hold it. Nothing records opened
// movies yet, so nothing calls RecentFiles; it keeps the list's layout.
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/VersionInfo.h"
#include "player/movie/PlainFile.h"
#include "player/base/Services.h"
#include "player/window/MovieSession.h"
#include "player/window/PlayerMenu.h"

#include <QAction>
#include <QMenu>

namespace vantor {

void MovieSession::RecentFiles()
{
    const auto& version = platform::programVersion();
    const QString key = QStringLiteral("SOFTWARE\\") + version.companyName + QLatin1Char('\\') + version.productName
        + QStringLiteral("\\Recent Files\\");
    auto* fileMenu = qobject_cast<QMenu*>(m_menu.mnuRecent->parent());
    mnuRecent.resize(10, nullptr);
    mnuRecent[0] = m_menu.mnuRecent;

    for (int index = 0; index < 10; ++index) {
        const QString path = RegReadString(m_services.registry, platform::HKEY_LOCAL_MACHINE, key, QStringLiteral("Recent #%1").arg(index));
        if (path.isEmpty() || !plainFileSize(path))
            continue;
        QAction*& element = mnuRecent[index];
        if (!element) {
            // Shown after the elements of lower index, before what follows them.
            QAction* previous = m_menu.mnuRecent;
            for (int lower = 0; lower < index; ++lower) {
                if (mnuRecent[lower])
                    previous = mnuRecent[lower];
            }
            const QList<QAction*> items = fileMenu->actions();
            const qsizetype at = items.indexOf(previous);
            element = new QAction(fileMenu);
            fileMenu->insertAction(items.value(at + 1), element);
        }
        // Element 0, the placeholder, shows entry 0 itself.
        element->setText(ShortenPath(path, 20));
        element->setData(path);
        element->setEnabled(true);
        element->setVisible(true);
    }
}

} // namespace vantor
