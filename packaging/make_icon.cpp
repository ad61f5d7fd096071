// Draws the program's icon into the hicolor theme layout:
//   lodgera_make_icon <folder> <icon name> <size>...
// writes <folder>/<size>x<size>/apps/<icon name>.png for every size. The drawing is vector work
// scaled to each size, so the small sizes stay sharp; it needs no display and no fonts.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// The main window's gradient colours and the occupied room's red.
const QColor kSky(0x0D, 0x86, 0xFF);
const QColor kSkyLight(0x8C, 0xC8, 0xFF);
const QColor kRoof(0xD8, 0x1E, 0x1E);
const QColor kWall(0xFF, 0xFF, 0xFF);
const QColor kWindow(0x0D, 0x86, 0xFF);
const QColor kDoor(0x00, 0xB0, 0x40);

// The icon on a 256 x 256 canvas: a rounded blue tile with a white guesthouse under a red roof,
// two lit windows and a green door.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 256, 256);
    sky.setColorAt(0, kSkyLight);
    sky.setColorAt(1, kSky);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    QPainterPath roof;
    roof.moveTo(128, 34);
    roof.lineTo(224, 116);
    roof.lineTo(32, 116);
    roof.closeSubpath();
    p.setBrush(kRoof);
    p.drawPath(roof);

    p.setBrush(kWall);
    p.drawRect(QRectF(52, 112, 152, 108));

    p.setBrush(kWindow);
    p.drawRect(QRectF(70, 132, 38, 34));
    p.drawRect(QRectF(148, 132, 38, 34));

    p.setBrush(kDoor);
    p.drawRect(QRectF(110, 160, 36, 60));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: lodgera_make_icon <folder> <icon name> <size>...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "lodgera_make_icon: size %s is not between 16 and 1024\n", argv[i]);
            return 2;
        }
        const QString dir = folder + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = dir + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !drawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "lodgera_make_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
