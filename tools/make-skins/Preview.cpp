/*
 * Builds a sheet for checking both skins by eye, drawing each style's pictures once with drawSkin
 * and then assembling them the way the layout constants say the player cuts, stretches and places
 * them. composeBar and composeSidebar put together one control bar and one sidebar at any size,
 * and composeWindow combines the two into a small window. writePreview stacks, for each style,
 * bars at two widths, a bar enlarged twice, a window and the raw pictures, then adds the logo at
 * two sizes.
 */
#include "tools/make-skins/Preview.h"

#include "tools/make-skins/SkinArt.h"

#include <QFont>
#include <QPainter>

namespace skins {

namespace {

// The grey filled under every assembled bar and sidebar before their pieces are drawn; it shows
// where no piece covers, and it is also one of the logo's test grounds.
const QColor ButtonFace(0xef, 0xef, 0xef);

QFont tahoma(bool bold)
{
    // Tahoma 8 pt on a 96 dpi screen.
    QFont font(QStringLiteral("Tahoma"));
    // A pixel size rather than a point size keeps the text independent of the screen: 8 pt at 96
    // dpi is 8 × 96 / 72 ≈ 10.7, rounded to 11.
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// The control bar as the player builds it at a given width: the pieces cut
// from the bar picture, the middle one stretched, the position fill, the
// buttons over their pieces and the two labels.
QImage composeBar(const SkinPictures& skin, int width, double position, bool pressed)
{
    QImage bar(width, ControlBarSize.height(), QImage::Format_ARGB32_Premultiplied);
    bar.fill(ButtonFace);
    QPainter painter(&bar);
    // The right piece keeps its width and moves with the bar's right edge; at width 480 it starts
    // at 480 − 38 = 442, so the stretched middle spans columns 134 to 442.
    const int rightLeft = width - RightPiece.width();
    const QRect middle(LeftPiece.width(), 0, rightLeft - LeftPiece.width(), MiddlePiece.height());
    painter.drawImage(QPoint(0, 0), skin.controlBar.copy(LeftPiece));
    // The target rectangle stretches the 100-column middle piece to the middle's width; it is only
    // 40 rows high, so rows 40 to 63 right of the left piece keep the grey fill.
    painter.drawImage(middle, skin.controlBar.copy(MiddlePiece));
    painter.drawImage(QPoint(rightLeft, 0), skin.controlBar.copy(RightPiece));

    const QRect label(middle.left() - 2, TimeLabelTop, middle.width() + 4, 14);
    // The fill's width is the position's share of the label, rounded: at width 480 the label is
    // 312 wide, so 0.4 gives 124.8 + 0.5, which truncates to 125; 1.0 fills it all.
    const int filled = int(position * label.width() + 0.5);
    painter.drawImage(QRect(label.left(), ProgressTop, filled, skin.progress.height()), skin.progress);

    for (size_t i = 0; i < std::size(Buttons); ++i) {
        const ButtonPlace& button = Buttons[i];
        // Offsets are relative to their piece, so a button on the right piece follows that piece
        // as the width changes. The pressed flag applies to every button at once.
        const QPoint piece = button.onRightPiece ? QPoint(rightLeft, 0) : QPoint(0, 0);
        painter.drawImage(piece + button.offset, pressed ? skin.pressed[i] : skin.released[i]);
    }

    painter.setPen(Qt::black);
    painter.setFont(tahoma(true));
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("0:05/0:10"));
    painter.setFont(tahoma(false));
    // The status line starts 16 rows above the bottom (row 48 of 64) and ends 8 columns short of
    // the right edge, where the right-aligned text ends.
    const QRect status(0, ControlBarSize.height() - StatusTopFromBottom, width - StatusRightMargin, 14);
    painter.drawText(status, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Воспроизведение"));
    return bar;
}

QImage composeSidebar(const SkinPictures& skin, int height)
{
    QImage side(SidebarSize.width(), height, QImage::Format_ARGB32_Premultiplied);
    side.fill(ButtonFace);
    QPainter painter(&side);
    // Rows left for the stretched base: at height 260 this is 260 − 16 − 64 = 180.
    const int baseHeight = height - SidebarTop.height() - SidebarBottom.height();
    painter.drawImage(QPoint(0, 0), skin.sidebar.copy(SidebarTop));
    painter.drawImage(QRect(0, SidebarTop.height(), SidebarSize.width(), baseHeight), skin.sidebar.copy(SidebarBase));
    painter.drawImage(QPoint(0, height - SidebarBottom.height()), skin.sidebar.copy(SidebarBottom));
    return side;
}

// A small window: the sidebar, a white movie area and the bar.
QImage composeWindow(const SkinPictures& skin, int width, int height)
{
    QImage window(width, height, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    QPainter painter(&window);
    painter.drawImage(QPoint(0, 0), composeSidebar(skin, height));
    const int barWidth = width - SidebarSize.width();
    // The bar fills the width right of the sidebar (420 − 64 = 356) and sits on the window's
    // bottom edge.
    painter.drawImage(QPoint(SidebarSize.width(), height - ControlBarSize.height()), composeBar(skin, barWidth, 0.7, false));
    return window;
}

} // namespace

bool writePreview(const QString& path)
{
    const SkinStyle styles[] = { classicStyle(), graphiteStyle() };
    const int sheetWidth = 1000;
    // One style's band: a 24-row caption allowance, the 64-row bars, the 128-row enlargement, the
    // 260-row window and their gaps, 516 rows in all.
    const int skinHeight = 24 + 64 + 12 + 128 + 12 + 260 + 16;
    QImage sheet(sheetWidth, skinHeight * 2 + 120, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x9a, 0x9a, 0x9a));
    QPainter painter(&sheet);
    painter.setFont(tahoma(true));

    int top = 8;
    for (const SkinStyle& style : styles) {
        const SkinPictures skin = drawSkin(style);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(8, top + 12), QString::fromLatin1(style.folder));
        top += 20;
        painter.drawImage(QPoint(8, top), composeBar(skin, 480, 0.4, false));
        painter.drawImage(QPoint(500, top), composeBar(skin, 360, 1.0, true));
        top += 64 + 12;
        const QImage bar = composeBar(skin, 480, 0.4, false);
        // Twice the size, pixel for pixel, to judge the edges.
        painter.drawImage(QPoint(8, top), bar.scaled(960, 128, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        top += 128 + 12;
        painter.drawImage(QPoint(8, top), composeWindow(skin, 420, 260));
        // The uncut pictures go beside the window; the progress picture is scaled from 8 × 14 to
        // 64 × 112, eight times, with nearest-pixel sampling.
        painter.drawImage(QPoint(440, top), skin.controlBar);
        painter.drawImage(QPoint(730, top), skin.sidebar);
        painter.drawImage(QPoint(440, top + 80), skin.progress.scaled(64, 112, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        int x = 520;
        for (size_t i = 0; i < std::size(Buttons); ++i) {
            painter.drawImage(QPoint(x, top + 80), skin.released[i]);
            painter.drawImage(QPoint(x, top + 130), skin.pressed[i]);
            // Buttons are laid out left to right with 6 columns between them; the pressed row sits
            // 50 rows below the released one, clear of the tallest button (38).
            x += Buttons[i].size.width() + 6;
        }
        top += 260 + 16;
    }

    // The 96-pixel logo is drawn on white, the button-face grey and a dark grey, each in a
    // 104-pixel square with a 4-pixel margin, so its shadow and outline can be judged on each.
    const QImage logo = drawLogo(96);
    const QColor grounds[] = { Qt::white, ButtonFace, QColor(0x30, 0x34, 0x3a) };
    int x = 8;
    for (const QColor& ground : grounds) {
        painter.fillRect(QRect(x, top, 104, 104), ground);
        painter.drawImage(QPoint(x + 4, top + 4), logo);
        x += 112;
    }
    // The 64-pixel logo is the size writeAll saves as the about box's picture.
    painter.drawImage(QPoint(x, top), drawLogo(64));
    // The painter must stop drawing on the sheet before the sheet is saved.
    painter.end();
    return sheet.save(path, "PNG");
}

} // namespace skins
