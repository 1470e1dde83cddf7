#pragma once

#include "controls/buttons/ButtonPicture.h"

#include <QImage>
#include <QRegion>
#include <QSize>

// The outline of the self-painted button by ButtonShape, with the two regions shrunk by one and
// two pixels that the face painting clips to, and the picture copy cleaned of its key colour.
namespace HButtonShape {

struct Scaled
{
    // The picture at the scaled size, every key-like pixel set to exactly the key colour.
    QImage image;
    // The same with the key colour transparent.
    QImage masked;
};

struct Outline
{
    // False for the picture shapes without a usable picture: the window keeps its outline.
    bool valid = false;
    QRegion region;
    bool hasInsets = false;
    QRegion inset1;
    QRegion inset2;
    int bodyLeft = 0;
    int bodyRight = 0;
    // The picture copy made for the picture shapes, at the control's size.
    Scaled picture;
};

// The width K that the slanted sides take.
int slantWidth(int h);
// The size the control must take for `shape`: wider for the slanted shapes, the picture's
// proportions for the picture shapes; `size` itself for the others.
QSize requiredSize(int shape, QSize size, const ButtonPicture &picture);
// The outline of a control of `size`, which must already be requiredSize().
Outline CreateShapeRegion(int shape, int style, bool enabled, QSize size,
                          const ButtonPicture &picture);
// The picture at w x h with key-like pixels cleaned; with `outline`, the key runs are cut out
// of it and out of the two insets grown by one and two pixels.
Scaled ScalePicture(const ButtonPicture &picture, int w, int h, Outline *outline = nullptr);

} // namespace HButtonShape
