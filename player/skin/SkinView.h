#pragma once

#include "platform/components/ComponentObjects.h"
#include "player/skin/MinimumClientSize.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QWidget;

namespace pnglib {
class IPngImage;
}

namespace platform {
class Image;
class PictureBox;
}

namespace vantor {

class SkinnedBar;

namespace skin {
enum class SkinPiece : std::size_t;
struct Skin;
}

// The skin on the window: the sidebar and its pieces, the skins folder in the
// skin menu, composing the skin chosen there and showing it on the sidebar
// and the control bar, and laying out movie area, bar and sidebar for the
// client size. The check marks of the two display switches are read here,
// never set.
class SkinView : public QObject {
    Q_OBJECT
public:
    // client is the window's client area, movie the control's widget on it;
    // firstEntry is the skin menu's placeholder, the entry skins are listed
    // from. appDir is read whenever a skin folder is named.
    SkinView(QWidget& client, QWidget& movie, SkinnedBar& bar, QAction& firstEntry, const QAction& mnuDisplay,
        const QAction& mnuSideBar, const QString& appDir, platform::ComponentService& components);
    ~SkinView() override;

    // Lists the skins folder in the skin menu.
    void EnumSkins();
    // Composes the control bar and sidebar from the pictures in the skin folder.
    void CreateSkin();
    // Shows a composed skin on the pieces, in one step.
    void applySkin(const skin::Skin& skin);
    // Arranges movie area, control bar and sidebar for the client size.
    void UpdateSkin();
    void mnuSkinList_Click(int index);
    void mnuUpdSkin_Click();

    // The smallest client size at which the skin's pieces fit with the bars
    // shown now; neither zoom nor the user's resizing goes below it.
    ClientSize minimumClientSize() const;
    void applyMinimumClientSize();
    int sidebarWidth() const;

    // The folder of the skin in use, ending in "/".
    const QString& skinPath() const { return m_skinPath; }
    // The skin menu's entries, one per entry of the skins folder; entry 0 is
    // the placeholder. Each entry's data is its folder name.
    const std::vector<QAction*>& skinEntries() const { return m_entries; }
    // The sidebar panel, and the control showing a sidebar piece (null for a
    // piece of the control bar).
    platform::PictureBox& sidebar() const { return *picSidebar; }
    platform::Image* sidebarPiece(skin::SkinPiece piece) const;

private:
    void addSkinEntry();
    void giveEmptySkinSizes();
    void placeSkinPieces();
    // The window's PNG component object, created on first use; null when the
    // component cannot be created.
    pnglib::IPngImage* PngImage();

    QWidget& m_client;
    QWidget& m_movie;
    SkinnedBar& m_bar;
    const QAction& m_mnuDisplay;
    const QAction& m_mnuSideBar;
    const QString& m_appDir;
    platform::ComponentService& m_components;

    platform::PictureBox* picSidebar = nullptr;
    platform::Image* imgBotm = nullptr;
    platform::Image* imgBase = nullptr;
    platform::Image* imgTop = nullptr;

    QString m_skinPath;
    std::vector<QAction*> m_entries;
    platform::ComponentObject m_pngImage;
    bool m_pngImageTried = false;
};

} // namespace vantor
