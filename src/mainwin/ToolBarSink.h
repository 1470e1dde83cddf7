#pragma once

#include <QString>

// What the connection logic needs of the main window's toolbar and its page dispatcher.
class ToolBarSink
{
public:
    virtual ~ToolBarSink() = default;

    virtual void setButtonCaption(const QString &sKey, const QString &sCaption) = 0;
    virtual void setButtonEnable(const QString &sKey, bool fEnable) = 0;
    // The key of the page button pressed last; empty until a page button has been pressed.
    virtual QString getKetPressed() const = 0;
    // Runs the toolbar action of key, as a press of its button does (without changing the
    // remembered key).
    virtual void ucToolBar_BtnClick(const QString &key) = 0;
};

// No main window.
class NoToolBarSink final : public ToolBarSink
{
public:
    void setButtonCaption(const QString &, const QString &) override {}
    void setButtonEnable(const QString &, bool) override {}
    QString getKetPressed() const override { return {}; }
    void ucToolBar_BtnClick(const QString &) override {}
};
