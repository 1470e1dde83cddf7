#pragma once

#include "link/CommandPattern.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class Console;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "File Load": the operator sends a command file, commands generated from a pattern, or both
// combined; each command waits for a line holding the response text. It exists once and is
// hidden rather than closed, so its fields keep their contents for the life of the process.
class frmFileload : public QDialog
{
    Q_OBJECT

public:
    // chkInsertCmd's indexes.
    enum Box
    {
        FileBox = 0,
        CommandBox = 1,
    };
    inline static const QString BrowseFilter = QStringLiteral("Text file (*.txt)");
    inline static const QString BadTimeOut =
        QStringLiteral("Time out must be 0 or more milliseconds.");
    inline static const QString LineBreaks =
        QStringLiteral("Line breaks are not allowed in the command fields.");

    explicit frmFileload(Console &console, QWidget *parent = nullptr);

    // Either box: enables and greys the fields it governs.
    void chkInsertCmd_Click(int Index);
    // Fills exactly the fields of the stored pattern chosen; no entry chosen, nothing.
    void cmbSavedCMD_Click();
    void cmdBrows_Click();
    void cmdWrite_Click();
    void cmdClose_Click();

    // The open dialog for the command file: the full name chosen, empty when cancelled. Tests
    // put their own chooser here.
    std::function<QString(const QString &filter)> chooseFile;

private:
    QWidget *buildFileRows(QWidget *frame);
    QWidget *buildPatternRows(QWidget *frame);
    QLayout *buildAnswerRows();
    QLayout *buildButtons();
    QLineEdit *addBox(const QString &name, const QString &text, int maxLength, bool centred);
    int mode() const;
    CommandPattern pattern() const;
    bool timeOutOrTell(int &timeOut);
    bool patternOrTell();
    void tell(const QString &text, const QString &title);

    Console &console;
    std::array<QCheckBox *, 2> chkInsertCmd{};
    QLineEdit *txtPath = nullptr;
    QPushButton *cmdBrows = nullptr;
    QComboBox *cmbSavedCMD = nullptr;
    // 0 the head, 1 to 3 the End of indexes 0 to 2, 4 the tail.
    std::array<QLineEdit *, 5> txtCMD{};
    std::array<QLineEdit *, CommandPattern::Indexes> txtINDXStart{};
    std::array<QLineEdit *, CommandPattern::Indexes> txtINDXStep{};
    QLineEdit *txtResponse = nullptr;
    QLineEdit *txtTimeOut = nullptr;
};
