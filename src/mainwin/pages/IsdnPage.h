#pragma once

#include "mainwin/pages/PageFrame.h"
#include "model/IsdnPageValues.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// framMenu(1): the ISDN line settings, their "Refresh" and their write.
class IsdnPage : public PageFrame
{
    Q_OBJECT

public:
    IsdnPage(Console &console, QWidget *parent);

    // Shown while the link is up: from the ISDN record once it has been read, else read first.
    void pageShown() override;
    // The page from the ISDN record.
    void ShowIsdnSettings();

    // The page as the ISDN command builder reads it, and back.
    IsdnPageValues values() const;
    void setValues(const IsdnPageValues &page);

    void cmdIsdnRefresh_Click();
    void CmdWriteISDN_Click();
    // "NT" goes with "MASTER", anything else with "SLAVE".
    void CmbNetworkAccess_Click();

private:
    QFormLayout *buildLists();
    QFormLayout *buildBoxes();
    QComboBox *list(const char *name, const QStringList &entries);
    QLineEdit *box(const char *name, int maxLength);
    QWidget *fieldWidget(int field) const;

    QLineEdit *TxtISM_VER = nullptr;
    QLineEdit *TxtSystemVer = nullptr;
    QComboBox *CmbNetworkAccess = nullptr;
    QComboBox *CmbSynchronization = nullptr;
    QComboBox *CmbIncomingCalls = nullptr;
    QComboBox *CmbCountryCode = nullptr;
    QComboBox *CmbISDNVersion = nullptr;
    QLineEdit *TxtMinCalls = nullptr;
    QLineEdit *TxtMaxCalls = nullptr;
    QLineEdit *TxtLocalNumber = nullptr;
    QLineEdit *TxtLocalSubAddress = nullptr;
    QComboBox *cmbTypeOfNumber = nullptr;
    QComboBox *cmbNumIdentif = nullptr;
    QPushButton *cmdIsdnRefresh = nullptr;
    QPushButton *CmdWriteISDN = nullptr;
};
