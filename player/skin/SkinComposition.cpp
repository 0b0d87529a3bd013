// Composing the control bar and the sidebar from a skin's pictures. The PNG
// component decodes and draws; the window only cuts, copies and places
// pictures on its two work surfaces.
#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/SkinTables.h"
#include "pnglib/PngImage.h"

namespace vantor {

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

void drawPng(pnglib::IPngImage* png, platform::PictureBox* surface, int32_t x, int32_t y)
{
    if (!png)
        return;
    platform::DeviceContext dc = surface->deviceContext();
    png->PngDraw(dc, x, y);
    surface->update();
}

} // namespace

pnglib::IPngImage* PlayerWindow::PngImage()
{
    // One attempt per window: without the component every skin picture is
    // empty, and the window stays usable.
    if (!m_pngImageTried) {
        m_pngImageTried = true;
        m_pngImage = m_services.components.createObject(QLatin1String(pnglib::ProgId)).object;
    }
    return m_pngImage.as<pnglib::IPngImage>();
}

void PlayerWindow::DrawPNG(const QString& fileName, platform::PictureBox* destination)
{
    const QSize size = loadPng(PngImage(), fileName);
    destination->resize(size);
    // The surface is not cleared first: translucent pixels blend with what it
    // held before.
    drawPng(PngImage(), destination, 0, 0);
}

void PlayerWindow::AssignRegion(platform::Image* destination, int left, int top, int width, int height)
{
    picCutter->clearPicture();
    picCutter->resize(width, height);
    destination->resize(width, height);
    picCutter->paintPicture(picBuffer->image(), 0, 0, width, height, left, top);
    destination->setPicture(picCutter->image());
    destination->resize(width, height);
}

void PlayerWindow::AssignImage(QString& fileName, platform::Image* destination, bool overlay, platform::Image* target,
                               int x, int y)
{
    fileName = SkinPath + fileName;
    picBuffer->clearPicture();
    picCutter->clearPicture();
    const QSize size = loadPng(PngImage(), fileName);
    if (size.isEmpty()) {
        // A missing or unreadable picture leaves the control empty at the
        // size it has, so a button without its picture can still be pressed.
        destination->setPicture(QImage());
        return;
    }
    picBuffer->resize(x + size.width(), y + size.height());

    QImage result;
    if (overlay && target) {
        picCutter->resize(size);
        picCutter->paintPicture(target->picture(), 0, 0, size.width(), size.height(), x, y);
        drawPng(PngImage(), picCutter, 0, 0);
        result = picCutter->image();
    } else {
        drawPng(PngImage(), picBuffer, x, y);
        result = picBuffer->image();
    }
    destination->setPicture(result);
    destination->resize(size);
}

void PlayerWindow::CreateSkin()
{
    ButtonPics.resize(8);

    DrawPNG(SkinPath + QLatin1String(skin::ControlBarFile), picBuffer);
    for (const skin::PieceCut& cut : skin::ControlBarCuts)
        AssignRegion(this->*cut.piece, cut.left, cut.top, cut.width, cut.height);
    DrawPNG(SkinPath + QLatin1String(skin::SidebarFile), picBuffer);
    for (const skin::PieceCut& cut : skin::SidebarCuts)
        AssignRegion(this->*cut.piece, cut.left, cut.top, cut.width, cut.height);

    QString progress = QLatin1String(skin::ProgressFile);
    AssignImage(progress, imgBar);

    for (const skin::ButtonSkin& button : skin::Buttons) {
        platform::Image* image = this->*button.button;
        QString pressed = QLatin1String(button.pressedFile);
        AssignImage(pressed, image, true, this->*button.beneath, button.x, button.y);
        ButtonPics[button.pressedIndex] = image->picture();
        QString released = QLatin1String(button.releasedFile);
        AssignImage(released, image, true, this->*button.beneath, button.x, button.y);
        ButtonPics[button.pressedIndex + 1] = image->picture();
    }
    placeSkinPieces();
}

} // namespace vantor
