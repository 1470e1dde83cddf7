#pragma once

#include <QString>

// Every notice and question to the operator goes through here, so the windows
// show message boxes and tests answer them from a script. Texts, titles, icons
// and buttons are passed exactly as the operator must see them; an empty title
// means the application title.
class Prompter
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical,
        Question
    };
    enum Button
    {
        NoButton = 0x0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        Abort = 0x10,
        Retry = 0x20,
        Ignore = 0x40,
    };

    virtual ~Prompter() = default;

    // Shows the box modally and returns the button chosen. `buttons` is an OR of Button values.
    virtual Button ask(const QString &text, const QString &title, Icon icon, int buttons,
                       Button defaultButton) = 0;

    // A notice with an OK button.
    void tell(const QString &text, const QString &title, Icon icon = Icon::Information)
    {
        ask(text, title, icon, Ok, Ok);
    }
};
