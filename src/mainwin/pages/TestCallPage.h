#pragma once

#include "mainwin/TestCallView.h"
#include "mainwin/pages/PageFrame.h"

// framMenu(6): the test-call page. It is the console's test-call view from its creation on.
class TestCallPage : public PageFrame, public TestCallView
{
    Q_OBJECT

public:
    TestCallPage(Console &console, QWidget *parent);
    ~TestCallPage() override;

    // Start-up: the log-on, wait and test frames laid over one another.
    void arrangeTestCallFrames();

    void showTestCallFrames(bool accepted) override;
    void enableTestCallStop() override;
};
