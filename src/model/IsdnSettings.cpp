/*
 * Translates between the gateway's ISDN codes and the positions chosen in the page's lists, in
 * both directions. ShowIsdnSettings looks the record's list codes up in entries() and stores their
 * positions, and WriteIsdnSettings turns positions back into codes and joins them with the box
 * texts into one comma-separated command. The write checks unsafe text first, then the lists, then
 * the boxes, and the first failure is returned with its field. The entry tables, CodedLists, the
 * record codes and the refusal messages are separate arrays read with the same list index, so
 * reordering one means reordering the others.
 */
#include "model/IsdnSettings.h"

#include "model/CommandText.h"
#include "model/NumberText.h"

#include <array>

namespace {

// Both the show and the write use this limit, so a local number that the page accepts can also be
// shown again.
constexpr int MaxLocalNumber = 9;
// Indexed by the position in numIdentifTexts(), so the two must keep the same length and order.
// The codes have gaps: position 5 stands for code 6 and position 6 for code 9.
constexpr std::array<int, 10> NumIdentifCodes{0, 1, 2, 3, 4, 6, 9, 12, 14, 15};
// The page's coded lists, in the order of `IsdnSettings::CodedList`.
constexpr std::array<int IsdnPageValues::*, 5> CodedLists{
    &IsdnPageValues::networkAccess, &IsdnPageValues::synchronization,
    &IsdnPageValues::incomingCalls, &IsdnPageValues::countryCode, &IsdnPageValues::isdnVersion};

// Reads the items two at a time, code then text, so their number must be even; an odd one would
// step past the end.
QList<IsdnSettings::Entry> pairs(std::initializer_list<const char *> items)
{
    QList<IsdnSettings::Entry> list;
    for (auto it = items.begin(); it != items.end(); it += 2)
        list.append({QString::fromLatin1(*it), QString::fromLatin1(*(it + 1))});
    return list;
}

// Compares codes as exact text, so "08" does not find "8". The result is an index into the list,
// or -1 when no entry has the code.
int positionOf(const QList<IsdnSettings::Entry> &list, const QString &code)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].first == code)
            return i;
    }
    return -1;
}

} // namespace

// The tables are built at the first call and kept, so the returned reference stays valid. The
// index is used unchecked and must be one of the CodedList values.
const QList<IsdnSettings::Entry> &IsdnSettings::entries(CodedList list)
{
    static const std::array<QList<Entry>, 5> all{
        pairs({"8", "NT", "4", "TE"}),
        pairs({"4", "MASTER", "1", "SLAVE"}),
        pairs({"26", "In block", "130", "Overlap"}),
        pairs({"1", "USA and Canada", "49", "Germany", "1000", "Euro-ISND", "33", "France", "61",
               "Australia", "81", "Japan", "82", "Korea", "852", "Hong Kong"}),
        pairs({"11", "EuroISDN",     "3",  "VN6",           "4",  "1TR6",      "16", "QSIG",
               "8",  "NorTelDMS100", "20", "National ISDN", "23", "AT&T 5ESS", "24", "AT&T 4ESS",
               "9",  "NTT",          "10", "KDD",           "17", "Hong Kong", "25", "Korea"}),
    };
    return all[list];
}

// Keeps the order of entries(), so the position of a text is also the position of its code.
QStringList IsdnSettings::texts(CodedList list)
{
    QStringList result;
    for (const Entry &entry : entries(list))
        result.append(entry.second);
    return result;
}

// The position in this list is itself the code: the write sends it as a plain number and the show
// reads it back as one.
const QStringList &IsdnSettings::typeOfNumberTexts()
{
    static const QStringList list{QStringLiteral("Unknown"),
                                  QStringLiteral("International Number"),
                                  QStringLiteral("National Number"),
                                  QStringLiteral("Network Specific Number"),
                                  QStringLiteral("Subscriber Number"),
                                  QStringLiteral("Reseved"),
                                  QStringLiteral("Abbreviated Number"),
                                  QStringLiteral("Reserved for Extension")};
    return list;
}

const QStringList &IsdnSettings::numIdentifTexts()
{
    static const QStringList list{QStringLiteral("Unkown"),
                                  QStringLiteral("ISDN/telephony numbering plan"),
                                  QStringLiteral("Reserved "),
                                  QStringLiteral("Data numbering plan"),
                                  QStringLiteral("Telex numbering plan"),
                                  QStringLiteral("Land mobile numbering plan"),
                                  QStringLiteral("Private numbering plan"),
                                  QStringLiteral("Permanently Reserved"),
                                  QStringLiteral("Alphanumric Internet Address"),
                                  QStringLiteral("Reserved for extension")};
    return list;
}

void IsdnSettings::ShowIsdnSettings(const IsdnRec &rec, IsdnPageValues &page)
{
    page.systemVersion = rec.SystemVersion;
    page.ismVersion = rec.IsmVersion;
    const std::array<const QString *, 5> codes{&rec.NetworkAccess, &rec.Synchronization,
                                               &rec.IncomingCalls, &rec.CountryCode,
                                               &rec.IsdnVersion};
    // For example, CountryCode "49" is found at position 1 of the country list, so
    // page.countryCode becomes 1.
    for (int list = NetworkAccessList; list <= VersionList; ++list) {
        const int position = positionOf(entries(CodedList(list)), *codes[list]);
        if (position >= 0)
            page.*CodedLists[list] = position;
    }
    page.minCalls = rec.MinCalls;
    page.maxCalls = rec.MaxCalls;
    if (rec.LocalNumber.size() <= MaxLocalNumber)
        page.localNumber = rec.LocalNumber;
    if (rec.LocalSubAddress.size() <= 1)
        page.localSubAddress = rec.LocalSubAddress;
    // A text that is no number reads as 0 and so picks the first type. Halves round to even: "2.5"
    // gives 2 and "3.5" gives 4.
    const long long type = NumberText::roundHalfEven(NumberText::value(rec.TypeOfNumber));
    if (type >= 0 && type < typeOfNumberTexts().size())
        page.typeOfNumber = int(type);
    // The plan is not rounded and must equal a code exactly: "9" selects position 6, while "5"
    // matches nothing and leaves the control alone.
    const double plan = NumberText::value(rec.NumIdentif);
    for (int p = 0; p < int(NumIdentifCodes.size()); ++p) {
        if (plan == NumIdentifCodes[p])
            page.numIdentif = p;
    }
}

BuildOutcome IsdnSettings::WriteIsdnSettings(const IsdnPageValues &page)
{
    // A check that finds nothing returns an outcome with an empty message, so the message decides
    // whether the write stops.
    if (BuildOutcome unsafe = unsafeField(page); !unsafe.message.isEmpty())
        return unsafe;
    QStringList fields;
    // Besides checking, this call fills fields with the five list codes, which must stand before
    // the values appended below.
    if (BuildOutcome bad = checkLists(page, fields); !bad.message.isEmpty())
        return bad;
    if (BuildOutcome bad = checkBoxes(page); !bad.message.isEmpty())
        return bad;
    // With list positions 0, 0, 0, 1, 0, boxes 6, 16, 123 and 4, type 2 and plan position 6, the
    // line is C_ISD8,4,26,49,11,6,16,123,4,2,9.
    fields << page.minCalls << page.maxCalls << page.localNumber << page.localSubAddress
           << QString::number(page.typeOfNumber) << numIdentifCode(page.numIdentif);
    return BuildOutcome::made(QStringLiteral("C_ISD") + fields.join(u','));
}

BuildOutcome IsdnSettings::unsafeField(const IsdnPageValues &page)
{
    const std::pair<const QString *, int> texts[] = {
        {&page.minCalls, IsdnPageValues::MinCalls},
        {&page.maxCalls, IsdnPageValues::MaxCalls},
        {&page.localNumber, IsdnPageValues::LocalNumber},
        {&page.localSubAddress, IsdnPageValues::LocalSubAddress},
    };
    for (const auto &[text, field] : texts) {
        if (CommandText::unsafe(*text))
            return BuildOutcome::refused(CommandText::UnsafeMessage, field);
    }
    return {};
}

// Appends one code for each list that passes. After a refusal codes may be partly filled, so the
// caller must not use it.
BuildOutcome IsdnSettings::checkLists(const IsdnPageValues &page, QStringList &codes)
{
    // The flag picks the title of the refusal: true gives "Error", false the common message title.
    static const std::array<std::pair<const char *, bool>, 5> messages{{
        {"Error: Network Access", true},
        {"Error: Synchronization", false},
        {"Error: Type of incoming calls.", false},
        {"There is not such country, Please pick up from list", false},
        {"Please pick up ISDN version from list", false},
    }};
    for (int list = NetworkAccessList; list <= VersionList; ++list) {
        const QList<Entry> &all = entries(CodedList(list));
        const int position = page.*CodedLists[list];
        if (position < 0 || position >= all.size()) {
            // The list index doubles as the field number of the refusal, which relies on CodedList
            // and IsdnPageValues::Field having the same order.
            const auto &[text, errorTitle] = messages[list];
            return BuildOutcome::refused(
                QString::fromLatin1(text),
                errorTitle ? QStringLiteral("Error") : CommandText::MessageTitle, list);
        }
        codes.append(all[position].first);
    }
    return {};
}

BuildOutcome IsdnSettings::checkBoxes(const IsdnPageValues &page)
{
    const double min = NumberText::value(page.minCalls);
    // 6 and 16 themselves pass. A text that is no number reads as 0 and fails the lower limit.
    if (page.minCalls.isEmpty() || min < 6 || min > 16) {
        return BuildOutcome::refused(QStringLiteral("The 'Incomming min. digits number for "
                                                    "Overlap Mode' have to be number between 6 "
                                                    "to 16 "),
                                     IsdnPageValues::MinCalls);
    }
    const double max = NumberText::value(page.maxCalls);
    // Here 0 is a valid value and an empty text also reads as 0, so only the isEmpty test refuses
    // an empty box.
    if (page.maxCalls.isEmpty() || max < 0 || max > 16) {
        return BuildOutcome::refused(
            QStringLiteral("The max number have to be number between 0 to 16 "),
            IsdnPageValues::MaxCalls);
    }
    // Only the length is tested, so an empty number passes.
    if (page.localNumber.size() > MaxLocalNumber) {
        return BuildOutcome::refused(
            QStringLiteral("The local number have to be between 0 to 9 digits"),
            IsdnPageValues::LocalNumber);
    }
    if (page.localSubAddress.size() > 1) {
        return BuildOutcome::refused(QStringLiteral("The local sub adderss have to be 1 digits"),
                                     IsdnPageValues::LocalSubAddress);
    }
    return {};
}

QString IsdnSettings::numIdentifCode(int position)
{
    // A position outside the list does not refuse the write; it is sent as -1.
    if (position < 0 || position >= int(NumIdentifCodes.size()))
        return QStringLiteral("-1");
    return QString::number(NumIdentifCodes[position]);
}
