#pragma once

#include "mainwin/SystemClockView.h"
#include "mainwin/pages/PageFrame.h"

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;

// framMenu(2): the gateway clock (labels, date picker, weekday) and the date format of the call
// records. It is the console's system clock view from its creation on.
class SystemPage : public PageFrame, public SystemClockView
{
    Q_OBJECT

public:
    SystemPage(Console &console, QWidget *parent);
    ~SystemPage() override;

    // Shown while the link is up: from the clock record once it has been read, else read first.
    void pageShown() override;
    // The clock and system page from the clock record.
    void InitTime();
    // cmbDateFormat at the stored format; a format beyond the list leaves the list as it is.
    void selectDateFormat(const QString &dateFormat);

    ClockCaptions clockCaptions() const override;
    void setClockCaptions(const ClockCaptions &captions) override;
    void setDtpDate(const QDate &date) override;
    void setCmbDay(int index) override;

private:
    QWidget *buildClock();
    QFormLayout *buildPickers(QWidget *framTIME);

    QLabel *lblHoure = nullptr;
    QLabel *lblMinute = nullptr;
    QLabel *lblSecond = nullptr;
    QLabel *lblDate = nullptr;
    QDateEdit *dtpDate = nullptr;
    QComboBox *cmbDay = nullptr;
    QComboBox *cmbDateFormat = nullptr;
};
