/*
 * Works out the caption and picture boxes of a button from its size, shape and alignments. The
 * usable area and the room a small picture takes come first; they limit the box in which the
 * caption is measured, and the measured size then fixes both positions. The picture is placed from
 * the caption's unclipped box, so clipping has to come last. Everything passes through arguments
 * and results, with no state kept.
 */
#include "controls/buttons/HButtonLayout.h"

#include <algorithm>
#include <cmath>

namespace HButtonLayout {

namespace {

constexpr int SmallPictureLimit = 33;
constexpr int StretchSize = 40;

struct Area
{
    int l = 0;
    int r = 0;
    int cw = 0;
};

struct Room
{
    int pl = 0;
    int pr = 0;
    int pt = 0;
    int pb = 0;
};

// Where a side has a body edge inside the button, the area reaches a third of the way into the
// part outside the body. With w = 100, shape 1 and bodyLeft 12, l is 12 - 4 + 3 = 11 and cw is 89.
Area contentArea(const Input &in)
{
    const int bl = in.bodyLeft;
    const int br = in.bodyRight;
    switch (in.shape) {
    case 1: {
        const int l = bl - bl / 3 + 3;
        return {l, in.w, in.w - l};
    }
    case 2: {
        const int r = br + (in.w - br) / 3;
        return {0, r, r};
    }
    case 3: {
        const int l = bl - bl / 3 + 3;
        const int r = br + (in.w - br) / 3;
        return {l, r, r - l};
    }
    case 7:
    case 8:
        return {3, br - 3, br - 3};
    default:
        return {0, in.w, br};
    }
}

// A picture of 33 pixels or more reserves no room, so the caption is laid out as if it were absent
// and may lie over it.
Room pictureRoom(const Input &in)
{
    Room room;
    if (in.picture.isEmpty() || in.pictureSize >= SmallPictureLimit)
        return room;
    const int s = in.pictureSize;
    switch (in.pictureAlign) {
    case 0:
    case 1:
        room.pl = s;
        break;
    case 2:
    case 3:
        room.pr = s;
        break;
    case 4:
        room.pt = s;
        break;
    case 5:
        room.pb = s;
        break;
    default:
        break;
    }
    return room;
}

int captionX(const Input &in, const Area &a, const Room &p, int tw)
{
    switch (in.captionAlign) {
    case 0:
        return a.l + 4 + p.pl + (p.pl > 0 ? 4 : 0);
    case 1:
        return a.r - p.pr - 4 - tw - (p.pr > 0 ? 4 : 0);
    case 2:
        // Caption and picture are centred as one group with a gap of 4. With l = 0, cw = 100, a 16
        // pixel picture and tw = 40, the caption starts at 40 and pictureX puts the picture at 20,
        // leaving 20 free on both sides.
        if (p.pl > 0 && in.pictureAlign == 1)
            return a.l + 4 + p.pl + (a.cw - (tw + p.pl + 4)) / 2;
        if (p.pr > 0 && in.pictureAlign == 3)
            return a.l + (a.cw - (tw + p.pr + 4)) / 2;
        return a.l + p.pl + (a.cw - p.pl - p.pr - tw) / 2;
    default:
        return 0;
    }
}

int pictureX(const Input &in, const Area &a, const Room &p, const Box &caption, bool text)
{
    switch (in.pictureAlign) {
    case 1:
        return text ? caption.left - 4 - p.pl : a.l + 4;
    case 2:
        return a.r - 4 - p.pr;
    case 3:
        return text ? caption.right + 4 : a.r - 4 - p.pr;
    case 4:
    case 5:
        return a.l + (a.cw - in.pictureSize) / 2;
    default:
        return a.l + 4;
    }
}

// Moves the caption down and returns the picture's top.
int placeVertically(const Input &in, const Room &p, Box &caption, int th)
{
    const int s = in.pictureSize;
    // For h = 60, th = 14 and a 16 pixel picture, t is 15: the picture covers 15 to 31 and the
    // caption 33 to 47.
    if (in.pictureAlign == 4) {
        const int t = (in.h - (th + p.pt)) / 2;
        caption = caption.moved(0, t + 2 + p.pt);
        return t;
    }
    if (in.pictureAlign == 5) {
        const int t = (in.h - (th + p.pb)) / 2;
        caption = caption.moved(0, t + 2);
        return t + th + 4;
    }
    caption = caption.moved(0, (in.h - th) / 2);
    return (in.h - s) / 2;
}

// Cuts each edge separately instead of moving the box, so in a narrow area right can end up left
// of left. Users of the box must accept a width or height of zero or less.
void limit(Box &box, const Input &in, const Area &a)
{
    box.top = std::max(box.top, 4);
    box.left = std::max(box.left, a.l + 4);
    box.right = std::min(box.right, a.r - 4);
    box.bottom = std::min(box.bottom, in.h - 5);
}

Box sizedPicture(const Input &in, const Area &a, Box box, bool &refit)
{
    if (in.pictureSize < SmallPictureLimit) {
        limit(box, in, a);
        return box;
    }
    if (in.pictureSize == StretchSize) {
        refit = true;
        const int m = in.shape == 6 ? 1 : 3;
        return {m, m, in.w - m, in.h - m};
    }
    if (in.shape == 7 || in.shape == 8)
        return {0, 0, in.w, in.h};
    if (in.picture.isEmpty())
        return box;
    const QSize fit = FitPicture(in.picture, a.cw - 12, in.h - 12);
    const int left = a.l + (a.cw - fit.width()) / 2;
    const int top = (in.h - fit.height()) / 2;
    refit = true;
    return {left, top, left + fit.width(), top + fit.height()};
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// The clamp keeps the conversion to int in range.
int roundHalfEven(double value)
{
    return int(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

} // namespace

QString lines(const QString &caption)
{
    QString text = caption;
    return text.replace(QStringLiteral("||"), QStringLiteral("\n"));
}

Result CalcLayout(const Input &in, const TextMeasure &measure)
{
    const Area a = contentArea(in);
    const Room p = pictureRoom(in);
    const bool picture = !in.picture.isEmpty();
    const QSize box(a.cw - 8 - (p.pl + p.pr), in.h - 8 - (p.pt + p.pb));
    Result out;
    out.captionShown = !in.caption.isEmpty() && box.width() > 0 && box.height() > 0;
    int tw = 0;
    int th = 0;
    if (out.captionShown) {
        const QSize size = measure(box, lines(in.caption));
        // The effect copies of the caption spread over two more pixels in each direction, so the
        // box grows to hold them.
        const int extra = in.captionStyle != 0 ? 2 : 0;
        tw = size.width() + extra;
        th = size.height() + extra;
    }
    Box caption{0, 0, tw, th};
    if (out.captionShown)
        caption = caption.moved(captionX(in, a, p, tw), 0);
    Box pic;
    if (picture) {
        const int top = placeVertically(in, p, caption, th);
        const int left = pictureX(in, a, p, caption, out.captionShown);
        pic = {left, top, left + in.pictureSize, top + in.pictureSize};
    } else {
        caption = caption.moved(0, (in.h - th) / 2);
    }
    limit(caption, in, a);
    out.caption = caption;
    out.picture = sizedPicture(in, a, pic, out.refit);
    return out;
}

QSize FitPicture(QSize picture, int w, int h)
{
    if (picture.isEmpty() || w <= 0 || h <= 0)
        return QSize(0, 0);
    const double r = std::min(double(w) / picture.width(), double(h) / picture.height());
    return QSize(roundHalfEven(picture.width() * r), roundHalfEven(picture.height() * r));
}

} // namespace HButtonLayout
