#pragma once

#include "controls/buttons/ButtonPicture.h"
#include "controls/buttons/ChamColors.h"
#include "controls/buttons/ChamLayout.h"

#include <QFont>
#include <QRect>
#include <QString>

// Everything one drawing of the push button reads: the colour table for this drawing, the
// layout, the pictures and the state.
struct ChamLook
{
    int w = 0;
    int h = 0;
    int buttonType = 2;
    int colorScheme = 1;
    bool softBevel = false;
    ChamColors::Table colours;
    QString caption;
    QFont font;
    ChamLayout::Text text;
    QRect focusRect;
    int picturePosition = 0;
    int picWidth = 0;
    int picHeight = 0;
    ButtonPicture pictureNormal;
    ButtonPicture pictureOver;
    bool useMaskColor = true;
    bool useGreyscale = false;
    int specialEffect = 0;
    // 0 up, 2 down.
    int state = 0;
    bool enabled = true;
    bool hover = false;
    bool focus = false;
    bool isDefault = false;
    bool showFocusRect = true;
};
