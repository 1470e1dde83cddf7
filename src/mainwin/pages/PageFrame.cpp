/*
 * Gives a main window page its object name, framMenu0 for index 0, and hands its reads to the
 * console's read pump.
 */
#include "mainwin/pages/PageFrame.h"

#include "link/Console.h"

namespace {

constexpr int ReadStep = 500;
constexpr int FirstTries = 2;

} // namespace

PageFrame::PageFrame(Console &console, int index, const QString &title, QWidget *parent)
    : QGroupBox(title, parent), console(console)
{
    setObjectName(QStringLiteral("framMenu%1").arg(index));
}

void PageFrame::startRead(const Reads &reads)
{
    console.readPump.startRead(reads, ReadStep, FirstTries);
}
