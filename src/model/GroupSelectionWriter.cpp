#include "model/GroupSelectionWriter.h"

#include "model/MGroupTable.h"

// Group writes reach no member yet: every group write finds its group empty.
QStringList GroupSelectionWriter::GetGroupMembers(const MGroupTable &, const QString &)
{
    return {};
}

void GroupSelectionWriter::WritePortSelection(QString &, ItemTable &, const MGroupTable &,
                                              const PortCommandBuilder::Inputs &,
                                              const PortPanelValues &, const GatewayData &)
{}

void GroupSelectionWriter::WriteSimSelection(QString &, ItemTable &, const MGroupTable &,
                                             const QString &, const QString &, const QString &,
                                             SimPanelValues &)
{}
