#pragma once

#include <QChar>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

// The push button's outline, focus rectangle, caption rectangles, picture place and access key.
// Rectangles are QRects; divisions drop the fraction.
namespace ChamLayout {

struct Text
{
    QRect textRect;
    QRect textRectDown;
    int textWidth = 0;
    int textHeight = 0;
    int picX = 0;
    int picY = 0;
};

struct Input
{
    int w = 0;
    int h = 0;
    QString caption;
    QFont font;
    int picturePosition = 0;
    // The picture's size; 0 x 0 without one.
    int picWidth = 0;
    int picHeight = 0;
    bool hasPicture = false;
};

QRegion MakeRegion(int buttonType, int w, int h);
QRect focusRect(int buttonType, int w, int h);
// `previous` is kept where a position outside 0 to 4 leaves a value unchanged.
Text CalcTextRects(const Input &in, const Text &previous = {});
// The access key's letter in lower case; a null QChar for none.
QChar SetAccessKeys(const QString &caption);

} // namespace ChamLayout
