#pragma once

#include <QDialog>

class QPlainTextEdit;

// The About window: a read-only text that the main window composes each time it shows it, and
// a Close button.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    void setAboutText(const QString &text);
    QString aboutText() const;

private:
    void cmdClose_Click();

    QPlainTextEdit *txtAbout = nullptr;
};
