#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Start-up work that waits for a window to show. It waits for the first paint of the window it
// watches, then runs its steps in their order, one per turn of the event loop, so the window
// shows first and stays responsive between the steps. A window that is not painted soon (not
// exposed, say on another desktop) gets its steps all the same.
class StartUpSteps : public QObject
{
    Q_OBJECT

public:
    // How long the steps wait for a first paint that does not come.
    static constexpr int LongestPaintWait = 500;

    explicit StartUpSteps(QObject *parent = nullptr);

    // stepDone reports a step by the order in which the steps were added, from 0.
    void add(std::function<void()> step);
    // Starts at the first paint of window; a second call does nothing.
    void startAfterFirstPaint(QObject &window);
    // The steps not run yet are dropped.
    void stop();
    bool isDone() const { return m_next >= m_steps.size(); }

signals:
    void stepDone(int index);
    void done();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void begin();
    void stopWatching();
    void runNext();

    QList<std::function<void()>> m_steps;
    QTimer m_turn;
    QTimer m_paintWait;
    QPointer<QObject> m_window;
    bool m_watching = false;
    qsizetype m_next = 0;
};
