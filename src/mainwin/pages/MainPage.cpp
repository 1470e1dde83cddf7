#include "mainwin/pages/MainPage.h"

#include <QHBoxLayout>
#include <QTreeWidget>

MainPage::MainPage(Console &console, QTreeWidget *tree, QWidget *parent)
    : PageFrame(console, 0, QStringLiteral("Main PRI setting"), parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tree);
    layout->addStretch(1);
}

// The settings panel has no controls yet.
void MainPage::ShowData(const QString &, const QList<int> &) {}
void MainPage::prepareSimPanel() {}
