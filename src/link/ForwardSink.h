#pragma once

#include <QString>

// The network-forward server as the answer parser sees it: one client that gets
// every parsed line.
class ForwardSink
{
public:
    virtual ~ForwardSink() = default;
    virtual bool clientConnected() const = 0;
    // Sends the line, followed by CR, to the client.
    virtual void forwardLine(const QString &line) = 0;
};

// No network-forward server: no client to forward to.
class NoForwardSink final : public ForwardSink
{
public:
    bool clientConnected() const override { return false; }
    void forwardLine(const QString &) override {}
};
