#include "player/dialogs/frmInfo.h"

#include "player/dialogs/ConvertSize.h"
#include "player/dialogs/Twips.h"
#include "player/movie/PlainFile.h"
#include "player/base/WindowFont.h"

#include <QPointer>

#include <limits>
#include <optional>

namespace vantor {

namespace {

// Byte counts reach ConvertSize as signed 32-bit numbers; a larger file size
// cannot be shown and its line is skipped.
std::optional<int32_t> asLong(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

platform::Label* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* label = new platform::Label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAutoSize(true);
    return label;
}

// One side of the etched groove: a one-pixel vertical line in a system colour.
void makeLine(QWidget* parent, const char* name, int xTwips, QPalette::ColorRole colour)
{
    constexpr int TopTwips = 120;
    constexpr int BottomTwips = 3000;
    auto* line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    line->setAutoFillBackground(true);
    line->setBackgroundRole(colour);
    line->setGeometry(xTwips / TwipsPerPixel, TopTwips / TwipsPerPixel, 1, (BottomTwips - TopTwips) / TwipsPerPixel);
}

} // namespace

InfoDialog::InfoDialog(const MovieInfo& movie, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_movie(movie)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Свойства..."));
    setFont(windowFont());
    setFixedSize(4680 / TwipsPerPixel, 3090 / TwipsPerPixel);

    // Button shadow on the left, 3-D highlight on the right.
    makeLine(this, "Line1", 960, QPalette::Dark);
    makeLine(this, "Line2", 975, QPalette::Light);

    m_label1 = makeLabel(this, "Label1", QStringLiteral("Файл:"), fromTwips(1200, 120, 450, 195));

    m_txtFileName = new QLineEdit(QStringLiteral(" - нет -"), this);
    m_txtFileName->setObjectName(QStringLiteral("txtFileName"));
    m_txtFileName->setGeometry(fromTwips(1200, 360, 3375, 255));
    m_txtFileName->setReadOnly(true);
    QFont bold = windowFont();
    bold.setBold(true);
    m_txtFileName->setFont(bold);
    QPalette palette = m_txtFileName->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Button));
    m_txtFileName->setPalette(palette);

    m_lblVersion = makeLabel(this, "lblVersion", QStringLiteral("Версия: -"), fromTwips(1200, 720, 690, 195));
    m_lblSize = makeLabel(this, "lblSize", QStringLiteral("Размер файла: -"), fromTwips(1200, 960, 1215, 195));
    m_lblNote = makeLabel(this, "lblNote", QStringLiteral("Файл не сжат"), fromTwips(1200, 1200, 1035, 195));
    m_lblMetrix = makeLabel(this, "lblMetrix", QStringLiteral("Размеры документа: -"), fromTwips(1200, 1560, 1680, 195));

    m_cbClose = new QPushButton(QStringLiteral("Закрыть"), this);
    m_cbClose->setObjectName(QStringLiteral("cbClose"));
    m_cbClose->setGeometry(fromTwips(3720, 2640, 855, 375));
    // Enter clicks the default button; Escape reaches reject() directly, which
    // closes the dialog just as the button does.
    m_cbClose->setDefault(true);
    connect(m_cbClose, &QPushButton::clicked, this, &InfoDialog::cbClose_Click);
}

void InfoDialog::Form_Load()
{
    const MovieInfo& movie = m_movie;
    m_txtFileName->setText(movie.Path);
    // A long path shows from its start, as the box shows it when typed into.
    m_txtFileName->setCursorPosition(0);
    m_txtFileName->setToolTip(movie.Path);

    const std::optional<int64_t> size = plainFileSize(movie.Path);
    if (!size || (*size >= 0 && *size < SwfHeader::Size)) {
        m_lblVersion->setCaption(QString());
        return;
    }

    m_lblVersion->setCaption(QStringLiteral("Версия: ") + QString::number(movie.Version));

    const std::optional<int32_t> fileSize = asLong(movie.FileSize);
    const QString declaredSize = ConvertSize(movie.DeclaredLength);
    if (movie.Compressed) {
        const QString ratio = Percentage(movie.FileSize, movie.DeclaredLength);
        if (!ratio.isEmpty())
            m_lblNote->setCaption(QStringLiteral("Сжатие: ") + ratio + QStringLiteral("% от оригинала"));
        if (fileSize) {
            m_lblSize->setCaption(QStringLiteral("Размер файла: ") + ConvertSize(*fileSize) + QStringLiteral(" (")
                + declaredSize + QLatin1Char(')'));
        }
    } else {
        m_lblSize->setCaption(QStringLiteral("Размер файла: ") + declaredSize);
        // A file shorter than its header says was not copied or downloaded in full.
        if (movie.FileSize < movie.DeclaredLength) {
            m_lblNote->setCaption(QStringLiteral("Лишь ") + Percentage(movie.FileSize, movie.DeclaredLength)
                + QStringLiteral("% файла загружено"));
        }
    }

    m_lblMetrix->setCaption(QStringLiteral("Размеры документа: ") + QString::number(movie.Width) + QStringLiteral(" x ")
        + QString::number(movie.Height));
}

void InfoDialog::cbClose_Click()
{
    reject();
}

void ShowMovieProperties(const MovieInfo& movie, QWidget* owner)
{
    // If the owner goes away while the dialog runs, it takes the dialog with
    // it and the guard turns null.
    QPointer<InfoDialog> dialog = new InfoDialog(movie, owner);
    dialog->Form_Load();
    dialog->exec();
    delete dialog.data();
}

} // namespace vantor
