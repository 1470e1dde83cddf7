#pragma once

#include "mainwin/BackupProgressView.h"

#include <QDialog>
#include <QList>

#include <functional>

class Console;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The "Backup or Restore Wizard": a welcome page, the backup page (what to back up and the
// file), the restore page (the file) and the progress page. It starts the console's backup job
// and shows that job's steps while it exists; closing it leaves the job running.
class frmBackup : public QDialog, public BackupProgressView
{
    Q_OBJECT

public:
    enum Page
    {
        Welcome,
        BackupPage,
        RestorePage,
        Progress,
        NoPage
    };
    // The filters of the two Browse dialogs.
    inline static const QString BackupFilter = QStringLiteral("PRI Backup file (*.bak *.txt)");
    inline static const QString RestoreFilter = QStringLiteral("PRI backup file (*.bak *.txt)");

    explicit frmBackup(Console &console, QWidget *parent = nullptr);
    ~frmBackup() override;

    void ShowPage(int n);
    int GetPage() const;

    void optData_Click(int index);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdBrowse_Click();
    void txtBrowseRES_Click();
    void cmdClose_Click();

    int backupBarMaximum() const override;
    void setBackupProgress(int value, const QString &countText) override;

    // The file dialogs: a save dialog (save true) or an open dialog with the filter; an empty
    // name when cancelled. Tests put their own chooser here.
    std::function<QString(bool save, const QString &filter)> chooseFile;

private:
    QWidget *buildWelcome();
    QWidget *buildBackup();
    QWidget *buildRestore();
    QWidget *buildProgress();
    QWidget *buildButtons();
    QWidget *pathRow(QWidget *page, QLineEdit *&path, QPushButton *&browse, const char *browseName);
    bool pathsAccepted(int page);
    bool backupPathAccepted();
    bool replaceAccepted(const QString &path);
    void doBackup();
    void doRestore();
    void followJob(int count);

    Console &console;
    QStackedWidget *frmMNU = nullptr;
    QRadioButton *optBackup = nullptr;
    QRadioButton *optRestore = nullptr;
    QList<QRadioButton *> optData;
    QList<QCheckBox *> chkBackup;
    QLineEdit *txtBackupPath = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QLineEdit *txtPathRestore = nullptr;
    QPushButton *txtBrowseRES = nullptr;
    QProgressBar *prgStatus = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdClose = nullptr;
    // The steps of the job this wizard started; 0 until it started one, so the steps of a job
    // started by an earlier wizard show nowhere.
    int jobCount = 0;
};
