#pragma once

#include "link/PageFiller.h"

#include <QStringList>

// The main window's pages as the read pump fills them, logged in order: "ShowData SIM 113",
// "ShowIsdnSettings", "InitTime", "FillTslTab".
class RecordingPage : public PageFiller
{
public:
    void ShowData(const QString &sKey, const QList<int> &andx) override;
    void ShowIsdnSettings() override { calls << QStringLiteral("ShowIsdnSettings"); }
    void InitTime() override { calls << QStringLiteral("InitTime"); }
    void FillTslTab() override { calls << QStringLiteral("FillTslTab"); }

    QStringList calls;
};
