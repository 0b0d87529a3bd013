// Looks at a player window on the X display the way a person would: finds
// the top-level window by its caption, reads its pixels back from the server
// and checks that the control bar's pictures of a skin folder lie where the
// layout puts them, along the bottom of the window, with the released
// transport buttons over them.
//     skin_on_screen CAPTION SKIN_FOLDER [--colour-key RRGGBB]
// Without --colour-key the window's outline must be its plain rectangle: the
// skin never shapes the window. With it, the window must be shaped so that
// exactly the key's pixels are cut out: every skin pixel of that colour lies
// outside the shape, every other one inside it and shown as drawn, and no
// pixel inside the shape has the key's colour.
// Keeps looking for a few seconds, since the window paints after it maps;
// exits 0 when everything matches, 1 with the reason otherwise, 2 on wrong
// use or a skin whose pictures could not be told from a plain background.
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The control bar as the composition and the layout place it: the left piece
// at the bar's left end, the right piece at its right end, the bar along the
// bottom of the client area, which is the bottom of the window.
constexpr int BarHeight = 64;
constexpr QRect LeftPiece { 0, 0, 134, 64 };
constexpr QRect RightPiece { 234, 0, 38, 40 };
// The time label and the position bar reach two pixels into either piece
// from the middle one.
constexpr int LabelOverlap = 2;

struct Button {
    const char* file;
    bool onRightPiece;
    QPoint at;
};
constexpr Button Buttons[] = {
    { "play_up.png", false, { 9, 14 } },
    { "stop_up.png", false, { 51, 13 } },
    { "rwd_up.png", false, { 100, 8 } },
    { "ffwd_up.png", true, { 13, 8 } },
};

// A pixel of the window whose colour the skin alone decides: fully opaque
// in the picture that lies on top there.
struct ExpectedPixel {
    QPoint at; // in window coordinates
    QRgb colour;
};

QImage loadPicture(const QString& folder, const char* name)
{
    QImage image(folder + QLatin1Char('/') + QLatin1String(name));
    if (image.isNull()) {
        std::fprintf(stderr, "skin_on_screen: cannot read %s/%s\n", qPrintable(folder), name);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The pixels of one piece placed with its top-left corner at `origin` of the
// window, skipping `skipLeft` columns at its left and `skipRight` at its
// right, and the buttons that lie over it.
void addPiece(std::vector<ExpectedPixel>& out, const QImage& bar, QRect piece, QPoint origin, int skipLeft,
    int skipRight, const std::vector<std::pair<QImage, QPoint>>& buttons)
{
    for (int y = 0; y < piece.height(); ++y) {
        for (int x = skipLeft; x < piece.width() - skipRight; ++x) {
            std::optional<QRgb> colour;
            bool covered = false;
            for (const auto& [picture, at] : buttons) {
                const QPoint inside = QPoint(x, y) - at;
                if (!picture.rect().contains(inside))
                    continue;
                const QRgb top = picture.pixel(inside);
                if (qAlpha(top) != 0)
                    covered = true;
                if (qAlpha(top) == 255)
                    colour = top;
            }
            if (!covered && bar.rect().contains(piece.topLeft() + QPoint(x, y))) {
                const QRgb under = bar.pixel(piece.topLeft() + QPoint(x, y));
                if (qAlpha(under) == 255)
                    colour = under;
            }
            if (colour)
                out.push_back({ origin + QPoint(x, y), *colour | 0xFF000000 });
        }
    }
}

std::vector<ExpectedPixel> expectedBar(const QString& folder, QSize window)
{
    const QImage bar = loadPicture(folder, "controlbar.png");
    std::vector<std::pair<QImage, QPoint>> onLeft;
    std::vector<std::pair<QImage, QPoint>> onRight;
    for (const Button& button : Buttons)
        (button.onRightPiece ? onRight : onLeft).emplace_back(loadPicture(folder, button.file), button.at);
    std::vector<ExpectedPixel> pixels;
    const int top = window.height() - BarHeight;
    addPiece(pixels, bar, LeftPiece, { 0, top }, 0, LabelOverlap, onLeft);
    addPiece(pixels, bar, RightPiece, { window.width() - RightPiece.width(), top }, LabelOverlap, 0, onRight);
    return pixels;
}

std::string windowName(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

Window findWindow(Display* display, Window parent, const std::string& caption)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && windowName(display, children[i]) == caption)
            found = children[i];
        else
            found = findWindow(display, children[i], caption);
    }
    if (children)
        XFree(children);
    return found;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// XDestroyImage is a macro: it cannot be handed to a smart pointer itself.
struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
struct RegionDeleter {
    void operator()(_XRegion* region) const { XDestroyRegion(region); }
};

struct Snapshot {
    QSize size;
    std::unique_ptr<XImage, ImageDeleter> image;
    bool shaped = false;
    std::unique_ptr<_XRegion, RegionDeleter> shape;

    QRgb pixel(QPoint at) const
    {
        const unsigned long value = XGetPixel(image.get(), at.x(), at.y());
        const auto channel = [value](unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return int((value >> shift) & mask);
        };
        return qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
    }

    bool insideShape(QPoint at) const
    {
        return !shaped || XPointInRegion(shape.get(), at.x(), at.y());
    }
};

std::optional<Snapshot> takeSnapshot(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    Snapshot snapshot;
    snapshot.size = QSize(attributes.width, attributes.height);
    snapshot.image.reset(
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap));
    if (!snapshot.image)
        return std::nullopt;
    int boundingShaped = 0;
    int clipShaped = 0;
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    XShapeQueryExtents(display, window, &boundingShaped, &x, &y, &w, &h, &clipShaped, &x, &y, &w, &h);
    snapshot.shaped = boundingShaped != 0;
    if (snapshot.shaped) {
        int count = 0;
        int ordering = 0;
        XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
        snapshot.shape.reset(XCreateRegion());
        for (int i = 0; i < count; ++i)
            XUnionRectWithRegion(&rectangles[i], snapshot.shape.get(), snapshot.shape.get());
        if (rectangles)
            XFree(rectangles);
    }
    return snapshot;
}

QString describe(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Empty when the window shows the skin as it should, else what is wrong.
QString compare(const Snapshot& shot, const QString& folder, std::optional<QRgb> key)
{
    if (shot.size.height() < BarHeight || shot.size.width() < LeftPiece.width() + RightPiece.width())
        return QStringLiteral("the window is %1 x %2, too small for the control bar")
            .arg(shot.size.width())
            .arg(shot.size.height());
    const std::vector<ExpectedPixel> expected = expectedBar(folder, shot.size);
    std::set<QRgb> colours;
    for (const ExpectedPixel& each : expected)
        colours.insert(each.colour);
    if (colours.size() < 2) {
        std::fprintf(stderr, "skin_on_screen: the skin's control bar is one colour, as a bare window would be\n");
        std::exit(2);
    }
    if (!key && shot.shaped)
        return QStringLiteral("the window is shaped, though the skin keeps its outline a rectangle");
    if (key && !shot.shaped)
        return QStringLiteral("the window is not shaped, though its %1 pixels should be cut out").arg(describe(*key));
    int wrong = 0;
    QString first;
    for (const ExpectedPixel& each : expected) {
        const bool inside = shot.insideShape(each.at);
        QString fault;
        if (key && each.colour == *key && inside)
            fault = QStringLiteral("a key-coloured skin pixel is inside the shape");
        else if (key && each.colour != *key && !inside)
            fault = QStringLiteral("a skin pixel of %1 is cut out").arg(describe(each.colour));
        else if (inside && shot.pixel(each.at) != each.colour)
            fault = QStringLiteral("the skin has %1, the window shows %2")
                        .arg(describe(each.colour), describe(shot.pixel(each.at)));
        if (!fault.isEmpty() && wrong++ == 0)
            first = QStringLiteral("%1 at (%2, %3)").arg(fault).arg(each.at.x()).arg(each.at.y());
    }
    if (key) {
        for (int y = 0; y < shot.size.height() && wrong == 0; ++y)
            for (int x = 0; x < shot.size.width() && wrong == 0; ++x)
                if (shot.insideShape({ x, y }) && shot.pixel({ x, y }) == *key && wrong++ == 0)
                    first = QStringLiteral("a pixel of the key's colour is shown at (%1, %2)").arg(x).arg(y);
    }
    if (wrong)
        return QStringLiteral("%1 of %2 control-bar pixels are wrong; first: %3").arg(wrong).arg(expected.size()).arg(first);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<QRgb> key;
    if (argc == 5 && std::strcmp(argv[3], "--colour-key") == 0) {
        bool ok = false;
        key = 0xFF000000 | QString::fromLatin1(argv[4]).toUInt(&ok, 16);
        if (!ok || std::strlen(argv[4]) != 6)
            key.reset();
    }
    if (argc != 3 && !key) {
        std::fprintf(stderr, "usage: skin_on_screen CAPTION SKIN_FOLDER [--colour-key RRGGBB]\n");
        return 2;
    }
    const std::string caption = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "skin_on_screen: no X display\n");
        return 2;
    }
    // A window that goes away between two requests is an answer, not a crash.
    XSetErrorHandler(ignoreErrors);
    QString problem = QStringLiteral("no window captioned \"%1\"").arg(QString::fromStdString(caption));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (const Window window = findWindow(display, DefaultRootWindow(display), caption)) {
            const std::optional<Snapshot> shot = takeSnapshot(display, window);
            problem = shot ? compare(*shot, folder, key) : QStringLiteral("the window's pixels cannot be read");
            if (problem.isEmpty()) {
                std::printf("the window shows the skin of %s%s\n", argv[2],
                    key ? qPrintable(QStringLiteral(", its %1 pixels cut out").arg(describe(*key)))
                        : ", its outline a rectangle");
                XCloseDisplay(display);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::fprintf(stderr, "skin_on_screen: %s\n", qPrintable(problem));
    XCloseDisplay(display);
    return 1;
}
