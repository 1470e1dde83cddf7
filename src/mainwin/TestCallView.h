#pragma once

// What the test-call log-on and dial need of the test-call page.
class TestCallView
{
public:
    virtual ~TestCallView() = default;

    // The log-on result. accepted: framHSTTest shown, framHSTLogon and framHSTWait hidden;
    // refused: framHSTLogon shown, the other two hidden.
    virtual void showTestCallFrames(bool accepted) = 0;
    // The stop button cmdHSTStop is enabled once a dial has been judged.
    virtual void enableTestCallStop() = 0;
};

// No test-call page.
class NoTestCallView final : public TestCallView
{
public:
    void showTestCallFrames(bool) override {}
    void enableTestCallStop() override {}
};
