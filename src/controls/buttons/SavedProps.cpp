/*
 * Copies a property map under lower-cased keys once, then answers each typed getter through
 * value() plus a check of the stored type, without converting between types.
 */
#include "controls/buttons/SavedProps.h"

namespace {

// Bool and double do not count, so integer() and colour() fall back for them.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

SavedProps::SavedProps(const QVariantMap &map)
{
    // Keys that differ only in case collapse into one: QMap iterates in key order, so "bcol" comes
    // after "BCOL" and its value wins.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_lower.insert(it.key().toLower(), it.value());
}

bool SavedProps::has(const QString &key) const
{
    return m_lower.contains(key.toLower());
}

QVariant SavedProps::value(const QString &key) const
{
    return m_lower.value(key.toLower());
}

int SavedProps::integer(const QString &key, int fallback) const
{
    const QVariant v = value(key);
    return isNumber(v) ? int(v.toLongLong()) : fallback;
}

bool SavedProps::boolean(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::Bool ? v.toBool() : fallback;
}

QString SavedProps::text(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QString ? v.toString() : fallback;
}

quint32 SavedProps::colour(const QString &key, quint32 fallback) const
{
    const QVariant v = value(key);
    // The mask undoes the sign: 0x8000000F saved as the int -2147483633 comes back as 0x8000000F.
    return isNumber(v) ? quint32(v.toLongLong() & 0xFFFFFFFF) : fallback;
}

QFont SavedProps::font(const QString &key, const QFont &fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QFont ? v.value<QFont>() : fallback;
}
