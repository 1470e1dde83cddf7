#pragma once

#include <QString>

// What the live updates write on the time-slot page: the allocation mode, one port row and one
// B-channel row. The page implements it; without one these updates reach only the monitor.
// Setting a check box or an option from here runs its click rule, as an operator's click does.
class TslLiveSink
{
public:
    virtual ~TslLiveSink() = default;

    // chkTSLByPrefix ticked or not.
    virtual void setTSLByPrefix(bool ticked) = 0;
    // optTSLMode(0) ("Static") available or not.
    virtual void setTSLStaticAvailable(bool available) = 0;
    // optTSLMode(mode) selected, mode 0 "Static", 1 "Cyclic", 2 "Random".
    virtual void selectTSLMode(int mode) = 0;
    // Port row i (0 to 31, port i + 1): chkTSLPort(i), the caption and Tag of lblTSLBch(i) and
    // the text of txtTSLPRF(i).
    virtual void setTSLPort(int i, bool enabled, const QString &bchCaption, const QString &bchTag,
                            const QString &prefixGroup) = 0;
    // B-channel row i (0 to 31, B-channel i + 1): chkTSLChannel(i) and txtTSLNumber(i).
    virtual void setTSLChannel(int i, bool enabled, const QString &number) = 0;
};

// No time-slot page.
class NoTslLiveSink final : public TslLiveSink
{
public:
    void setTSLByPrefix(bool) override {}
    void setTSLStaticAvailable(bool) override {}
    void selectTSLMode(int) override {}
    void setTSLPort(int, bool, const QString &, const QString &, const QString &) override {}
    void setTSLChannel(int, bool, const QString &) override {}
};
