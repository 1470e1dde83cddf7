#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ucButtons_H;

// The option-mode buttons of one container, in the order they joined. It lives as a hidden
// child of the container; a destroyed member drops out by itself.
class OptionGroup : public QObject
{
    Q_OBJECT

public:
    // The group of `container`, made on first use; null for no container.
    static OptionGroup *of(QObject *container);

    void join(ucButtons_H *member);
    // Removes nothing when `member` is not in the group.
    void leave(ucButtons_H *member);
    // Every member but `except` loses its selection.
    void clearOthers(const ucButtons_H *except);
    bool anySelected() const;
    // The living members, member 1 first.
    QList<ucButtons_H *> members() const;
    int count() const { return int(members().size()); }

private:
    explicit OptionGroup(QObject *container);

    QList<QPointer<ucButtons_H>> m_members;
};
