#pragma once

#include <QString>
#include <QToolBar>

#include <array>

class QAction;

// The main window's page toolbar: one button per page and for connecting, the monitor and exit.
// Every press is relayed as BtnClick(key), after the bar has remembered the key of the last page
// button pressed; the host changes a button's caption and enabled state by its key.
class ucToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit ucToolBar(QWidget *parent = nullptr);

    void setButtonCaption(const QString &sKey, const QString &sCaption);
    void setButtonEnable(const QString &sKey, bool fEnable);
    // The key of the last page button pressed; "main" once any other button has been pressed
    // first; empty before any press.
    QString getKetPressed() const { return keyPressed; }

    // The button of key, or null.
    QAction *button(const QString &key) const;

signals:
    void BtnClick(const QString &key);

private:
    static constexpr int KeySlots = 16;
    static constexpr int FirstPageSlot = 3;
    static constexpr int LastPageSlot = 9;

    void addButton(const QString &caption, const QString &key, const QString &toolTip);
    void tlbMenu_ButtonClick(QAction *pressed);

    std::array<QString, KeySlots> pageKeys;
    QString keyPressed;
};
