/*
 * Shows whatever text setAboutText() was last given and closes on its one button.
 */
#include "mainwin/frmAbout.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);

    txtAbout = new QPlainTextEdit(this);
    txtAbout->setObjectName(QStringLiteral("txtAbout"));
    // Read-only still lets the user select and copy the text.
    txtAbout->setReadOnly(true);
    txtAbout->setMinimumSize(320, 110);

    auto *cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // As the default button it is pressed when the dialog receives Enter.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtAbout);
    layout->addLayout(buttons);
}

void frmAbout::setAboutText(const QString &text)
{
    txtAbout->setPlainText(text);
}

QString frmAbout::aboutText() const
{
    return txtAbout->toPlainText();
}

void frmAbout::cmdClose_Click()
{
    // accept() hides the window. This class does not ask for deletion on close, so the text stays
    // until it is set again.
    accept();
}
