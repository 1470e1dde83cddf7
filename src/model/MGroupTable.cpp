/*
 * Keeps a working and a saved table of ports, SIMs and groups, and moves them to and from a file
 * of fixed-length records. Editing methods find their row by key through rowOf and touch the
 * working table only; the saved one is replaced by a successful save, a load that asks for it, or
 * a default build. A load decodes each record and lets rowFault decide whether the row may enter,
 * so the key shapes tested there must agree with those BuildDefaultTable produces. Module types
 * come from the gateway data at each build.
 */
#include "model/MGroupTable.h"

#include "model/AppPaths.h"
#include "model/MGroupData.h"
#include "model/OwnerOnly.h"
#include "model/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A column of the record, counted in bytes. The text is stored as Latin-1, one byte per character,
// so the same numbers count characters.
struct Field
{
    int offset;
    int length;
};

// The columns follow each other without gaps, and their lengths 4 + 2 + 8 + 15 + 8 add up to the
// 37 bytes of RecordSize. Changing one shifts the later ones and makes existing files unreadable.
constexpr Field kindField{0, 4};
constexpr Field groupNoField{4, 2};
constexpr Field keyField{6, 8};
constexpr Field textField{14, 15};
constexpr Field parentField{29, 8};

// Row counts are 16-bit in the table: a file of more records is not a groups file.
constexpr qint64 maxRecords = 32767;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString outsideProgramFolder(const QString &relative)
{
    return QStringLiteral("The groups file name \"%1\" is not in the program folder.")
        .arg(relative);
}

// Overwrites as many bytes as the text has, so the record keeps its length and the rest of the
// column stays blank. "MOD11" as a key fills bytes 6 to 10 and leaves 11 to 13 as spaces. A longer
// text is cut: a caption of 20 characters keeps its first 15.
void putField(QByteArray &record, Field field, const QString &text)
{
    const QByteArray bytes = text.left(field.length).toLatin1();
    record.replace(field.offset, bytes.size(), bytes);
}

QByteArray encodeRecord(const ItemRec &row)
{
    // Starting from all spaces is what pads the short fields. An empty GroupNo becomes two spaces,
    // the form rowFault expects from a port or SIM row.
    QByteArray record(MGroupTable::RecordSize, ' ');
    putField(record, kindField, row.Kind);
    putField(record, groupNoField, row.GroupNo);
    putField(record, keyField, row.Key);
    putField(record, textField, row.Text);
    putField(record, parentField, row.Parent);
    return record;
}

// Only blanks are trimmed; other white space is part of the text.
QString trimRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString trimBoth(const QString &text)
{
    const QString right = trimRight(text);
    qsizetype start = 0;
    while (start < right.size() && right.at(start) == u' ')
        ++start;
    return right.mid(start);
}

QString getField(const QByteArray &record, Field field)
{
    return QString::fromLatin1(record.mid(field.offset, field.length));
}

ItemRec decodeRecord(const QByteArray &record)
{
    ItemRec row;
    row.Kind = trimBoth(getField(record, kindField));
    // Left untrimmed, because rowFault compares it with either two digits or exactly two spaces.
    row.GroupNo = getField(record, groupNoField);
    row.Key = trimBoth(getField(record, keyField));
    // Blanks in front belong to the caption and are kept; the padding behind it cannot be told
    // from typed blanks and goes.
    row.Text = trimRight(getField(record, textField));
    row.Parent = trimRight(getField(record, parentField));
    return row;
}

// Two digits from 01 to 32. This must stay above the expressions that use it, since constants of
// one source file are initialized in the order they are written.
const QString groupNumber = QStringLiteral("(0[1-9]|[12][0-9]|3[0-2])");
const QRegularExpression groupKey(QStringLiteral("^GRP") + groupNumber + QStringLiteral("$"));
const QRegularExpression membersKey(QStringLiteral("^PRT") + groupNumber + QStringLiteral("$"));
// Board 1 to 8, then position 1 to 4; a SIM key adds the slot, 1 to 4, as a third digit.
const QRegularExpression portKey(QStringLiteral("^MOD[1-8][1-4]$"));
const QRegularExpression simKey(QStringLiteral("^SIM[1-8][1-4][1-4]$"));
const QString blankGroupNo = QStringLiteral("  ");

// Why row cannot be a row of the console's group table; empty when it can. Group writes take
// their members' keys from these rows, so only the shapes the console itself writes pass: a
// group (its number in its key), a port (alone or in a group) or a SIM below its own port.
QString rowFault(const ItemRec &row)
{
    if (row.Kind == QLatin1String("GRP")) {
        if (!groupKey.match(row.Key).hasMatch())
            return QStringLiteral("group key \"%1\"").arg(row.Key);
        // The number is stored twice and both must agree: key "GRP07" needs the group number "07".
        if (row.GroupNo != row.Key.mid(3))
            return QStringLiteral("group number \"%1\"").arg(row.GroupNo);
        return row.Parent.isEmpty() ? QString() : QStringLiteral("group in \"%1\"").arg(row.Parent);
    }
    // The empty kind is allowed because BuildDefaultTable copies the module type as it is, even
    // when there is none.
    static const QStringList portKinds{QString(), QStringLiteral("GSM"), QStringLiteral("CDM"),
                                       QStringLiteral("ERR")};
    const bool sim = row.Kind == QLatin1String("SIM");
    if (!sim && !portKinds.contains(row.Kind))
        return QStringLiteral("kind \"%1\"").arg(row.Kind);
    if (row.GroupNo != blankGroupNo)
        return QStringLiteral("group number \"%1\"").arg(row.GroupNo);
    if (sim) {
        if (!simKey.match(row.Key).hasMatch())
            return QStringLiteral("SIM key \"%1\"").arg(row.Key);
        // The first two digits of a SIM key name its port, so "SIM234" must have "MOD23" as its
        // parent.
        const QString port = QStringLiteral("MOD") + row.Key.mid(3, 2);
        return row.Parent == port ? QString() : QStringLiteral("SIM in \"%1\"").arg(row.Parent);
    }
    if (!portKey.match(row.Key).hasMatch())
        return QStringLiteral("port key \"%1\"").arg(row.Key);
    // A port hangs under a group's "PRT" key, not its "GRP" key. Whether that group has a row of
    // its own is not tested here.
    if (!row.Parent.isEmpty() && !membersKey.match(row.Parent).hasMatch())
        return QStringLiteral("port in \"%1\"").arg(row.Parent);
    return QString();
}

// Leaves GroupNo empty, which suits port and SIM rows; a group row would need its number set as
// well.
ItemRec makeRow(const QString &kind, const QString &key, const QString &text,
                const QString &parent = QString())
{
    ItemRec row;
    row.Kind = kind;
    row.Key = key;
    row.Text = text;
    row.Parent = parent;
    return row;
}

} // namespace

// Only a reference is kept, so data must outlive this table.
MGroupTable::MGroupTable(const MGroupData &data) : m_data(data) {}

QString MGroupTable::DefaultGroupsFile() const
{
    const QString relative = m_data.GroupsFilePath;
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString root = QDir::cleanPath(AppPaths::programFolder());
    const QString path = QDir::cleanPath(QDir(root).filePath(relative));
    // The path was cleaned first, so ".." parts are already resolved. The added slash keeps a
    // sibling folder whose name merely begins like the program folder from matching.
    if (!path.startsWith(root + u'/'))
        return QString();
    // A link inside the program folder must not lead out of it either.
    const QString folder = QFileInfo(path).absolutePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty while the folder does not exist yet; there is no link to follow
    // then, and the path is accepted.
    if (!realFolder.isEmpty() && realFolder != realRoot && !realFolder.startsWith(realRoot + u'/'))
        return QString();
    return path;
}

bool MGroupTable::SaveGroups(const QString &path, QString *error)
{
    QString target = path;
    if (target.isEmpty()) {
        target = DefaultGroupsFile();
        if (target.isEmpty()) {
            if (error)
                *error = outsideProgramFolder(m_data.GroupsFilePath);
            return false;
        }
        // Only the default file gets its folder made; for a path given by the caller the folder
        // must exist.
        OwnerOnly::makeFolder(QFileInfo(target).absolutePath());
    }
    // QSaveFile writes to a temporary file and replaces the target at the commit, so leaving early
    // on an error keeps the old file.
    QSaveFile file(target);
    bool ok = WholeFile::open(file);
    // Count and the list are separate fields, so the smaller one limits the loop and no row
    // outside the list is read.
    const int rows = int(qMin(qsizetype(GroupTable.Count), GroupTable.Items.size()));
    // The first short write clears ok, which ends the loop and also skips the commit.
    for (int row = 0; ok && row < rows; ++row)
        ok = file.write(encodeRecord(GroupTable.Items[row])) == RecordSize;
    ok = ok && WholeFile::commit(file);
    if (!ok) {
        if (error)
            *error = QStringLiteral("Can't save the groups file %1: %2")
                         .arg(shown(target), file.errorString());
        return false;
    }
    // Copied only after the commit, so the saved table does not run ahead of the file.
    SavedGroupTable = GroupTable;
    return true;
}

bool MGroupTable::LoadGroups(const QString &path, bool keepCopy, QString *error, QStringList *notes)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QString source = path.isEmpty() ? DefaultGroupsFile() : path;
    if (source.isEmpty())
        return fail(outsideProgramFolder(m_data.GroupsFilePath));
    // Returns without setting error, which lets the caller tell a missing file from an unreadable
    // one.
    if (!QFileInfo::exists(source))
        return false;

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Can't read the groups file %1: %2")
                        .arg(shown(source), file.errorString()));
    // The size is taken before reading, so a file that is far too long is refused without being
    // loaded into memory.
    const qint64 size = file.size();
    // A trailing part of 19 to 36 bytes is one more record, of 1 to 18 bytes none.
    const qint64 records = (size + RecordSize / 2) / RecordSize;
    if (records > maxRecords)
        return fail(
            QStringLiteral("The file %1 is not a groups file: it is too long.").arg(shown(source)));
    QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return fail(QStringLiteral("Can't read the groups file %1: %2")
                        .arg(shown(source), file.errorString()));
    // Brings the data to whole records: 56 bytes count as two records and are filled with spaces
    // to 74, while 55 count as one and are cut to 37.
    bytes.resize(records * RecordSize, ' ');

    // Rows are gathered in a local table, so every failure below leaves both member tables
    // untouched.
    ItemTable loaded;
    for (qint64 n = 0; n < records; ++n) {
        const ItemRec row = decodeRecord(bytes.mid(n * RecordSize, RecordSize));
        const QString fault = rowFault(row);
        if (fault.isEmpty()) {
            loaded.Items.append(row);
        } else if (notes) {
            // Records are numbered from 1 in the notes, and the number counts skipped records too.
            notes->append(QStringLiteral("Record %1 of the groups file %2 skipped: %3.")
                              .arg(n + 1)
                              .arg(shown(source), fault));
        }
    }
    // A file without a single record is no failure: it loads as an empty table.
    if (records > 0 && loaded.Items.isEmpty())
        return fail(QStringLiteral("The file %1 is not a groups file: it holds no valid record.")
                        .arg(shown(source)));

    // Rows were added to Items directly, so Count has to be set by hand before the table is used.
    loaded.Count = int(loaded.Items.size());
    GroupTable = loaded;
    if (keepCopy)
        SavedGroupTable = GroupTable;
    return true;
}

void MGroupTable::BuildDefaultTable()
{
    ItemTable table;
    const GatewayData &gateway = m_data.Gateway;
    for (int board = 1; board <= GatewayData::Boards; ++board) {
        for (int position = 1; position <= GatewayData::Positions; ++position) {
            const QString digits = QString::number(board) + QString::number(position);
            const QString port = QStringLiteral("MOD") + digits;
            const QString type = gateway.module(board, position).ModuleType;
            // Numbers the ports through all boards: with four positions to a board, board 2
            // position 3 is (2 - 1) * 4 + 3 = 7, so "MOD23" is shown as "Port 7".
            const int number = (board - 1) * GatewayData::Positions + position;
            table.Items.append(
                makeRow(type, port, QStringLiteral("Port ") + QString::number(number)));
            if (type != QLatin1String("GSM"))
                continue;
            for (int slot = 1; slot <= GatewayData::Slots; ++slot)
                table.Items.append(makeRow(QStringLiteral("SIM"),
                                           QStringLiteral("SIM") + digits + QString::number(slot),
                                           QStringLiteral("SIM ") + QString::number(slot), port));
        }
    }
    table.Count = int(table.Items.size());
    // Replaces both tables, so groups made earlier are gone from memory until a file is loaded.
    GroupTable = table;
    SavedGroupTable = GroupTable;
}

QList<GroupTreeLayout::Node> MGroupTable::BuildTreeNodes(bool fromTable)
{
    if (!fromTable)
        BuildDefaultTable();
    GroupTreeLayout::Result layout = GroupTreeLayout::FromTable(GroupTable, m_data.Gateway);
    // LeftGroup holds row indexes of the working table. Clearing a Parent moves no row, so the
    // remaining indexes stay right.
    for (int row : layout.LeftGroup)
        GroupTable.Items[row].Parent.clear();
    return layout.Nodes;
}

QString MGroupTable::GetModuleType(const QString &key) const
{
    return GroupTreeLayout::GetModuleType(m_data.Gateway, key);
}

void MGroupTable::MoveNodeToGroup(const QString &key, const QString &parentKey,
                                  const QString &caption)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    // A later load accepts a port only with an empty or "PRT" parent, so a port given another
    // parentKey would be skipped when its file is read back.
    GroupTable.Items[row].Parent = parentKey;
    GroupTable.Items[row].Text = caption;
}

bool MGroupTable::RenameGroup(const QString &key, const QString &text)
{
    if (text.isEmpty())
        return false;
    if (const int row = rowOf(key); row >= 0)
        GroupTable.Items[row].Text = text;
    return true;
}

void MGroupTable::DeleteGroupRecord(const QString &key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    if (key.contains(QLatin1String("MOD"))) {
        GroupTable.Items[row].Parent.clear();
        return;
    }
    // Count must shrink together with Items, and row no longer names the deleted entry after this.
    GroupTable.Items.removeAt(row);
    --GroupTable.Count;
    // For key "GRP07" this gives "PRT07", the parent that its member ports carry.
    const QString members = QStringLiteral("PRT") + key.mid(3, 2);
    for (ItemRec &rec : GroupTable.Items) {
        if (rec.Parent == key || rec.Parent == members)
            rec.Parent.clear();
    }
}

// Searches from the top, so with duplicate keys the earliest row wins. Rows beyond Count are not
// seen.
int MGroupTable::rowOf(const QString &key) const
{
    const int rows = int(qMin(qsizetype(GroupTable.Count), GroupTable.Items.size()));
    for (int row = 0; row < rows; ++row) {
        if (GroupTable.Items[row].Key == key)
            return row;
    }
    return -1;
}
