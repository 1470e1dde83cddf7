#pragma once

#include "link/DebugSink.h"
#include "link/DebugView.h"
#include "mainwin/pages/PageFrame.h"

#include <QColor>
#include <QTimer>

class AutoCombo;
class DebugMonitorText;
class NetForwardServer;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// framMenu(5): the monitor of the raw traffic. The link echoes what it sends and the
// parser what it receives into the page's text, governed by the page's switches; the
// operator sends typed lines or raw bytes, filters, searches, clears and saves the
// text, and hands the link to one network-forward client.
class DebugPage : public PageFrame, public DebugView, public DebugSink
{
    Q_OBJECT

public:
    DebugPage(Console &console, QWidget *parent);
    ~DebugPage() override;

    // "Set Filter": the filter box's text becomes the filter in force and joins its history.
    void applyDebugFilter();
    // "Save To File" once a name is chosen: ".rtf" as rich text, ".txt" as text.
    void saveToFile(const QString &name);

    bool enableDebug() const override;
    bool enableFilter() const override;
    bool enableAnalyze() const override;
    bool addLineTime() const override;
    FilterMode filterMode() const override;
    QString maxLinesText() const override;
    int lineCount() const override;
    void clear() override;
    void showLineCount(int count) override;
    void append(const QString &text, quint32 colour) override;
    void refresh() override {}

    bool echoSentCommands() const override;
    void note(const QString &text) override;

signals:
    // "Write From file" was clicked; the main window opens the command-file window.
    void writeFromFile();

private:
    QWidget *buildSwitches();
    QWidget *buildCommandRow();
    QWidget *buildForwardFrame();
    QCheckBox *addCheck(const QString &name, const QString &caption, bool ticked);
    QPushButton *addButton(const QString &name, const QString &caption);

    void cmdSEND_Click();
    void cmdDBGAnalyze_Click();
    void cmdDBGBinary_Click();
    void cmdClearBuffer_Click();
    void cmdDBGSearch_Click();
    void cmdDBGSaveFile_Click();
    void cmdDBGListenStart_Click();
    void startListening();
    void showStopped();
    void forwardClientChanged(bool connected);
    void blinkLed();

    DebugMonitorText *txtBuf = nullptr;
    QLabel *lblDBGLineCount = nullptr;
    QLineEdit *txtDBGMaxLines = nullptr;
    QCheckBox *chkDBGEnableDbg = nullptr;
    QCheckBox *chkDBGAnalyze = nullptr;
    QCheckBox *chkDBGShowSend = nullptr;
    QCheckBox *chkDBGAddTime = nullptr;
    QCheckBox *chkDBGEnableFilter = nullptr;
    QRadioButton *optDBGFilterNormal = nullptr;
    QRadioButton *optDBGFilterInvert = nullptr;
    AutoCombo *txtDBGFilter = nullptr;
    QLineEdit *txtDBGSend = nullptr;
    QPushButton *cmdSEND = nullptr;
    QLineEdit *txtDBGPort = nullptr;
    QPushButton *cmdDBGListenStart = nullptr;
    QFrame *shpDBG_LED = nullptr;
    QTimer tmrDBGLED;
    NetForwardServer *sckNetForward = nullptr;

    // "stop" while the server listens or serves a client.
    bool m_serving = false;
    bool m_ledLit = true;
    int m_searchPosition = 0;
    QString m_lastSearch;
};
