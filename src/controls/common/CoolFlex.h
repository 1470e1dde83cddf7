#pragma once

#include "controls/common/CoolFlexModel.h"

#include <QFont>
#include <QPixmap>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QWidget>

#include <QHash>

class CoolFlexDelegate;
class CoolFlexRecordLoader;
class CoolFlexView;
class Prompter;
class QFrame;
class QLabel;

// The editable table of the time-slot and DELA pages. Cells are addressed in the grid's own
// coordinates: row 0 is the header row and column 0 the row numbers, neither of which is
// edited. Each column has a kind (text, check box, list, button; any other value is inert).
// A text or list edit reaches its own cell when the grid leaves the cell, when the grid loses
// the focus to another control, before the table scrolls or sorts, and on CommitEdit(); a
// chosen list entry reaches it at once. Escape, Clear, RemoveItem, Sort and GridEnabled off
// discard it. Cell pictures are state of their own: writing a text does not change them.
//
// Events come in the inner grid's order: a press reports LeaveCell (after the write-back),
// EnterCell and RowColChange, and the click that may open an editor follows on the release.
class CoolFlex : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PressMs = 200;
    static constexpr int TwipsPerPixel = 15;

    explicit CoolFlex(QWidget *parent = nullptr);
    ~CoolFlex() override;

    // The hosts' next row to fill; the control never reads or writes it.
    int rIndex = 0;

    void Clear();
    void RemoveItem(int Index);
    // A column outside 0 to Cols-1 throws std::out_of_range and changes nothing. bType picks
    // the button pictures: 0 "delete", any other "update".
    void ColType(int colNumber, int eType, int bType = 0);
    void ComboBoxAddItem(int Col, const QString &Item);
    void ComboBoxClear(int Col);
    void ComboBoxRemoveItem(int Col, int Index);
    void SortOnHeaderClick(bool SortOn, int newValue);
    // Fills the table from a statement with bound values on DataName, which must be open
    // read-only; the statement text is the caller's own and never built from outside input.
    // Records load a slice per turn of the event loop; ShowRecordDone follows. False (with the
    // reason in error) when a load runs already or the statement fails to start; a statement
    // without records leaves the table as it was.
    bool Show_Record(const QString &SQLCommand, const QVariantList &values = {},
                     QString *error = nullptr);
    void AboutBox(Prompter &prompter);

    // Reading outside the grid throws std::out_of_range; writing there does nothing.
    QString TextMatrix(int Row, int Col) const;
    void setTextMatrix(int Row, int Col, const QString &text);
    int Cols() const;
    void setCols(int cols);
    int Col() const;
    void setCol(int col);
    int Rows() const;
    void setRows(int rows);
    int Row() const;
    void setRow(int row);
    // In twips; column 0 is the row-number column.
    void setColWidth(int Col, int twips);
    int Rowsel() const { return m_rowSel; }
    void setRowsel(int row) { m_rowSel = row; }
    int Colsel() const { return m_colSel; }
    void setColsel(int col) { m_colSel = col; }
    int TotalRecord() const { return m_totalRecord; }
    bool ViewProgress() const;
    void setViewProgress(bool view);
    bool Redraw() const;
    void setRedraw(bool redraw);

    // Colours are 0x00BBGGRR values.
    quint32 BackColor() const { return m_colours[BackRole]; }
    void setBackColor(quint32 colour) { setColour(BackRole, colour); }
    quint32 BackColorBkg() const { return m_colours[BackBkgRole]; }
    void setBackColorBkg(quint32 colour) { setColour(BackBkgRole, colour); }
    quint32 BackColorFixed() const { return m_colours[BackFixedRole]; }
    void setBackColorFixed(quint32 colour) { setColour(BackFixedRole, colour); }
    quint32 BackColorSel() const { return m_colours[BackSelRole]; }
    void setBackColorSel(quint32 colour) { setColour(BackSelRole, colour); }
    quint32 ForeColor() const { return m_colours[ForeRole]; }
    void setForeColor(quint32 colour) { setColour(ForeRole, colour); }
    quint32 ForeColorFixed() const { return m_colours[ForeFixedRole]; }
    void setForeColorFixed(quint32 colour) { setColour(ForeFixedRole, colour); }
    quint32 ForeColorSel() const { return m_colours[ForeSelRole]; }
    void setForeColorSel(quint32 colour) { setColour(ForeSelRole, colour); }
    quint32 GridColor() const { return m_colours[GridRole]; }
    void setGridColor(quint32 colour) { setColour(GridRole, colour); }
    quint32 GridColorFixed() const { return m_colours[GridFixedRole]; }
    void setGridColorFixed(quint32 colour) { setColour(GridFixedRole, colour); }

    QFont Font() const;
    void setFont(const QFont &font);
    // The platform's pointer numbers: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 size
    // all, 6 to 9 the four sizing arrows, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 99 MouseIcon.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &icon);
    int RecordAlignment() const { return m_recordAlignment; }
    void setRecordAlignment(int alignment) { m_recordAlignment = alignment; }
    QSqlDatabase DataName() const { return m_database; }
    void setDataName(const QSqlDatabase &database) { m_database = database; }
    bool EditEnable() const { return m_editEnable; }
    void setEditEnable(bool enable) { m_editEnable = enable; }
    int EditTextLenght() const;
    void setEditTextLenght(int length);
    bool AutoFixCol() const { return m_autoFixCol; }
    void setAutoFixCol(bool autoFix) { m_autoFixCol = autoFix; }
    int AddWidth() const { return m_addWidth; }
    void setAddWidth(int twips) { m_addWidth = twips; }
    bool GridEnabled() const;
    void setGridEnabled(bool enabled);
    // Outside the grid, or a column outside the column list: std::out_of_range.
    bool HideCol(int Col) const;
    void setHideCol(int Col, bool hide);
    bool HideRow(int Row) const;
    void setHideRow(int Row, bool hide);
    // 0 none, any other value lines.
    int GridLines() const { return m_gridLines; }
    void setGridLines(int lines);
    int MouseCol() const;
    int MouseRow() const;
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int bars);
    // 1 sorts generic ascending on Colsel; an edit in progress is discarded first.
    void setSort(int mode);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString text() const;
    void setText(const QString &text);
    bool WordWrap() const;
    void setWordWrap(bool wrap);
    // A column without a list editor throws std::out_of_range.
    int ComboBoxListCount(int Col) const;
    int ComboBoxListIndex(int Col) const;
    void setComboBoxListIndex(int Col, int index);
    int ComboBoxItemData(int Col, int Index) const;
    void setComboBoxItemData(int Col, int Index, int data);
    // 0 or 1: the header row or row-number column shown or not.
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    // Writes an open editor into its own cell; readers of the grid call it first.
    void CommitEdit();
    bool isEditing() const;
    bool isLoading() const { return m_loading; }

    CoolFlexView *view() const { return m_view; }
    CoolFlexModel *model() const { return m_model; }
    QLabel *progressLabel() const { return m_label2; }

signals:
    void Click();
    void EnterCell(int Rowsel, int Colsel, const QString &Value);
    void DblClick();
    void LeaveCell();
    void RowColChange();
    void CellComboBoxClick(int ColIndex, const QString &Value);
    void CellComboBoxChange(int ColIndex);
    void CellCheckBoxClick(int ColIndex, int Value);
    void CellButtonClick(int RowIndex, int ColIndex, int Value);
    // After a load started by Show_Record; error is empty when every record was read.
    void ShowRecordDone(const QString &error);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    using Picture = CoolFlexModel::Picture;
    enum ColourRole
    {
        BackRole,
        BackBkgRole,
        BackFixedRole,
        BackSelRole,
        ForeRole,
        ForeFixedRole,
        ForeSelRole,
        GridRole,
        GridFixedRole,
        ColourCount
    };

    void buildProgressPanel();
    void connectView();
    void gridClick();
    void clickText();
    void clickCheckBox();
    void pressButton();
    void releaseButton();
    void cellMoved(const QModelIndex &current, const QModelIndex &previous);
    void headerPressed(int row, int col);
    void moveBy(int rows, int cols);
    void listChosen();
    void PaintCheckBoxes();
    void SetButtonColumn(int col, int pictureSet);
    Picture buttonPicture(int col, bool pressed) const;
    void restorePicture(int row, int col);
    void removePicture(int row, int col);
    void checkColumn(int col) const;
    void checkCell(int row, int col) const;
    void setColour(ColourRole role, quint32 colour);
    void applyColours();
    int gridWidth(int col) const;
    int gridHeight(int row) const;
    void setGridWidth(int col, int px);
    void setGridHeight(int row, int px);
    void recordHeader(const QStringList &fieldNames, int totalRecords);
    void recordAdded(int position, const QStringList &values);
    void fitColumn(int col, const QString &value);
    void recordsLoaded(const QString &error);

    CoolFlexModel *m_model = nullptr;
    CoolFlexView *m_view = nullptr;
    CoolFlexDelegate *m_delegate = nullptr;
    CoolFlexRecordLoader *m_loader = nullptr;
    QFrame *m_progress = nullptr;
    QLabel *m_label2 = nullptr;
    QTimer m_pressTimer;
    int m_pressRow = 0;
    int m_pressCol = 0;
    // Column to "update" pictures (true) or "delete" pictures (false).
    QHash<int, bool> m_buttonSets;
    bool m_colsSet = false;
    bool m_editEnable = false;
    bool m_loading = false;
    bool m_sortOnHeader = false;
    int m_sortMode = 0;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_totalRecord = 0;
    int m_recordCount = 0;
    QList<int> m_fitWidths;
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;
    int m_recordAlignment = 0;
    QSqlDatabase m_database;
    bool m_autoFixCol = false;
    int m_addWidth = 0;
    int m_gridLines = 1;
    int m_scrollBars = 3;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    QString m_tag;
    quint32 m_colours[ColourCount] = {};
};
