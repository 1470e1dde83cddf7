#include "link/Console.h"

#include "link/AnswerParser.h"

Console::Console(QObject *parent) : QObject(parent), m_parser(std::make_unique<AnswerParser>(*this))
{
    link.setLineConsumer(m_parser.get());
    connect(&link, &CSpooling::WriteResult, this, &Console::onWriteResult);
    strip.run().setPausedBars(&cdrBar.run(), &monitorBar.run());
    strip.run().setLinkUp([this] { return link.isConnected(); });
    strip.run().setLinkFlags(&data.Flags);
}

Console::~Console()
{
    link.setLineConsumer(nullptr);
}

bool Console::linkUpOrTell()
{
    if (link.isConnected())
        return true;
    prompter->tell(QStringLiteral("the gateway not connected, you must to connect first."),
                   QStringLiteral("info"));
    return false;
}

void Console::onWriteResult(bool isOK)
{
    data.Flags.writeOK = isOK;
    data.Flags.writeFailed = !isOK;
    // While a question holds the job the line can only answer the command asked about; the
    // command the operator's choice sends next gets its full step.
    if (!strip.run().jobHeld())
        strip.run().hurryJob(1);
}
