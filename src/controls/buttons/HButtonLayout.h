#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// Where the self-painted button puts its caption and its picture. Boxes are left, top, right,
// bottom with the right and bottom edges outside the box; divisions drop the fraction.
namespace HButtonLayout {

struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
    Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Box &) const = default;
};

struct Input
{
    int w = 0;
    int h = 0;
    int shape = 0;
    int bodyLeft = 0;
    int bodyRight = 0;
    // The picture's own size; empty when there is none.
    QSize picture;
    // 16, 24, 32, 40 or 48 pixels.
    int pictureSize = 16;
    int pictureAlign = 0;
    QString caption;
    int captionAlign = 2;
    int captionStyle = 0;
};

// The wrapped size of `text` (line breaks as "\n") in a box of `box`.
using TextMeasure = std::function<QSize(QSize box, const QString &text)>;

struct Result
{
    Box caption;
    Box picture;
    // False when there is no caption or no room to measure it in: nothing is drawn for it.
    bool captionShown = false;
    // The picture box changed so that the scaled copy must be made again.
    bool refit = false;
};

// The caption with its "||" line marks as line breaks.
QString lines(const QString &caption);
Result CalcLayout(const Input &in, const TextMeasure &measure);
// The picture scaled uniformly into w x h, halves rounded to even.
QSize FitPicture(QSize picture, int w, int h);

} // namespace HButtonLayout
