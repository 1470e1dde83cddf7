#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class PortCell;
class QCheckBox;
class QLabel;
class frmSimStatus;

// The monitor's paint peer: one widget that paints, with one painter and nothing cached, what
// the monitor shows at the moment it is made: the window's colour, every cell's antialiased
// rounded shape and bar with its texts and pictures, every label, box, button, frame and the
// level meter, in the monitor's stacking order.
class OnePainterMonitor : public QWidget
{
public:
    explicit OnePainterMonitor(const frmSimStatus &monitor);
    int items() const { return int(m_items.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    using Item = std::function<void(QPainter &)>;

    void take(const QWidget &parent, const QPoint &offset);
    void takeWidget(const QWidget &widget, const QRect &place);
    void takeBackground(const QWidget &widget, const QRect &place);
    void takeCell(const PortCell &cell, const QRect &place);
    void takeLabel(const QLabel &label, const QRect &place);
    void takeCheckBox(const QCheckBox &box, const QRect &place);
    void takeButton(const QWidget &button, const QRect &place);
    void takeFrame(const QWidget &frame, const QRect &place);
    void takeMeter(const QRect &place, int lit);
    void takeText(const QRect &place, const QFont &font, const QColor &colour, int flags,
                  const QString &text);

    QColor m_back;
    std::vector<Item> m_items;
};
