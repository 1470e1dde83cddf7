#pragma once

#include "controls/buttons/ButtonPicture.h"
#include "controls/buttons/HButtonColor.h"
#include "controls/buttons/HButtonLayout.h"
#include "controls/buttons/HButtonShape.h"

#include <QFont>
#include <QSize>
#include <QString>

// Everything one paint of the self-painted button reads: the properties with their colours
// translated to RGB, the state flags, the outline and the layout.
struct HButtonLook
{
    QSize size;
    int style = 0;
    int shape = 0;
    int mode = 0;
    bool value = false;
    bool enabled = true;
    bool showFocusRect = true;
    int captionAlign = 2;
    int captionStyle = 0;
    int gradientMode = 0;
    QString caption;
    QFont font;
    HButtonLayout::Result layout;

    quint32 foreColor = 0;
    quint32 hoverForeColor = 0;
    // ForeColor and HoverForeColor are equal as set (before translation).
    bool foreIsHoverFore = true;
    quint32 backColor = 0;
    quint32 gradientColor = 0;
    // GradientColor and HoverBackColor are equal as set.
    bool gradientIsHoverBack = true;
    HButtonColor::Cache cache;
    quint32 containerColour = 0;

    bool defaultFlag = false;
    bool pressed = false;
    bool hot = false;
    bool hover = false;
    bool held = false;

    HButtonShape::Outline outline;
    ButtonPicture picture;
    HButtonShape::Scaled scaled;
    // The screen's size in pixels, for the thickness of gradient bands.
    QSize screen{1920, 1080};

    bool pushed() const { return pressed && hot; }
    bool checked() const { return value || (mode > 0 && held); }
};
