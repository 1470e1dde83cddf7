#pragma once

#include "monitor/MonitorColors.h"

#include <QDialog>

#include <array>

class ColourChooser;
class QPushButton;

// The "Color Legend": the four port-state colours as swatches. A click on a swatch picks its
// colour; "Default" puts back the built-in four on the swatches only; "Save" hands them to
// the monitor and writes all four to Setting.xml.
class frmColorLegend : public QDialog
{
    Q_OBJECT

public:
    frmColorLegend(MonitorColors &colors, ColourChooser &chooser, QWidget *parent = nullptr);

    QPushButton *swatch(int index) const { return m_swatches.at(index); }

private:
    void createSwatch(int index, const QString &name);
    void pick(int index);
    void showColour(int index, const QString &bgrText);
    void setDefaults();
    void save();

    MonitorColors &m_colors;
    ColourChooser &m_chooser;
    std::array<QPushButton *, 4> m_swatches{};
    std::array<QString, 4> m_shown;
};
