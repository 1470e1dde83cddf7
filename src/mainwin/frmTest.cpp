/*
 * Gives a developer one button that unquotes a chosen CSV file and another that translates the
 * target window's labels from a chosen database. A cancelled file dialog yields an empty name and
 * nothing happens.
 */
#include "mainwin/frmTest.h"

#include "mainwin/CaptionTranslation.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTest::frmTest(QWidget *target, QWidget *parent) : QWidget(parent), target(target)
{
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Form1"));
    auto *layout = new QVBoxLayout(this);
    auto *command1 = new QPushButton(QStringLiteral("Command1"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    auto *command2 = new QPushButton(QStringLiteral("Command2"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(command1);
    layout->addWidget(command2);
    connect(command1, &QPushButton::clicked, this, &frmTest::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &frmTest::Command2_Click);
}

void frmTest::Command1_Click()
{
    const QString input = QFileDialog::getOpenFileName(this);
    if (!input.isEmpty()) {
        CaptionTranslation::unquoteCsv(input);
    }
}

void frmTest::Command2_Click()
{
    const QString database = QFileDialog::getOpenFileName(this);
    if (!database.isEmpty()) {
        translateLabels(database);
    }
}

void frmTest::translateLabels(const QString &databasePath)
{
    // The QPointer turns null once the target window is destroyed, so this tool may outlive it.
    if (!target) {
        return;
    }
    // The search reaches labels at every nesting depth. The text on show is the lookup key, so a
    // second run looks up the captions the first one left.
    for (QLabel *label : target->findChildren<QLabel *>()) {
        label->setText(CaptionTranslation::TranslateCaption(label->text(), databasePath));
    }
}
