/*
 * Draws the monitor's small pictures in code. Lamps and status entries go through cached(), which
 * keeps them in Qt's application-wide pixmap cache under a text key, while the button, grip and
 * panel pictures are drawn anew at each call. The private drawing functions each return a finished
 * picture and keep no state.
 */
#include "monitor/MonitorPictures.h"

#include "monitor/CellPanelLayout.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// A new QPixmap holds undefined pixels, so it is filled before anything is drawn; the transparent
// fill also lets what lies behind show around the drawing.
QPixmap blank(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

QColor lampColour(Lamp lamp)
{
    switch (lamp) {
    case Lamp::Red:
        return QColor(230, 30, 30);
    case Lamp::Yellow:
        return QColor(250, 210, 0);
    case Lamp::Green:
        return QColor(20, 200, 40);
    case Lamp::None:
        break;
    }
    return Qt::transparent;
}

} // namespace

QPixmap MonitorPictures::cached(const QString &key, const std::function<QPixmap()> &draw)
{
    QPixmap picture;
    // The cache may drop a picture when it runs short of room, so a miss can also come after the
    // first use; the picture is then simply drawn again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = draw();
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QPixmap MonitorPictures::lamp(Lamp lamp)
{
    // The number is the enum's value, so Yellow is kept as "MonitorLamp 2". The prefix keeps the
    // key apart from other users of the shared cache.
    return cached(QStringLiteral("MonitorLamp %1").arg(int(lamp)),
                  [lamp] { return drawLamp(lamp); });
}

QPixmap MonitorPictures::drawLamp(Lamp lamp)
{
    QPixmap picture = blank(12, 12);
    if (lamp == Lamp::None)
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(lampColour(lamp));
    // The half-pixel inset keeps the one-pixel outline, which is centred on the edge, within the
    // 12 x 12 picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    return picture;
}

QPixmap MonitorPictures::entry(const QString &key)
{
    // Capturing the key by reference is enough because cached() runs the function before it
    // returns and does not keep it.
    return cached(QStringLiteral("MonitorEntry ") + key, [&key] { return drawEntry(key); });
}

QPixmap MonitorPictures::drawEntry(const QString &key)
{
    if (key == u"IMG4" || key == u"IMG12")
        return connected();
    if (key == u"IMG22" || key == u"IMG24")
        return registration(key == u"IMG22");
    if (key == u"IMG23")
        return antenna(0);
    // The size is tested first, so key[5] exists when it is read: "IMG253" gives three bars, while
    // "IMG25" and "IMG2531" fall through to the empty picture.
    if (key.size() == 6 && key.startsWith(u"IMG25") && key[5] >= u'0' && key[5] <= u'4')
        return antenna(key[5].digitValue());
    return {};
}

QPixmap MonitorPictures::antenna(int bars)
{
    QPixmap picture = blank(15, 57);
    QPainter painter(&picture);
    painter.setPen(QColor(70, 70, 70));
    painter.drawLine(7, 2, 7, 22);
    for (int bar = 0; bar < 4; ++bar) {
        // The bars stand on a common base at y 52 and grow by 6: the first is 6 high from y 46,
        // the fourth 24 high from y 28. With bars at 2, the first two are green and the others
        // grey.
        const QRect rect(1 + bar * 3, 52 - (bar + 1) * 6, 2, (bar + 1) * 6);
        painter.fillRect(rect, bar < bars ? QColor(0, 120, 0) : QColor(190, 190, 190));
    }
    return picture;
}

QPixmap MonitorPictures::connected()
{
    QPixmap picture = blank(26, 15);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 90, 0), 2));
    painter.drawLine(3, 9, 10, 4);
    painter.drawLine(16, 4, 23, 9);
    painter.drawLine(9, 6, 17, 6);
    return picture;
}

QPixmap MonitorPictures::registration(bool searching)
{
    QPixmap picture = blank(15, 57);
    QPainter painter(&picture);
    // Both registration states share the same cross and differ only in colour, amber while
    // searching and red otherwise.
    painter.setPen(QPen(searching ? QColor(200, 150, 0) : QColor(180, 0, 0), 2));
    painter.drawLine(3, 30, 12, 48);
    painter.drawLine(12, 30, 3, 48);
    return picture;
}

QPixmap MonitorPictures::menu(bool pressed)
{
    QPixmap picture(15, 15);
    picture.fill(pressed ? QColor(150, 150, 150) : QColor(210, 210, 210));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    for (int line = 0; line < 3; ++line)
        painter.drawLine(3, 4 + line * 3, 11, 4 + line * 3);
    // drawRect() with a one-pixel pen covers one pixel more than the size given, so 14 puts the
    // frame on the outermost pixels of the 15 x 15 picture.
    painter.drawRect(0, 0, 14, 14);
    return picture;
}

QPixmap MonitorPictures::reset(bool pressed)
{
    QPixmap picture = blank(10, 13);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(pressed ? QColor(140, 0, 0) : QColor(220, 40, 40));
    painter.setPen(Qt::black);
    painter.drawEllipse(QRectF(0.5, 1.5, 9, 9));
    return picture;
}

void MonitorPictures::showWhilePressed(QAbstractButton &button, const QPixmap &released,
                                       const QPixmap &pressed)
{
    // Neither signal has fired yet, so the starting icon is set by hand.
    button.setIcon(released);
    // The pictures are captured by value because the caller may pass temporaries. The button can
    // be captured by reference, since it is also the connection's context and the connection ends
    // with it.
    QObject::connect(&button, &QAbstractButton::pressed, &button,
                     [&button, pressed] { button.setIcon(pressed); });
    QObject::connect(&button, &QAbstractButton::released, &button,
                     [&button, released] { button.setIcon(released); });
}

QPixmap MonitorPictures::grip()
{
    QPixmap picture(19, 600);
    picture.fill(QColor(192, 255, 192));
    QPainter painter(&picture);
    painter.setPen(QColor(120, 160, 120));
    for (int y = 6; y < 600; y += 6)
        painter.drawLine(4, y, 14, y);
    return picture;
}

QPixmap MonitorPictures::cellPanel()
{
    QPixmap picture(CellPanelLayout::PictureSize, CellPanelLayout::PictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 90, 140), 2));
    // The blocks are painted in order, each filled before its outline so that the fill doesn't
    // cover the inner half of the line. The serving block alone gets the yellow fill.
    for (int block = 0; block < CellPanelLayout::Blocks; ++block) {
        QPainterPath path;
        path.addRoundedRect(CellPanelLayout::blockRect(block), 10, 10);
        painter.fillPath(path, block == CellPanelLayout::ServingBlock ? QColor(255, 248, 200)
                                                                      : QColor(220, 232, 250));
        painter.drawPath(path);
    }
    // Plates under the panel's "Auto" and "X" buttons, so the shaping keeps them.
    for (const QRect &plate : {CellPanelLayout::AutoPlate, CellPanelLayout::ClosePlate})
        painter.fillRect(plate, QColor(60, 90, 140));
    return picture;
}
