/*
 * Runs queued steps one per event-loop turn, once the window has painted or the wait has run out.
 * Both ways lead to begin, which ends the watching so that the other cannot start the steps again;
 * runNext then re-arms m_turn until the list is used up.
 */
#include "mainwin/StartUpSteps.h"

#include <QEvent>

StartUpSteps::StartUpSteps(QObject *parent) : QObject(parent)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &StartUpSteps::runNext);
    m_paintWait.setSingleShot(true);
    m_paintWait.setInterval(LongestPaintWait);
    connect(&m_paintWait, &QTimer::timeout, this, &StartUpSteps::begin);
}

void StartUpSteps::add(std::function<void()> step)
{
    m_steps.append(std::move(step));
}

void StartUpSteps::startAfterFirstPaint(QObject &window)
{
    if (m_watching)
        return;
    m_watching = true;
    m_window = &window;
    window.installEventFilter(this);
    m_paintWait.start();
}

void StartUpSteps::stop()
{
    stopWatching();
    m_turn.stop();
    // Keeps just the steps already started, so isDone() holds from here on.
    m_steps.resize(m_next);
}

void StartUpSteps::stopWatching()
{
    m_paintWait.stop();
    if (m_window)
        m_window->removeEventFilter(this);
}

bool StartUpSteps::eventFilter(QObject *watched, QEvent *event)
{
    // The zero-delay turn comes after this paint has been drawn and flushed.
    if (watched == m_window && event->type() == QEvent::Paint)
        begin();
    return QObject::eventFilter(watched, event);
}

void StartUpSteps::begin()
{
    stopWatching();
    if (isDone())
        emit done();
    else
        m_turn.start();
}

void StartUpSteps::runNext()
{
    // Counted before the step runs, so a step that calls stop() stays in the list while the later
    // ones go, and done still follows.
    const qsizetype index = m_next++;
    m_steps[index]();
    emit stepDone(int(index));
    if (!isDone())
        m_turn.start();
    else
        emit done();
}
