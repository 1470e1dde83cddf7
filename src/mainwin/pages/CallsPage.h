#pragma once

#include "mainwin/CallsPageView.h"
#include "mainwin/pages/PageFrame.h"

#include <QStringList>

#include <array>
#include <functional>

class CallsListModel;
class CoolProgressBar;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTreeView;
class oPw_ListView_Xtended_Sort;

// framMenu(3): the calls list of the gateway's call-record database and the call-record
// settings. It is the console's calls page view from its creation on.
class CallsPage : public PageFrame, public CallsPageView
{
    Q_OBJECT

public:
    CallsPage(Console &console, QWidget *parent);
    ~CallsPage() override;

    // Shown with a gateway known: the list is built once per gateway.
    void pageShown() override;
    // Start-up: the call-record settings on the page.
    void showCdrSettings();
    // Start-up: the list sorter attached to the calls list.
    void setUpSorter();

    void rebuildCallsList(const QString &databasePath) override;
    void RestartCDRTimer() override;
    void CDRDownloadDone() override;
    void clearCallsListLoaded() override;
    void callRecordStored(const CdrRec &record, const QString &databasePath) override;
    void callsCleared() override;
    void showExportPath(const QString &path) override;
    void setCdrBarSkin(int skin) override;

    void cmdCallsRefresh_Click();
    void cmdCallsClear_Click();
    void cmdCDRExport_Click(int index);
    void cmdCDRSaveSetting_Click();
    void cmdCDRSelectPath_Click();
    void cmdPrint_Click();

    // The rows as the list shows them.
    QList<QStringList> listedRows() const;

    // The platform dialogs, which tests replace: a save name for a filter (empty: cancelled), a
    // folder (empty: cancelled), and the printer dialog (false: cancelled).
    std::function<QString(const QString &filter)> chooseSaveFile;
    std::function<QString()> chooseFolder;
    std::function<bool(QPrinter &)> choosePrinter;

private:
    QTreeView *buildList();
    QWidget *buildListRow();
    QWidget *buildButtons();
    QWidget *buildSettings();
    QPushButton *addButton(const QString &name, const QString &caption);
    void optCDRFormat_Click(int index);
    QString checkedPath();
    bool exportTo(int index, const QString &name);
    void setTotal(const QString &total);

    CallsListModel *calls = nullptr;
    QTreeView *lsvCallReport = nullptr;
    QLabel *lblCDRTotal = nullptr;
    CoolProgressBar *ucCDRProg = nullptr;
    QLineEdit *txtCDRDownLimit = nullptr;
    QLineEdit *txtCDRRecordLimit = nullptr;
    QLineEdit *txtCDRPath = nullptr;
    QCheckBox *chkCDRIncludeHeader = nullptr;
    std::array<QRadioButton *, 3> optCDRFormat{};
    QButtonGroup *formatGroup = nullptr;
    oPw_ListView_Xtended_Sort *sorter = nullptr;
    bool CallsListLoaded = false;
    QString listPath; // the database the list was read from
};
