#pragma once

#include "mainwin/TestCallView.h"
#include "mainwin/pages/PageFrame.h"

#include <QPointer>

class ConnectionController;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TestCallCredentialDialog;

// framMenu(6): the test-call page. The operator logs on with the console's test-call
// credential, which puts the gateway into its test mode, then has it dial a number on a port.
// It is the console's test-call view from its creation on.
class TestCallPage : public PageFrame, public TestCallView
{
    Q_OBJECT

public:
    TestCallPage(Console &console, ConnectionController &controller, QWidget *parent);
    ~TestCallPage() override;

    // Start-up: the log-on frame shown, the wait and test frames hidden.
    void arrangeTestCallFrames();

    void showTestCallFrames(bool accepted) override;
    void enableTestCallStop() override;

private:
    QFrame *newFrame(const QString &name);
    QFrame *buildLogonFrame();
    QFrame *buildWaitFrame();
    QFrame *buildTestFrame();
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption);
    void showFrame(QFrame *frame);

    void cmdHSTLogon_Click();
    void cmdHSTLogout_Click();
    void cmdHSTStart_Click();
    void cmdHSTStop_Click();
    void endDialJob();
    void cmdHSTCredential_Click();
    void credentialEntered();
    bool numberRefused(const QString &number);

    ConnectionController &controller;
    QStackedWidget *frames = nullptr;
    QFrame *framHSTLogon = nullptr;
    QFrame *framHSTWait = nullptr;
    QFrame *framHSTTest = nullptr;
    QLineEdit *txtHSTUsername = nullptr;
    QLineEdit *txtHSTPass = nullptr;
    QPushButton *cmdHSTLogon = nullptr;
    QComboBox *cmbHSTPorts = nullptr;
    QComboBox *cmbHSTPortKey = nullptr;
    QLineEdit *txtHSTNumber = nullptr;
    QPushButton *cmdHSTStart = nullptr;
    QPushButton *cmdHSTStop = nullptr;
    QPointer<TestCallCredentialDialog> credentialDialog;
};
