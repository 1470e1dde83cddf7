#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the left mouse button drag a child panel about inside its parent, from anywhere on the
// panel; other buttons do nothing. The panel owns the dragger.
class DragForm : public QObject
{
    Q_OBJECT

public:
    explicit DragForm(QWidget &panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_panel;
    QPoint m_grab;
    bool m_dragging = false;
};
