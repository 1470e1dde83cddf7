#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>

class Console;

// One page frame framMenu(index) of the main window. A page owns its controls and their
// handlers; the window only switches between pages.
class PageFrame : public QGroupBox
{
    Q_OBJECT

public:
    PageFrame(Console &console, int index, const QString &title, QWidget *parent);

    // What the page does each time the toolbar shows it (read from the gateway, or fill itself
    // from the data record). Most pages only appear.
    virtual void pageShown() {}

protected:
    using Reads = QList<QPair<QString, QString>>;

    // A read of (command, description) entries at the pace of the page reads.
    void startRead(const Reads &reads);

    Console &console;
};
