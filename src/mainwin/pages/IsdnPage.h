#pragma once

#include "mainwin/pages/PageFrame.h"

// framMenu(1): the ISDN line settings.
class IsdnPage : public PageFrame
{
    Q_OBJECT

public:
    IsdnPage(Console &console, QWidget *parent);

    // Shown while the link is up: from the ISDN record once it has been read, else read first.
    void pageShown() override;
    // The page from the ISDN record.
    void ShowIsdnSettings();
};
