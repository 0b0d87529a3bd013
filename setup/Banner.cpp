/*
 * Paints the setup window's banner into a new premultiplied ARGB image of BannerWidth by
 * BannerHeight pixels. drawBanner opens one antialiased painter on it and passes it to the three
 * helpers in turn. Each one paints over the one before, so the gradient ground has to come first,
 * with the emblem and the text on top.
 */
#include "setup/Banner.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace setup {

namespace {

void drawGround(QPainter& painter)
{
    QLinearGradient ground(0, 0, BannerWidth, 0);
    ground.setColorAt(0.0, QColor(0x12, 0x2b, 0x5c));
    ground.setColorAt(1.0, QColor(0x2f, 0x6f, 0xb3));
    painter.fillRect(0, 0, BannerWidth, BannerHeight, ground);
    // A light rule along the bottom edge parts the banner from the window.
    painter.fillRect(0, BannerHeight - 2, BannerWidth, 2, QColor(0x9c, 0xc4, 0xea));
}

// Three blocks stepping up to the right, like parts stacked into one whole.
void drawEmblem(QPainter& painter)
{
    const QColor colours[] = {QColor(0xf2, 0xb1, 0x34), QColor(0x7f, 0xc9, 0x6b), QColor(0xe9, 0xf1, 0xfa)};
    constexpr int Size = 11;
    for (int i = 0; i < 3; ++i) {
        // Each block moves 13 pixels right and its bottom rises 8 pixels. With i 0 the top-left is
        // (12, 27) and with i 2 it is (38, 11), so the last block ends at x 49, clear of the text
        // at 58.
        const QRectF block(12 + i * (Size + 2), 38 - i * 8 - Size, Size, Size);
        painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
        painter.setBrush(colours[i]);
        painter.drawRoundedRect(block, 2, 2);
    }
}

void drawTitle(QPainter& painter)
{
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(18);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // A width of BannerWidth - 66 makes the text end 8 pixels short of the right edge, at 305.
    painter.drawText(QRect(58, 5, BannerWidth - 66, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("QuilmFramework"));

    QFont subtitle(QStringLiteral("Tahoma"));
    subtitle.setPixelSize(11);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xcf, 0xe0, 0xf4));
    painter.drawText(QRect(58, 27, BannerWidth - 66, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Установка компонентов"));
}

} // namespace

QImage drawBanner()
{
    QImage banner(BannerWidth, BannerHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawGround(painter);
    drawEmblem(painter);
    drawTitle(painter);
    return banner;
}

} // namespace setup
