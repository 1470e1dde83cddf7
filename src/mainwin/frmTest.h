#pragma once

#include <QPointer>
#include <QWidget>

// The language test window "Form1", a developer's tool that no other window opens: Command1
// unquotes a two-column CSV file, Command2 translates every label caption of the target window
// from an SQLite file's LANG table.
class frmTest : public QWidget
{
    Q_OBJECT

public:
    frmTest(QWidget *target, QWidget *parent = nullptr);

    // Command2 once the file is chosen.
    void translateLabels(const QString &databasePath);

private:
    void Command1_Click();
    void Command2_Click();

    QPointer<QWidget> target;
};
