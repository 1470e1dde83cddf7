/*
 * Filters the panel's own mouse events to move it: a left press stores the grabbed point, later
 * moves keep that point under the cursor, and the left release ends the drag.
 */
#include "controls/common/DragForm.h"

#include <QMouseEvent>
#include <QWidget>

DragForm::DragForm(QWidget &panel) : QObject(&panel), m_panel(panel)
{
    panel.installEventFilter(this);
}

bool DragForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_panel)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Parent coordinates stay put while the panel moves. Panel at (100, 50) pressed at its (10,
    // 5): the grab is (10, 5), and a cursor at parent (130, 60) moves it to (120, 55).
    const QPoint inParent = m_panel.mapToParent(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = inParent - m_panel.pos();
        return true;
    }
    if (type == QEvent::MouseMove && m_dragging && (mouse->buttons() & Qt::LeftButton)) {
        m_panel.move(inParent - m_grab);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        m_dragging = false;
    return false;
}
