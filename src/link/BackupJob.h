#pragma once

#include "link/BackupFile.h"
#include "link/CommandFileLoader.h"
#include "model/ItemTable.h"

#include <QObject>
#include <QString>

#include <array>

class Console;

// A backup or a restore, as one job of the status strip ("backup"). The job, not a window,
// owns the backup file: it is open from just before the first read is sent until the job ends,
// however it ends, and the answer parser writes the backup lines into it meanwhile. Only a job
// whose every read was acknowledged replaces the file the operator named.
class BackupJob : public QObject
{
    Q_OBJECT

public:
    // The sections of a backup, in the order of the wizard's boxes.
    enum Section
    {
        Port,
        Sim,
        System,
        Isdn,
        BChannel,
        Email,
        SectionCount
    };
    using Sections = std::array<bool, SectionCount>;

    // The notice for a backup file that cannot be created.
    inline static const QString PathNotFound = QStringLiteral("Path not found !");
    // The notice for a complete backup that could not take the target's name (%1 the target,
    // %2 the partial file that keeps its lines).
    inline static const QString NotReplaced =
        QStringLiteral("The backup could not replace %1.\r\nIts lines are kept in %2.");

    explicit BackupJob(Console &console, QObject *parent = nullptr);
    ~BackupJob() override;

    // The reads of the included sections, in the backup's order whatever the order of the
    // sections; "Email" selects none.
    ItemTable backupReads(const Sections &included) const;

    // Each starts its job and gives its number of commands, or tells the operator why it
    // started nothing and gives 0.
    int doBackup(const Sections &included, const QString &path);
    int doRestore(const QString &path);

    bool fileOpen() const { return m_file.isOpen(); }
    // The path of the last backup started.
    QString g_PATH;

private:
    CommandFileLoader loader() const;
    void appendBlock(ItemTable &queue, const CommandPattern &reads) const;
    bool mayStart();
    bool start(const ItemTable &commands);
    void jobEnded();

    Console &console;
    BackupFile m_file;
    // The running job's last read was acknowledged and none was skipped.
    bool m_complete = false;
};
