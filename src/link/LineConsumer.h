#pragma once

#include <QString>

// Receives every line the link cuts out of the received text (the answer parser).
class LineConsumer
{
public:
    virtual ~LineConsumer() = default;
    virtual void analyzeLine(const QString &line, bool showInDebug) = 0;
};
