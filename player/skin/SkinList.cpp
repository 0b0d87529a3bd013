// The skins folder, the skin menu and switching between skins.
#include "player/window/frmPlayer.h"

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

void PlayerWindow::addSkinEntry()
{
    auto* skinMenu = qobject_cast<QMenu*>(menu.mnuSkinList->parent());
    QAction* entry = skinMenu->addAction(QString());
    entry->setCheckable(true);
    const int index = static_cast<int>(mnuSkinList.size());
    // The tick is the code's to set, as for every item of the menu.
    connect(entry, &QAction::triggered, this, [this, entry, index](bool checked) {
        entry->setChecked(!checked);
        mnuSkinList_Click(index);
    });
    mnuSkinList.push_back(entry);
}

void PlayerWindow::EnumSkins()
{
    // The file system's order, unsorted; plain files become entries too.
    QDirIterator listing(m_state.AppDir + QStringLiteral("skins"), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    size_t count = 0;
    while (listing.hasNext()) {
        const QString name = listing.nextFileInfo().fileName();
        if (count == mnuSkinList.size())
            addSkinEntry();
        QAction* entry = mnuSkinList[count];
        entry->setText(name);
        entry->setData(name);
        entry->setVisible(true);
        ++count;
    }
}

void PlayerWindow::mnuSkinList_Click(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mnuSkinList.size())
        return;
    for (QAction* entry : mnuSkinList)
        entry->setChecked(false);
    SkinPath = skinFolder(m_state.AppDir, mnuSkinList[index]);
    mnuSkinList[index]->setChecked(true);
    CreateSkin();
    UpdateSkin();
}

void PlayerWindow::mnuUpdSkin_Click()
{
    CreateSkin();
    UpdateSkin();
}

} // namespace vantor
