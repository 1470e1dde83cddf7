/*
 * Builds the region a button occupies, the two insets its face is clipped to and, for picture
 * shapes, a cleaned picture copy. requiredSize() comes first, because CreateShapeRegion() takes
 * the given size as it is and relies on the width leaving room for the slants. CreateShapeRegion()
 * then picks a rectangle, slanted polygon, ellipse or picture outline and cuts the style's corners
 * from the sides left straight. Picture outlines go through ScalePicture(), which treats the top
 * left pixel as the key colour.
 */
#include "controls/buttons/HButtonShape.h"

#include "controls/buttons/HButtonLayout.h"

#include <QPolygon>

#include <cmath>
#include <cstdlib>

namespace HButtonShape {

namespace {

// Applies to each channel separately: with a key of 255, 0, 255 the pixel 252, 3, 255 still
// matches, while 251, 0, 255 does not.
constexpr int KeyTolerance = 3;
constexpr int MinimumBody = 5;
constexpr int SlantGrowth = 5;

bool slanted(int shape)
{
    // Negative shapes and those above 8 count as slanted too, but slantedOutline() moves no corner
    // for them, so they end up as plain rectangles.
    return shape < 0 || (shape >= 1 && shape <= 3) || shape > 8;
}

bool nearKey(QRgb pixel, QRgb key)
{
    return std::abs(qRed(pixel) - qRed(key)) <= KeyTolerance &&
           std::abs(qGreen(pixel) - qGreen(key)) <= KeyTolerance &&
           std::abs(qBlue(pixel) - qBlue(key)) <= KeyTolerance;
}

QRegion pixelAt(int x, int y)
{
    return QRegion(x, y, 1, 1);
}

QRegion triangle(QPoint a, QPoint b, QPoint c)
{
    return QRegion(QPolygon({a, b, c}), Qt::WindingFill);
}

QRegion leftCorners(int style, bool enabled, int h)
{
    switch (style) {
    case 1:
        return pixelAt(0, 0) + pixelAt(0, h - 1);
    case 3:
        // Style 3 loses two diagonally opposite pixels, this one and the top right one, and only
        // while enabled.
        return enabled ? pixelAt(0, h - 1) : QRegion();
    case 2:
    case 7:
        return triangle({0, 0}, {2, 0}, {0, 2}) + triangle({0, h}, {3, h}, {0, h - 3});
    default:
        return QRegion();
    }
}

QRegion rightCorners(int style, bool enabled, int w, int h)
{
    switch (style) {
    case 1:
        return pixelAt(w - 1, h - 1) + pixelAt(w - 1, 0);
    case 3:
        return enabled ? pixelAt(w - 1, 0) : QRegion();
    case 2:
    case 7:
        return triangle({w, 0}, {w - 2, 0}, {w, 2}) + triangle({w, h}, {w - 3, h}, {w, h - 3});
    default:
        return QRegion();
    }
}

void slantedOutline(Outline &out, int shape, int w, int h)
{
    const int k = slantWidth(h);
    // The far points lie one past w and h, matching the w + 1 by h + 1 rectangle of shape 0.
    // Moving the lower left point slants the left side, moving the upper right one slants the
    // right side, and bodyLeft and bodyRight mark the span between the slants.
    QPolygon points({{0, 0}, {0, h + 1}, {w + 1, h + 1}, {w + 1, 0}});
    if (shape == 1 || shape == 3) {
        points[1] = QPoint(k, h + 1);
        out.bodyLeft = k;
    }
    if (shape == 2 || shape == 3) {
        points[3] = QPoint(w - k + 1, 0);
        out.bodyRight = w - k;
    }
    out.region = QRegion(points, Qt::WindingFill);
}

void ellipseOutline(Outline &out, int w, int h)
{
    out.region = QRegion(QRect(0, 0, w, h), QRegion::Ellipse);
    out.hasInsets = true;
    out.inset1 = QRegion(QRect(1, 1, w - 2, h - 2), QRegion::Ellipse);
    out.inset2 = QRegion(QRect(2, 2, w - 4, h - 4), QRegion::Ellipse);
}

// Grown by `by` pixels on every side.
QRegion grown(const QRegion &region, int by)
{
    // Widening the rows first and then copying that result up and down also fills the diagonals,
    // so a single pixel grown by 2 becomes a 5 x 5 square.
    QRegion wide = region;
    for (int d = 1; d <= by; ++d)
        wide += region.translated(d, 0) + region.translated(-d, 0);
    QRegion out = wide;
    for (int d = 1; d <= by; ++d)
        out += wide.translated(0, d) + wide.translated(0, -d);
    return out;
}

void pictureOutline(Outline &out, QSize size, const ButtonPicture &picture)
{
    out.region = QRegion(0, 0, size.width(), size.height());
    out.picture = ScalePicture(picture, size.width(), size.height(), &out);
    // An icon or an empty size leaves the outline as the full rectangle without insets.
    if (!out.hasInsets)
        return;
    // Each inset is moved so that its bounding box starts 1 or 2 pixels inside the region's. If
    // just the corner pixel is keyed, all three boxes start at 0, 0 and the insets shift to 1, 1
    // and 2, 2.
    const QPoint r = out.region.boundingRect().topLeft();
    const QPoint r1 = out.inset1.boundingRect().topLeft();
    const QPoint r2 = out.inset2.boundingRect().topLeft();
    out.inset1.translate(r.x() - r1.x() + 1, r.y() - r1.y() + 1);
    out.inset2.translate(r.x() - r2.x() + 2, r.y() - r2.y() + 2);
}

QVector<QRect> keyRuns(QImage &copy)
{
    // Runs are one pixel high, go top to bottom and left to right, and never touch within a row;
    // QRegion::setRects() requires this order.
    QVector<QRect> runs;
    const QRgb key = copy.pixel(0, 0);
    for (int y = 0; y < copy.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(copy.scanLine(y));
        int start = -1;
        for (int x = 0; x < copy.width(); ++x) {
            if (nearKey(line[x], key)) {
                line[x] = key;
                if (start < 0)
                    start = x;
            } else if (start >= 0) {
                runs.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
        if (start >= 0)
            runs.append(QRect(start, y, copy.width() - start, 1));
    }
    return runs;
}

QImage maskedCopy(const QImage &copy)
{
    QImage masked = copy.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = copy.pixel(0, 0);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            // The exact comparison works only because keyRuns() has already set the near matches
            // to the key.
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return masked;
}

} // namespace

int slantWidth(int h)
{
    // Dividing by 4 and multiplying back cancels out, so a height of 20 gives 21.
    const double t = (double(h) + 1.0) / 4.0;
    return int(std::nearbyint(4.0 * t));
}

QSize requiredSize(int shape, QSize size, const ButtonPicture &picture)
{
    if (slanted(shape)) {
        const int k = slantWidth(size.height());
        int n = size.width();
        // Widens in steps of 5 until the body has at least 5 pixels. At 20 x 20 the slant is 21
        // and the body -1, so 6 are missing, two steps are added and the width becomes 30.
        if (n - k < MinimumBody)
            n += SlantGrowth * ((MinimumBody - (n - k) + SlantGrowth - 1) / SlantGrowth);
        return QSize(n, size.height());
    }
    if ((shape == 7 || shape == 8) && !picture.isNull())
        return HButtonLayout::FitPicture(picture.size(), size.width(), size.height());
    return size;
}

Outline CreateShapeRegion(int shape, int style, bool enabled, QSize size,
                          const ButtonPicture &picture)
{
    const int w = size.width();
    const int h = size.height();
    Outline out;
    out.valid = true;
    out.bodyRight = w;
    if (shape == 0) {
        out.region = QRegion(0, 0, w + 1, h + 1);
    } else if (slanted(shape)) {
        slantedOutline(out, shape, w, h);
    } else if (shape <= 6) {
        ellipseOutline(out, w, h);
    } else if (picture.isNull()) {
        return Outline();
    } else {
        pictureOutline(out, size, picture);
    }
    // Shape 2 slants only its right side and shape 1 only its left, so each keeps corners to cut
    // on the other side; shape 3 has none.
    if (shape == 0 || shape == 2)
        out.region -= leftCorners(style, enabled, h);
    if (shape == 0 || shape == 1)
        out.region -= rightCorners(style, enabled, w, h);
    if (out.bodyRight == 0)
        out.bodyRight = w;
    return out;
}

Scaled ScalePicture(const ButtonPicture &picture, int w, int h, Outline *outline)
{
    if (picture.isNull() || picture.isIcon() || w <= 0 || h <= 0)
        return Scaled();
    // Fast scaling picks existing pixels; smoothing would blend the key into its neighbours and
    // leave a fringe beyond the tolerance.
    QImage copy = picture.bitmap()
                      .scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    const QVector<QRect> runs = keyRuns(copy);
    if (outline) {
        QRegion keyed;
        keyed.setRects(runs.constData(), int(runs.size()));
        // The insets start from the whole area and shrink away from keyed pixels only, not from
        // the control's edges.
        const QRegion whole(0, 0, w, h);
        outline->region -= keyed;
        outline->hasInsets = true;
        outline->inset1 = whole.subtracted(grown(keyed, 1));
        outline->inset2 = whole.subtracted(grown(keyed, 2));
    }
    return {copy, maskedCopy(copy)};
}

} // namespace HButtonShape
