#pragma once

#include "monitor/CellPanelLayout.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// The cell viewer's panel: the picture of seven cells, six values in each block (MCC, LAC,
// CI, BSIC, BCCH, RX), a select area over each neighbour block, "Auto" and "X". It can be
// dragged inside the monitor with the left button.
class CellPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 6;
    static constexpr int Neighbours = 6;
    static constexpr int Width = 321;
    static constexpr int Height = 325;

    explicit CellPanel(QWidget *parent);

    QLabel *value(int block, int column) const { return m_values.at(block).at(column); }
    QPushButton *selectArea(int block) const { return m_select.at(block); }
    // The panel's own picture, without the values on it.
    QImage picture() const { return m_picture.toImage(); }
    void clearCells();
    // A select area shows over each neighbour block whose BCCH is not empty.
    void showSelectAreas();

    // The port key of the port shown.
    QString portKey;
    QPushButton *cmdAutoCell;
    QPushButton *cmdCloseCell;

signals:
    void selectClicked(int block);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createBlock(int block);

    std::array<std::array<QLabel *, Columns>, CellPanelLayout::Blocks> m_values{};
    std::array<QPushButton *, Neighbours> m_select{};
    QPixmap m_picture;
};
