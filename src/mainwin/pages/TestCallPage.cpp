#include "mainwin/pages/TestCallPage.h"

#include "link/Console.h"

TestCallPage::TestCallPage(Console &console, QWidget *parent)
    : PageFrame(console, 6, QStringLiteral("Handset"), parent)
{
    console.testCall.attach(*this);
}

TestCallPage::~TestCallPage()
{
    console.testCall.detach(*this);
}

// The frames are not there yet.
void TestCallPage::arrangeTestCallFrames() {}
void TestCallPage::showTestCallFrames(bool) {}
void TestCallPage::enableTestCallStop() {}
