/*
 * Shows a text as a modal QMessageBox and turns the button pressed back into the caller's own
 * button value. One pair table serves both directions: ask walks it to build the button set and to
 * find the default, then searches it by the other side to decode what exec returned. A value
 * outside the table becomes NoButton, and ask answers with the caller's default instead.
 */
#include "mainwin/MessageBoxPrompter.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <array>
#include <utility>

namespace {

// A button without a pair here is neither shown nor recognised as an answer.
const std::array<std::pair<Prompter::Button, QMessageBox::StandardButton>, 7> buttonPairs{{
    {Prompter::Ok, QMessageBox::Ok},
    {Prompter::Cancel, QMessageBox::Cancel},
    {Prompter::Yes, QMessageBox::Yes},
    {Prompter::No, QMessageBox::No},
    {Prompter::Abort, QMessageBox::Abort},
    {Prompter::Retry, QMessageBox::Retry},
    {Prompter::Ignore, QMessageBox::Ignore},
}};

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toStandard(Prompter::Button button)
{
    for (const auto &[ours, standard] : buttonPairs) {
        if (ours == button)
            return standard;
    }
    return QMessageBox::NoButton;
}

Prompter::Button fromStandard(int button)
{
    for (const auto &[ours, standard] : buttonPairs) {
        if (standard == button)
            return ours;
    }
    return Prompter::NoButton;
}

} // namespace

Prompter::Button MessageBoxPrompter::ask(const QString &text, const QString &title, Icon icon,
                                         int buttons, Button defaultButton)
{
    QMessageBox box(parent);
    // The default format guesses, and would render a text that looks like HTML as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    box.setIcon(boxIcon(icon));
    QMessageBox::StandardButtons standard;
    for (const auto &[ours, button] : buttonPairs) {
        if (buttons & ours)
            standard |= button;
    }
    // A mask that matches no pair would leave the set empty, so the box gets a plain OK.
    if (!standard)
        standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    // The default is looked up among the buttons the box already has, so the button set has to
    // come first.
    box.setDefaultButton(toStandard(defaultButton));
    const int chosen = box.exec();
    const Button answer = fromStandard(chosen);
    // A box closed with Escape or its close button on a box without a Cancel-like button.
    return answer == NoButton ? defaultButton : answer;
}
