/*
 * Works out a push button's geometry: its outline, focus rectangle, caption and picture places,
 * and access key. CalcTextRects measures the caption in the space the picture leaves, shifts it so
 * that text and picture sit centred together, and then places the picture from the finished text
 * rectangle. The functions keep no state; values to be carried over come in through `previous`.
 */
#include "controls/buttons/ChamLayout.h"

#include <QFontMetrics>

namespace ChamLayout {

namespace {

QRegion withoutPixels(int w, int h, std::initializer_list<QPoint> pixels)
{
    // Pixels that fall outside a very small button have no effect on the subtraction.
    QRegion region(0, 0, w, h);
    for (const QPoint &p : pixels)
        region -= QRegion(p.x(), p.y(), 1, 1);
    return region;
}

QRect measuringRect(const Input &in, const QRect &previous)
{
    // The two corner points are inclusive. With w = 100 and a picture 16 wide at position 0, the
    // box runs from x = 17 to 97, which is 81 pixels.
    const int w = in.w;
    const int h = in.h;
    switch (in.picturePosition) {
    case 0:
        return QRect(QPoint(in.picWidth + 1, 1), QPoint(w - 3, h - 3));
    case 1:
        return QRect(QPoint(1, 1), QPoint(w - 3 - in.picWidth, h - 3));
    case 2:
        return QRect(QPoint(1, in.picHeight + 1), QPoint(w - 3, h - 3));
    case 3:
        return QRect(QPoint(1, 1), QPoint(w - 3, h - 3 - in.picHeight));
    case 4:
        return QRect(QPoint(1, 1), QPoint(w - 3, h - 3));
    default:
        return previous;
    }
}

QPoint textOffset(const Input &in, const QRect &text)
{
    // The text still sits at the corner of its measuring box, so at position 0 its x already
    // includes the picture's width. With w = 100, a picture 16 wide and text 40 wide, right is 57
    // and the shift (100 - 57) / 2 = 21 puts the text at x = 38.
    const int right = text.x() + text.width();
    const int bottom = text.y() + text.height();
    switch (in.picturePosition) {
    case 0:
    case 2:
    case 4:
        return {(in.w - right) / 2, (in.h - bottom) / 2};
    case 1:
        return {(in.w - right - in.picWidth - 4) / 2, (in.h - bottom) / 2};
    case 3:
        return {(in.w - right) / 2, (in.h - bottom - in.picHeight - 4) / 2};
    default:
        return {0, 0};
    }
}

void CalcPictureRect(const Input &in, Text &t)
{
    if (!in.hasPicture)
        return;
    const int centreX = (in.w - in.picWidth) / 2;
    const int centreY = (in.h - in.picHeight) / 2;
    // A caption of spaces counts as empty here, so the picture is centred instead of being placed
    // beside invisible text.
    if (in.caption.trimmed().isEmpty() || in.picturePosition == 4) {
        t.picX = centreX;
        t.picY = centreY;
        return;
    }
    const QRect &r = t.textRect;
    switch (in.picturePosition) {
    case 0:
        // Continuing the example of textOffset, 38 - 16 - 4 puts the picture at x = 18, with a gap
        // of 4 pixels before the text.
        t.picX = r.x() - in.picWidth - 4;
        t.picY = centreY;
        break;
    case 1:
        t.picX = r.x() + r.width() + 4;
        t.picY = centreY;
        break;
    case 2:
        t.picX = centreX;
        t.picY = r.y() - in.picHeight - 2;
        break;
    case 3:
        t.picX = centreX;
        t.picY = r.y() + r.height() + 2;
        break;
    default:
        break;
    }
}

} // namespace

QRegion MakeRegion(int buttonType, int w, int h)
{
    switch (buttonType) {
    case 1:
    case 14:
        return withoutPixels(w, h, {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}});
    case 5:
        return withoutPixels(w, h, {{w - 1, 0}, {0, h - 1}});
    case 3:
    case 4:
        // Three pixels go from each corner, which leaves the diagonal neighbour, such as (1, 1),
        // as the visible corner.
        return withoutPixels(w, h,
                             {{0, 0},
                              {1, 0},
                              {0, 1},
                              {w - 2, 0},
                              {w - 1, 0},
                              {w - 1, 1},
                              {0, h - 1},
                              {1, h - 1},
                              {0, h - 2},
                              {w - 2, h - 1},
                              {w - 1, h - 1},
                              {w - 1, h - 2}});
    case 13:
        return QRegion(QRect(0, 0, w, h), QRegion::Ellipse);
    default:
        return QRegion(0, 0, w, h);
    }
}

QRect focusRect(int buttonType, int w, int h)
{
    const QRect client(0, 0, w, h);
    if (buttonType >= 7 && buttonType <= 13)
        return client.adjusted(3, 3, -3, -3);
    // The shift makes the margins 6 pixels at the left and top and 4 at the right and bottom.
    if (buttonType == 14)
        return client.adjusted(5, 5, -5, -5).translated(1, 1);
    return client.adjusted(4, 4, -4, -4);
}

Text CalcTextRects(const Input &in, const Text &previous)
{
    Text t = previous;
    const QRect box = measuringRect(in, previous.textRectDown);
    // Only the size of the result is used. The box is held at zero or more because a narrow button
    // or wide picture can make it negative.
    const QRect measured = QFontMetrics(in.font).boundingRect(
        QRect(box.topLeft(), QSize(std::max(0, box.width()), std::max(0, box.height()))),
        Qt::TextWordWrap | Qt::TextShowMnemonic, in.caption);
    t.textRect = QRect(box.topLeft(), in.caption.isEmpty() ? QSize(0, 0) : measured.size());
    t.textWidth = t.textRect.width();
    t.textHeight = t.textRect.height();
    // The shift must be computed before the rectangle moves, and the picture placed after it,
    // since each step reads the textRect left by the one before.
    t.textRect.translate(textOffset(in, t.textRect));
    t.textRectDown = t.textRect.translated(1, 1);
    CalcPictureRect(in, t);
    return t;
}

QChar SetAccessKeys(const QString &caption)
{
    if (caption.size() < 2)
        return QChar();
    const qsizetype i = caption.indexOf(u'&');
    if (i < 0 || i + 1 >= caption.size())
        return QChar();
    if (caption.at(i + 1) != u'&')
        return caption.at(i + 1).toLower();
    // A doubled ampersand is a literal one, so the search goes on after the pair: "Save && &Exit"
    // gives 'e'.
    const qsizetype j = caption.indexOf(u'&', i + 2);
    if (j < 0 || j + 1 >= caption.size() || caption.at(j + 1) == u'&')
        return QChar();
    return caption.at(j + 1).toLower();
}

} // namespace ChamLayout
