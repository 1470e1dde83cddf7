#pragma once

#include "model/BuildOutcome.h"
#include "model/IsdnPageValues.h"
#include "model/IsdnRec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The ISDN record and the ISDN page: the lists the page offers, the gateway codes behind their
// entries, the fill of the page from the record and the "C_ISD" line built from the page.
class IsdnSettings
{
public:
    // The coded lists of the page, in the order of `IsdnPageValues::Field`.
    enum CodedList
    {
        NetworkAccessList,
        SynchronizationList,
        IncomingCallsList,
        CountryList,
        VersionList
    };
    using Entry = std::pair<QString, QString>; // the gateway's code, the list's text

    static const QList<Entry> &entries(CodedList list);
    static QStringList texts(CodedList list);
    static const QStringList &typeOfNumberTexts();
    static const QStringList &numIdentifTexts();

    // Shows the record on the page. A code that no entry carries, a type of number beyond the
    // list, or a local number or sub-address too long for its box leaves that control as it was.
    static void ShowIsdnSettings(const IsdnRec &rec, IsdnPageValues &page);

    // The write command of the page; the record is left to the gateway's echo.
    static BuildOutcome WriteIsdnSettings(const IsdnPageValues &page);

private:
    static BuildOutcome unsafeField(const IsdnPageValues &page);
    static BuildOutcome checkLists(const IsdnPageValues &page, QStringList &codes);
    static BuildOutcome checkBoxes(const IsdnPageValues &page);
    static QString numIdentifCode(int position);
};
