#pragma once

#include "link/LiveUpdateSink.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A live update dispatcher that shows nothing: it keeps every update, key and fields, in order.
// Given a log shared with other fakes, it writes "RealTimeUpdate <key>" there too, so a test
// sees the order across windows.
class RecordingLiveUpdate : public LiveUpdateSink
{
public:
    using Update = QPair<QString, QStringList>;

    RecordingLiveUpdate() = default;
    explicit RecordingLiveUpdate(QStringList &sharedLog) : m_sharedLog(&sharedLog) {}

    void RealTimeUpdate(const QString &sKey, const QStringList &fields) override;

    QList<Update> updates;

private:
    QStringList *m_sharedLog = nullptr;
};
