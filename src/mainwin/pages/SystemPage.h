#pragma once

#include "mainwin/SystemClockView.h"
#include "mainwin/pages/PageFrame.h"

#include <QList>

class ConnectionController;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QPushButton;
class QTimeEdit;

// framMenu(2): the gateway clock (labels, date picker, weekday) and the date format of the call
// records. It is the console's system clock view from its creation on.
class SystemPage : public PageFrame, public SystemClockView
{
    Q_OBJECT

public:
    // controller: the main window's link state, whose connected mark the link-mode switches
    // test besides the link.
    SystemPage(Console &console, const ConnectionController &controller, QWidget *parent);
    ~SystemPage() override;

    // Shown while the link is up: from the clock record once it has been read, else read first.
    void pageShown() override;
    // The clock and system page from the clock record.
    void InitTime();
    // cmbDateFormat at the stored format; a format beyond the list leaves the list as it is.
    void selectDateFormat(const QString &dateFormat);

    void cmdSetTime_Click();
    void cmdSwitchCOM_Click();
    void cmdSwitchNET_Click();
    // The weekday list follows the date chosen.
    void dtpDate_Change();

    ClockCaptions clockCaptions() const override;
    void setClockCaptions(const ClockCaptions &captions) override;
    void setDtpDate(const QDate &date) override;
    void setCmbDay(int index) override;

signals:
    // The link "open Back \ Restore Wizard" was clicked; the main window opens the wizard.
    void openBackupWizard();
    // "Write From file" was clicked; the main window opens the command-file window.
    void writeFromFile();

private:
    QWidget *buildClock();
    QFormLayout *buildPickers(QWidget *framTIME);
    QWidget *buildEmail();
    QLayout *buildButtons();
    QWidget *buildBackupLink();
    void switchMode(const QString &mode, const QString &command);
    void saveDateFormat();

    QLabel *lblHoure = nullptr;
    QLabel *lblMinute = nullptr;
    QLabel *lblSecond = nullptr;
    QLabel *lblDate = nullptr;
    QDateEdit *dtpDate = nullptr;
    QComboBox *cmbDay = nullptr;
    QComboBox *cmbDateFormat = nullptr;
    QTimeEdit *dtpClock = nullptr;
    QList<QCheckBox *> chkEML;
    QPushButton *cmdSetTime = nullptr;
    QPushButton *cmdSwitchCOM = nullptr;
    QPushButton *cmdSwitchNET = nullptr;
    const ConnectionController &controller;
};
