#pragma once

#include <QColor>

class QWidget;

// How the legend asks the operator for a colour; an invalid colour means the choice was
// cancelled.
class ColourChooser
{
public:
    virtual ~ColourChooser() = default;
    virtual QColor choose(const QColor &initial, QWidget *parent) = 0;
};

// The system's colour dialog.
class DialogColourChooser final : public ColourChooser
{
public:
    QColor choose(const QColor &initial, QWidget *parent) override;
};
