#pragma once

#include <QLabel>
#include <QString>

// A B-channel slot of the port map: its caption names the B-channel it holds and its tag the
// value written with it; an empty caption is a free slot. A press drags the label; a drop of
// another slot label on it is reported, and the page decides whether it moves.
class TslDragLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TslDragLabel(QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Caption and tag together.
    void take(const QString &caption, const QString &tag);

signals:
    void droppedOn(TslDragLabel *source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString m_tag;
};
