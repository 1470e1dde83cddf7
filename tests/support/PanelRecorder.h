#pragma once

#include "link/StatusStripRun.h"

#include <QObject>
#include <QStringList>

// Records each text the status strip's "connect" panel takes, in order, a repeated text once,
// into texts for as long as the strip lives.
inline void recordConnectPanel(StatusStripRun &strip, QStringList &texts)
{
    QObject::connect(&strip, &StatusStripRun::panelChanged, [&strip, &texts](const QString &panel) {
        const QString text = strip.panelText(panel);
        if (panel == QLatin1String("connect") && (texts.isEmpty() || texts.last() != text))
            texts << text;
    });
}
