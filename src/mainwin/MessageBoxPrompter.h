#pragma once

#include "link/Prompter.h"

#include <QPointer>
#include <QWidget>

// The operator's message boxes: every notice and question of the console as a modal QMessageBox
// over the parent window, with the texts shown as plain text. An empty title shows the
// application's name.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : parent(parent) {}

    Button ask(const QString &text, const QString &title, Icon icon, int buttons,
               Button defaultButton) override;

private:
    QPointer<QWidget> parent;
};
