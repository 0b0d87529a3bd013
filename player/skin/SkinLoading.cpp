// Composing the control bar and the sidebar from a skin's pictures. The PNG
// component decodes and draws; composition only cuts, copies and places
// pictures on its two work surfaces.
#include "player/skin/Skin.h"

#include "platform/forms/Surface.h"
#include "player/skin/SkinTables.h"
#include "pnglib/PngImage.h"

namespace vantor::skin {

namespace {

// Loads fileName; without a component nothing is loaded and the picture is
// 0 x 0.
QSize loadPng(pnglib::IPngImage* png, const QString& fileName)
{
    if (!png)
        return {};
    png->PngLoad(fileName.toUtf8().constData());
    return { png->PngWidth(), png->PngHeight() };
}

void drawPng(pnglib::IPngImage* png, platform::Surface& surface, int32_t x, int32_t y)
{
    if (!png)
        return;
    platform::DeviceContext dc = surface.deviceContext();
    png->PngDraw(dc, x, y);
}

class Composition {
public:
    Composition(pnglib::IPngImage* png, const QString& folder, QColor face)
        : m_png(png), m_folder(folder), m_work{platform::Surface(face), platform::Surface(face)}
    {
    }

    // The whole picture on the buffer, at its own size. The buffer is not
    // cleared first: translucent pixels blend with what it held before.
    void DrawPNG(const char* file)
    {
        m_work.picBuffer.resize(loadPng(m_png, m_folder + QLatin1String(file)));
        drawPng(m_png, m_work.picBuffer, 0, 0);
    }

    // A rectangle of the buffer becomes the piece's picture and size.
    void AssignRegion(const PieceCut& cut)
    {
        platform::Surface& cutter = m_work.picCutter;
        cutter.clear();
        cutter.resize(QSize(cut.width, cut.height));
        cutter.paintPicture(m_work.picBuffer.pixels(), 0, 0, cut.width, cut.height, cut.left, cut.top);
        m_skin[cut.piece] = { cutter.pixels(), QSize(cut.width, cut.height) };
    }

    // The picture file becomes the piece's picture, laid over the part of
    // beneath's picture at (x, y) when there is one. A missing or unreadable
    // picture leaves the piece empty at the size it has, so a button without
    // its picture can still be pressed.
    void AssignImage(const char* file, SkinPiece piece, const PiecePicture* beneath = nullptr, int x = 0, int y = 0)
    {
        m_work.picBuffer.clear();
        m_work.picCutter.clear();
        const QSize size = loadPng(m_png, m_folder + QLatin1String(file));
        PiecePicture& destination = m_skin[piece];
        if (size.isEmpty()) {
            destination.picture = QImage();
            return;
        }
        m_work.picBuffer.resize(QSize(x + size.width(), y + size.height()));
        if (beneath) {
            platform::Surface& cutter = m_work.picCutter;
            cutter.resize(size);
            cutter.paintPicture(beneath->picture, 0, 0, size.width(), size.height(), x, y);
            drawPng(m_png, cutter, 0, 0);
            destination = { cutter.pixels(), size };
        } else {
            drawPng(m_png, m_work.picBuffer, x, y);
            destination = { m_work.picBuffer.pixels(), size };
        }
    }

    Skin compose()
    {
        DrawPNG(ControlBarFile);
        for (const PieceCut& cut : ControlBarCuts)
            AssignRegion(cut);
        DrawPNG(SidebarFile);
        for (const PieceCut& cut : SidebarCuts)
            AssignRegion(cut);

        AssignImage(ProgressFile, SkinPiece::Bar);

        for (const ButtonSkin& button : Buttons) {
            const auto index = static_cast<std::size_t>(button.pressedIndex);
            AssignImage(button.pressedFile, button.button, &m_skin[button.beneath], button.x, button.y);
            m_skin.buttonPictures[index] = m_skin[button.button].picture;
            AssignImage(button.releasedFile, button.button, &m_skin[button.beneath], button.x, button.y);
            m_skin.buttonPictures[index + 1] = m_skin[button.button].picture;
        }
        return m_skin;
    }

private:
    pnglib::IPngImage* m_png;
    const QString& m_folder;
    // Each composition ends with both surfaces cleared, so the next one
    // would start from the background alone: they are the composition's own.
    struct {
        platform::Surface picBuffer;
        platform::Surface picCutter;
    } m_work;
    Skin m_skin;
};

} // namespace

Skin LoadSkin(pnglib::IPngImage* png, const QString& folder, QColor face)
{
    return Composition(png, folder, face).compose();
}

} // namespace vantor::skin
