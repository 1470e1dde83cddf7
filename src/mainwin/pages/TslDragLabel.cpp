/*
 * Lets slot labels be dragged onto one another. A left press starts a drag carrying the caption, a
 * label accepts it only when it comes from a label of this type, and a drop is passed on as a
 * signal naming the source. The drop itself changes no text or tag.
 */
#include "mainwin/pages/TslDragLabel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

const QString SlotMime = QStringLiteral("application/x-oskenar-bch-slot");

} // namespace

TslDragLabel::TslDragLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAcceptDrops(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void TslDragLabel::take(const QString &caption, const QString &tag)
{
    setText(caption);
    m_tag = tag;
}

void TslDragLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(SlotMime, text().toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

void TslDragLabel::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(SlotMime) && qobject_cast<TslDragLabel *>(event->source()))
        event->acceptProposedAction();
}

void TslDragLabel::dropEvent(QDropEvent *event)
{
    auto *source = qobject_cast<TslDragLabel *>(event->source());
    // The source is null when the drag began in another application; a label dropped on itself
    // also ends here, without a signal.
    if (!source || source == this)
        return;
    event->acceptProposedAction();
    emit droppedOn(source);
}
