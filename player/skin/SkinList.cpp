// The skins folder, the skin menu and switching between skins.
#include "player/skin/SkinView.h"

#include <QAction>
#include <QDirIterator>
#include <QMenu>

namespace vantor {

namespace {

QString skinFolder(const QString& appDir, const QAction* entry)
{
    return appDir + QStringLiteral("skins/") + entry->data().toString() + QLatin1Char('/');
}

} // namespace

void SkinView::addSkinEntry()
{
    auto* skinMenu = qobject_cast<QMenu*>(m_entries.front()->parent());
    QAction* entry = skinMenu->addAction(QString());
    entry->setCheckable(true);
    const int index = static_cast<int>(m_entries.size());
    // The tick is the code's to set, as for every item of the menu.
    connect(entry, &QAction::triggered, this, [this, entry, index](bool checked) {
        entry->setChecked(!checked);
        mnuSkinList_Click(index);
    });
    m_entries.push_back(entry);
}

void SkinView::EnumSkins()
{
    // The file system's order, unsorted; plain files become entries too.
    QDirIterator listing(m_appDir + QStringLiteral("skins"), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    size_t count = 0;
    while (listing.hasNext()) {
        const QString name = listing.nextFileInfo().fileName();
        if (count == m_entries.size())
            addSkinEntry();
        QAction* entry = m_entries[count];
        entry->setText(name);
        entry->setData(name);
        entry->setVisible(true);
        ++count;
    }
}

void SkinView::mnuSkinList_Click(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return;
    for (QAction* entry : m_entries)
        entry->setChecked(false);
    m_skinPath = skinFolder(m_appDir, m_entries[index]);
    m_entries[index]->setChecked(true);
    CreateSkin();
    UpdateSkin();
}

void SkinView::mnuUpdSkin_Click()
{
    CreateSkin();
    UpdateSkin();
}

} // namespace vantor
