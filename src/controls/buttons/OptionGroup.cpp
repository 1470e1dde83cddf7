/*
 * Keeps one group object per container, stored as a named child so that buttons with the same
 * parent find the same group and Qt deletes it with the container. Readers go through members(),
 * which skips destroyed buttons.
 */
#include "controls/buttons/OptionGroup.h"

#include "controls/buttons/ucButtons_H.h"

namespace {

const char GroupName[] = "qb_OptGroup";

} // namespace

OptionGroup *OptionGroup::of(QObject *container)
{
    if (!container)
        return nullptr;
    // A deeper search could return the group of a nested container.
    auto *group =
        container->findChild<OptionGroup *>(QLatin1String(GroupName), Qt::FindDirectChildrenOnly);
    return group ? group : new OptionGroup(container);
}

OptionGroup::OptionGroup(QObject *container) : QObject(container)
{
    setObjectName(QLatin1String(GroupName));
}

void OptionGroup::join(ucButtons_H *member)
{
    if (!members().contains(member))
        m_members.append(member);
}

void OptionGroup::leave(ucButtons_H *member)
{
    m_members.removeAll(member);
}

void OptionGroup::clearOthers(const ucButtons_H *except)
{
    // members() returns a separate list, so joining or leaving during setValue() does not disturb
    // this loop.
    for (ucButtons_H *member : members()) {
        if (member != except)
            member->setValue(false);
    }
}

bool OptionGroup::anySelected() const
{
    for (const ucButtons_H *member : members()) {
        if (member->Value())
            return true;
    }
    return false;
}

QList<ucButtons_H *> OptionGroup::members() const
{
    QList<ucButtons_H *> living;
    for (const QPointer<ucButtons_H> &member : m_members) {
        if (member)
            living.append(member.data());
    }
    return living;
}
