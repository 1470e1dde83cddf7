#include "RecordingDebugSink.h"
#include "ScriptedPrompter.h"
#include "link/Console.h"

#include <QtTest>

// What a console offers before and after windows attach to it: every interface answers, a
// question without a window takes its default button and is kept in the debug sink, and a window
// going away leaves a newer one in place.
class TstConsole : public QObject
{
    Q_OBJECT

private slots:
    void unattendedQuestionTakesItsDefaultAndIsNoted_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::newRow("Retry") << int(Prompter::Retry);
        QTest::newRow("No") << int(Prompter::No);
        QTest::newRow("Ok") << int(Prompter::Ok);
    }
    void unattendedQuestionTakesItsDefaultAndIsNoted()
    {
        QFETCH(int, defaultButton);
        Console console;
        RecordingDebugSink notes;
        console.debugSink.attach(notes);
        const Prompter::Button answer = console.prompter->ask(
            QStringLiteral("Go on?"), QStringLiteral("info"), Prompter::Icon::Question,
            Prompter::Retry | Prompter::No | Prompter::Ok, Prompter::Button(defaultButton));
        QCOMPARE(int(answer), defaultButton);
        QCOMPARE(notes.notes, QStringList{QStringLiteral("Go on?")});
    }

    // With nothing attached at all the console still tells, and nothing fails.
    void linkTestWithoutAnyWindow()
    {
        Console console;
        QVERIFY(!console.linkUpOrTell());
        RecordingDebugSink notes;
        console.debugSink.attach(notes);
        QVERIFY(!console.linkUpOrTell());
        QCOMPARE(notes.notes, QStringList{QStringLiteral(
                                  "the gateway not connected, you must to connect first.")});
    }

    void attachedPrompterAnswersInstead()
    {
        Console console;
        RecordingDebugSink notes;
        console.debugSink.attach(notes);
        ScriptedPrompter prompter;
        prompter.answer({Prompter::No});
        console.prompter.attach(prompter);
        QCOMPARE(console.prompter->ask(QStringLiteral("Exit?"), {}, Prompter::Icon::Warning,
                                       Prompter::Yes | Prompter::No, Prompter::Yes),
                 Prompter::No);
        QCOMPARE(prompter.boxes.size(), 1);
        QVERIFY(notes.notes.isEmpty());
    }

    // Only the window attached detaches: an older window closing late leaves the newer in place.
    void detachLeavesANewerWindow()
    {
        Console console;
        ScriptedPrompter older;
        ScriptedPrompter newer;
        console.prompter.attach(older);
        console.prompter.attach(newer);
        console.prompter.detach(older);
        QCOMPARE(&*console.prompter, static_cast<Prompter *>(&newer));
        console.prompter.detach(newer);
        QVERIFY(!console.prompter.isAttached());
    }
};

QTEST_GUILESS_MAIN(TstConsole)
#include "tst_console.moc"
