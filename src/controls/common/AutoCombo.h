#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;
class QListWidget;
class QToolButton;

// A text box with a short history of earlier entries, kept in Data.xml under one section per
// history. While the operator types, a list of the entries that begin with the typed text drops
// down below the box; the button beside the box opens and closes the full list. The control knows
// nothing of what it holds: the host names the history with INIT, reads text() and pushes the
// current text into the stored history with WriteToReg.
//
// The list is a child of the control's window, laid over the widgets below the control, so the
// control itself keeps its place and size in the host's layout.
class AutoCombo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HistorySize = 6;

    explicit AutoCombo(QWidget *parent = nullptr);
    ~AutoCombo() override;

    // Ignored when strItem is empty or the list already holds six rows; otherwise strItem goes
    // into the history slot numbered by the list's row count and is added as a row.
    void AddItem(const QString &strItem);
    // Stores the current text at the head of the stored history of the last INIT's key, unless
    // it is empty or already stored (letter case ignored). The in-memory history stays as it is.
    void WriteToReg();
    // Binds the control to the history sNameID and loads it up to the first empty entry.
    void INIT(const QString &sNameID);

    QString text() const;
    // Shows the text in the text box.
    void setText(const QString &text);
    QLineEdit *lineEdit() const { return txt_ToComplete; }

    QSize sizeHint() const override;

signals:
    void Back();
    void Front();
    void Enter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The list's own visibility, whether or not the window is on screen.
    bool listOpen() const;
    bool textKeyDown(int key);
    bool listKeyDown(int key);
    void backspaceInText(const QString &typed);
    void otherKeyInText(const QString &typed);
    void cmdShowList_Click();
    void takeSelectedRow();
    void acceptSelectedRow();
    int fillWithPrefix(const QString &typed);
    void openList();
    void applyPickedFlag(const QString &typed);
    void layOut();

    QLineEdit *txt_ToComplete = nullptr;
    // While open the list belongs to the window, which may delete it before us.
    QPointer<QListWidget> lstCompleted;
    QToolButton *cmdShowList = nullptr;
    std::array<QString, HistorySize> history;
    QString sectionName;
    bool picked = false;
};
