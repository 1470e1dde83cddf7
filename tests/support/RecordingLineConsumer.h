#pragma once

#include "link/LineConsumer.h"

#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the answer parser: keeps every line the link hands on, notes whether any or all
// of them were to be shown in the debug view, and runs onLine, when set, for each.
class RecordingLineConsumer : public LineConsumer
{
public:
    void analyzeLine(const QString &line, bool showInDebug) override;

    QStringList lines;
    bool anyShownInDebug = false;
    bool allShownInDebug = true;
    std::function<void(const QString &)> onLine;
};
