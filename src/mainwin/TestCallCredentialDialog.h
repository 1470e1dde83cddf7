#pragma once

#include <QDialog>

class QLineEdit;

// Sets or changes the test-call credential: "Current :" (shown only when one is set), "New :"
// and "Repeat :", each a password box of at most 15 characters. The boxes are emptied when the
// dialog closes, so no typed text outlives it.
class TestCallCredentialDialog : public QDialog
{
    Q_OBJECT

public:
    TestCallCredentialDialog(bool askCurrent, QWidget *parent);

    QString current() const;
    QString newText() const;
    QString repeat() const;
    void clearTexts();

private:
    QLineEdit *addBox(const QString &name);

    QLineEdit *txtCurrent = nullptr;
    QLineEdit *txtNew = nullptr;
    QLineEdit *txtRepeat = nullptr;
};
