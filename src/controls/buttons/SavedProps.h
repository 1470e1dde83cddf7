#pragma once

#include <QFont>
#include <QString>
#include <QVariantMap>

// Reading a control's saved properties: keys compare without regard to case, and a missing key
// or a value of the wrong type gives the default.
class SavedProps
{
public:
    explicit SavedProps(const QVariantMap &map);

    bool has(const QString &key) const;
    int integer(const QString &key, int fallback) const;
    bool boolean(const QString &key, bool fallback) const;
    QString text(const QString &key, const QString &fallback) const;
    // A colour stored as a 32-bit integer, system colours (0x800000nn) included.
    quint32 colour(const QString &key, quint32 fallback) const;
    QFont font(const QString &key, const QFont &fallback) const;
    QVariant value(const QString &key) const;

    static int stored(quint32 colour) { return int(colour); }

private:
    QVariantMap m_lower;
};
