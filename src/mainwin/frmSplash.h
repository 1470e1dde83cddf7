#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

// The first window of the process: the product's name and version while the main window loads,
// centred on the primary screen when it first shows.
// Its timer's first tick, 10 ms after the splash came up, raises loadMainWindow; the main window's
// start-up takes the splash down again. The captions are painted on the artwork, so the splash
// comes up before any text has been laid out.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SplashDelay = 10;

    explicit frmSplash(QWidget *parent = nullptr);

    QString productText() const { return lblPrgVer; }
    QString versionText() const { return lblVersion; }
    QString loadingText() const { return lblLoading; }

    // Takes the splash down; its timer ends with it.
    void unload();

signals:
    void loadMainWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void tmrSplash_Timer();

    QString lblPrgVer = QStringLiteral("Velmor software");
    QString lblVersion;
    QString lblLoading = QStringLiteral("Loading...");
    QTimer tmrSplash;
    bool shownOnce = false;
};
