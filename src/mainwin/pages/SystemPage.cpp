#include "mainwin/pages/SystemPage.h"

#include "link/Console.h"
#include "model/NumberText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

SystemPage::SystemPage(Console &console, QWidget *parent)
    : PageFrame(console, 2, QStringLiteral("System Setting"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildClock(), 0, Qt::AlignLeft);
    layout->addStretch(1);
    console.systemClock.attach(*this);
}

SystemPage::~SystemPage()
{
    console.systemClock.detach(*this);
}

QWidget *SystemPage::buildClock()
{
    auto *framTIME = new QGroupBox(QStringLiteral("System time"), this);
    framTIME->setObjectName(QStringLiteral("framTIME"));
    auto *clock = new QHBoxLayout;
    lblHoure = plainLabel(QStringLiteral("lblHoure"), framTIME);
    lblMinute = plainLabel(QStringLiteral("lblMinute"), framTIME);
    lblSecond = plainLabel(QStringLiteral("lblSecond"), framTIME);
    lblDate = plainLabel(QStringLiteral("lblDate"), framTIME);
    QFont clockFont = lblHoure->font();
    clockFont.setPointSize(clockFont.pointSize() + 4);
    clockFont.setBold(true);
    for (QLabel *label : {lblHoure, lblMinute, lblSecond, lblDate}) {
        label->setFont(clockFont);
        label->setMinimumWidth(QFontMetrics(clockFont).horizontalAdvance(QStringLiteral("00")));
    }
    clock->addWidget(lblHoure);
    clock->addWidget(new QLabel(QStringLiteral(":"), framTIME));
    clock->addWidget(lblMinute);
    clock->addWidget(new QLabel(QStringLiteral(":"), framTIME));
    clock->addWidget(lblSecond);
    clock->addSpacing(16);
    clock->addWidget(lblDate);
    clock->addStretch();
    auto *timeLayout = new QVBoxLayout(framTIME);
    timeLayout->addLayout(clock);
    timeLayout->addLayout(buildPickers(framTIME));
    return framTIME;
}

QFormLayout *SystemPage::buildPickers(QWidget *framTIME)
{
    dtpDate = new QDateEdit(framTIME);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    dtpDate->setCalendarPopup(true);
    cmbDay = new QComboBox(framTIME);
    cmbDay->setObjectName(QStringLiteral("cmbDay"));
    cmbDay->addItems({QStringLiteral("Sunday "), QStringLiteral("Monday "),
                      QStringLiteral("Tuesday "), QStringLiteral("Wednesday "),
                      QStringLiteral("Thursday "), QStringLiteral("Friday "),
                      QStringLiteral("Saturday ")});
    cmbDateFormat = new QComboBox(framTIME);
    cmbDateFormat->setObjectName(QStringLiteral("cmbDateFormat"));
    cmbDateFormat->addItems({QStringLiteral("yy-mm-dd"), QStringLiteral("dd-mm-yy")});

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Date (dd/mm/yy):"), dtpDate);
    form->addRow(QStringLiteral("Day :"), cmbDay);
    form->addRow(QStringLiteral("Date Format :"), cmbDateFormat);
    return form;
}

void SystemPage::pageShown()
{
    if (!console.link.isConnected())
        return;
    if (!console.data.Gateway.EmailMask.isEmpty())
        InitTime();
    else
        startRead({{QStringLiteral("R_CLK"), QStringLiteral("System time")}});
}

// The clock pickers are not filled from the record yet.
void SystemPage::InitTime() {}

void SystemPage::selectDateFormat(const QString &dateFormat)
{
    const double value = NumberText::value(dateFormat);
    if (value < 0)
        return;
    const long long index = NumberText::roundHalfEven(value);
    if (index < cmbDateFormat->count())
        cmbDateFormat->setCurrentIndex(static_cast<int>(index));
}

ClockCaptions SystemPage::clockCaptions() const
{
    return {lblHoure->text(), lblMinute->text(), lblSecond->text(), lblDate->text()};
}

void SystemPage::setClockCaptions(const ClockCaptions &captions)
{
    lblHoure->setText(captions.hour);
    lblMinute->setText(captions.minute);
    lblSecond->setText(captions.second);
    lblDate->setText(captions.date);
}

void SystemPage::setDtpDate(const QDate &date)
{
    if (date.isValid())
        dtpDate->setDate(date);
}

void SystemPage::setCmbDay(int index)
{
    if (index >= 0 && index < cmbDay->count())
        cmbDay->setCurrentIndex(index);
}
