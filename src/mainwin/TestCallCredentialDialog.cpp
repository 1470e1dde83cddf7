/*
 * Collects the current, new and repeated texts in masked boxes and hands them out as typed; it
 * compares and stores nothing itself. OK and Cancel only close the dialog, and the texts stay
 * readable until clearTexts() runs.
 */
#include "mainwin/TestCallCredentialDialog.h"

#include "mainwin/TestCallCredential.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

TestCallCredentialDialog::TestCallCredentialDialog(bool askCurrent, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHSTCredential"));
    setWindowTitle(QStringLiteral("Test-call credential"));
    auto *form = new QFormLayout(this);
    // The three boxes are created even without askCurrent, so current() and clearTexts() need no
    // null test.
    txtCurrent = addBox(QStringLiteral("txtHSTCurrent"));
    txtNew = addBox(QStringLiteral("txtHSTNew"));
    txtRepeat = addBox(QStringLiteral("txtHSTRepeat"));
    if (askCurrent) {
        form->addRow(QStringLiteral("Current :"), txtCurrent);
    } else {
        // The box is a child of the dialog but in no layout; left visible it would lie over the
        // form's corner. current() then returns an empty text.
        txtCurrent->hide();
    }
    form->addRow(QStringLiteral("New :"), txtNew);
    form->addRow(QStringLiteral("Repeat :"), txtRepeat);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QLineEdit *TestCallCredentialDialog::addBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // The same limit that change() checks, so a longer paste is cut here.
    box->setMaxLength(TestCallCredential::MaxLength);
    return box;
}

QString TestCallCredentialDialog::current() const
{
    return txtCurrent->text();
}

QString TestCallCredentialDialog::newText() const
{
    return txtNew->text();
}

QString TestCallCredentialDialog::repeat() const
{
    return txtRepeat->text();
}

void TestCallCredentialDialog::clearTexts()
{
    txtCurrent->clear();
    txtNew->clear();
    txtRepeat->clear();
}
