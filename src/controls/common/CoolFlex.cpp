/*
 * Wraps a table view, its model, a cell delegate and a record loader as one grid whose row 0 and
 * column 0 are the headers. Grid numbers are therefore one higher than the view's own indexes, and
 * the code converts at each crossing. A click passes through headerPressed or the view's clicked
 * signal, which set m_rowSel and m_colSel, and then gridClick acts on the kind of the selected
 * column. Check box and button cells carry pictures next to marker texts, and the pictures can be
 * rebuilt from those markers. Show_Record starts a load that reports back through recordHeader,
 * recordAdded and recordsLoaded, in that order.
 */
#include "controls/common/CoolFlex.h"

#include "controls/buttons/OleColor.h"
#include "controls/common/CoolFlexDelegate.h"
#include "controls/common/CoolFlexRecordLoader.h"
#include "controls/common/CoolFlexView.h"
#include "link/Prompter.h"
#include "model/NumberText.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Text colour of check box cells, whose text is only the C or U marker; white does not show on a
// white background.
constexpr quint32 CheckBoxFore = 0xFFFFFF;
constexpr quint32 ButtonFore = 0xE0E0E0;
constexpr int InnerMargin = 4;
constexpr int PanelWidthTwips = 2295;
constexpr int PanelHeightTwips = 825;
constexpr int NumberColumnTwips = 500;
constexpr int FitMarginTwips = 100;
constexpr int RowTwips = 240;
// Added to the font height, so a large font gets rows taller than the RowTwips default.
constexpr int RowPadding = 4;

int toPixels(int twips)
{
    return int(NumberText::roundHalfEven(double(twips) / CoolFlex::TwipsPerPixel));
}

// Numbers without an entry, such as 4, give the plain arrow. The special values 0 and 99 are dealt
// with in setMousePointer.
Qt::CursorShape cursorShape(int pointer)
{
    static const QHash<int, Qt::CursorShape> shapes{
        {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},
        {5, Qt::SizeAllCursor},    {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},
        {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},    {10, Qt::UpArrowCursor},
        {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor}};
    return shapes.value(pointer, Qt::ArrowCursor);
}

// The platform grid's nine cell alignments, left-top to right-bottom by columns of three.
int qtAlignment(int alignment)
{
    // Out of range means no alignment flags at all. Within range the quotient picks the column and
    // the remainder the row of the table: 5 gives 1 and 2, which is centred horizontally at the
    // bottom.
    if (alignment < 0 || alignment > 8)
        return 0;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return int(horizontal[alignment / 3] | vertical[alignment % 3]);
}

quint32 toBgr(const QColor &colour)
{
    return OleColor::rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace

CoolFlex::CoolFlex(QWidget *parent)
    : QWidget(parent), m_model(new CoolFlexModel(this)), m_view(new CoolFlexView(this)),
      m_delegate(new CoolFlexDelegate(this)), m_loader(new CoolFlexRecordLoader(this))
{
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->verticalHeader()->setSectionsClickable(true);
    m_view->verticalHeader()->setDefaultSectionSize(
        std::max(toPixels(RowTwips), m_view->fontMetrics().height() + RowPadding));
    // The delegate keeps its own column count, which has to follow the model's whenever that
    // changes; setCols and recordHeader do the same.
    m_delegate->setColumns(m_model->gridCols());
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(PressMs);
    connect(&m_pressTimer, &QTimer::timeout, this, &CoolFlex::releaseButton);
    connectView();
    buildProgressPanel();
    // applyColours writes the whole set of view and header colours even when one is changed, so
    // the table has to start from the view's real colours.
    const QPalette palette = m_view->palette();
    m_colours[BackRole] = toBgr(palette.color(QPalette::Base));
    m_colours[BackBkgRole] = toBgr(palette.color(QPalette::Window));
    m_colours[BackFixedRole] = toBgr(palette.color(QPalette::Button));
    m_colours[BackSelRole] = toBgr(palette.color(QPalette::Highlight));
    m_colours[ForeRole] = toBgr(palette.color(QPalette::Text));
    m_colours[ForeFixedRole] = toBgr(palette.color(QPalette::ButtonText));
    m_colours[ForeSelRole] = toBgr(palette.color(QPalette::HighlightedText));
    m_colours[GridRole] = toBgr(palette.color(QPalette::Mid));
    m_colours[GridFixedRole] = m_colours[GridRole];
}

CoolFlex::~CoolFlex() = default;

void CoolFlex::connectView()
{
    // The view reports zero-based cells, while the grid counts its body from 1.
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        m_rowSel = index.row() + 1;
        m_colSel = index.column() + 1;
        gridClick();
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, &CoolFlex::DblClick);
    connect(m_view, &CoolFlexView::currentMoved, this, &CoolFlex::cellMoved);
    connect(m_view, &CoolFlexView::editorClosed, this, [this](const QModelIndex &index) {
        if (m_model->kind(index.column() + 1) == CoolFlexModel::List)
            emit CellComboBoxChange(Col());
    });
    QHeaderView *top = m_view->horizontalHeader();
    QHeaderView *left = m_view->verticalHeader();
    // A press is signalled before the click, so headerPressed has stored the header cell by the
    // time gridClick reads it.
    connect(top, &QHeaderView::sectionPressed, this, [this](int s) { headerPressed(0, s + 1); });
    connect(left, &QHeaderView::sectionPressed, this, [this](int s) { headerPressed(s + 1, 0); });
    connect(top, &QHeaderView::sectionClicked, this, &CoolFlex::gridClick);
    connect(left, &QHeaderView::sectionClicked, this, &CoolFlex::gridClick);
    // Scrolling ends an open edit and keeps its text.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CoolFlex::CommitEdit);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CoolFlex::CommitEdit);
    connect(m_delegate, &CoolFlexDelegate::moveRequested, this, &CoolFlex::moveBy);
    connect(m_delegate, &CoolFlexDelegate::listChosen, this, &CoolFlex::listChosen);
    connect(m_delegate, &CoolFlexDelegate::listTextChanged, this,
            [this] { emit CellComboBoxChange(Col()); });
    connect(m_loader, &CoolFlexRecordLoader::header, this, &CoolFlex::recordHeader);
    connect(m_loader, &CoolFlexRecordLoader::record, this, &CoolFlex::recordAdded);
    connect(m_loader, &CoolFlexRecordLoader::finished, this, &CoolFlex::recordsLoaded);
}

void CoolFlex::buildProgressPanel()
{
    m_progress = new QFrame(this);
    m_progress->setFrameShape(QFrame::Box);
    m_progress->resize(toPixels(PanelWidthTwips), toPixels(PanelHeightTwips));
    auto *frame = new QFrame(m_progress);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(frame);
    auto *label1 = new QLabel(QStringLiteral("Please Wait ... "), frame);
    m_label2 = new QLabel(frame);
    for (QLabel *label : {label1, m_label2}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        inner->addWidget(label);
    }
    auto *outer = new QVBoxLayout(m_progress);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(frame);
    m_progress->hide();
}

void CoolFlex::resizeEvent(QResizeEvent *)
{
    // The clamp stops a control narrower or lower than the margin from giving the view a negative
    // size.
    m_view->setGeometry(0, 0, std::max(width() - InnerMargin, 0),
                        std::max(height() - InnerMargin, 0));
    m_progress->move(width() / 2 - m_progress->width() / 2,
                     height() / 2 - m_progress->height() / 2);
}

// ---- clicks, cells and editors

void CoolFlex::headerPressed(int row, int col)
{
    m_view->setMouseCell(row, col);
    // A row-number click acts on the kind of the current column.
    m_colSel = row == 0 ? col : Col();
    // A press on a column header leaves the selected row as it was.
    if (row > 0)
        m_rowSel = row;
}

void CoolFlex::gridClick()
{
    // Clicks are ignored while a button is shown pressed, so m_pressRow and m_pressCol still name
    // that cell when releaseButton runs.
    if (m_pressTimer.isActive())
        return;
    if (m_sortOnHeader && MouseRow() == 0) {
        // The open edit is stored first, so its text is in its own row before the rows change
        // places.
        CommitEdit();
        if (m_sortMode == 1)
            m_model->sortRows(m_colSel);
    }
    // Without editing, or during a load, a click is only reported and no cell changes.
    if (!m_editEnable || m_loading) {
        emit Click();
        return;
    }
    switch (m_model->kind(m_colSel)) {
    case CoolFlexModel::Text:
    case CoolFlexModel::List:
        clickText();
        return;
    case CoolFlexModel::CheckBox:
        clickCheckBox();
        return;
    case CoolFlexModel::Button:
        pressButton();
        return;
    default:
        return;
    }
}

// Header clicks have row or column 0 and open no editor, yet Click is emitted for them as well.
// The text is selected only in a line edit, so typing replaces the old value.
void CoolFlex::clickText()
{
    if (MouseCol() > 0 && MouseRow() > 0 && m_view->openEditor(m_view->currentIndex())) {
        if (auto *edit = qobject_cast<QLineEdit *>(m_view->openedEditor()))
            edit->selectAll();
    }
    emit Click();
}

void CoolFlex::clickCheckBox()
{
    if (MouseRow() < 1 || MouseCol() < 1) {
        emit Click();
        return;
    }
    const int row = Row();
    const int col = Col();
    // Anything other than C counts as unchecked, so the first click on an empty cell checks it.
    const bool check = m_model->text(row, col) != QLatin1String("C");
    m_model->setPicture(row, col, check ? Picture::Checked : Picture::Unchecked);
    m_model->setText(row, col, check ? QStringLiteral("C") : QStringLiteral("U"));
    // Reports the new state, 1 for checked and 0 for unchecked. Click is emitted only for header
    // clicks in such a column.
    emit CellCheckBoxClick(col, check ? 1 : 0);
}

void CoolFlex::pressButton()
{
    if (MouseCol() < 1 || MouseRow() < 1)
        return;
    // The cell is remembered because the current cell may change before the timer fires.
    m_pressRow = Row();
    m_pressCol = Col();
    m_model->setPicture(m_pressRow, m_pressCol, buttonPicture(m_pressCol, true));
    m_pressTimer.start();
}

void CoolFlex::releaseButton()
{
    // The row or column may have gone while the timer ran. The picture is then skipped, but the
    // click is still reported with the remembered numbers.
    if (m_model->contains(m_pressRow, m_pressCol))
        m_model->setPicture(m_pressRow, m_pressCol, buttonPicture(m_pressCol, false));
    emit CellButtonClick(m_pressRow, m_pressCol, 0);
}

void CoolFlex::cellMoved(const QModelIndex &current, const QModelIndex &previous)
{
    // The selection is updated before the signals, so handlers of LeaveCell already find the new
    // cell in m_rowSel and m_colSel. Either index can be invalid, for example the previous one
    // when the first cell becomes current.
    if (current.isValid()) {
        m_rowSel = current.row() + 1;
        m_colSel = current.column() + 1;
    }
    if (previous.isValid())
        emit LeaveCell();
    if (current.isValid())
        emit EnterCell(m_rowSel, m_colSel, QString());
    emit RowColChange();
}

void CoolFlex::moveBy(int rows, int cols)
{
    // A move to another row gives the focus back to the view; a move along the row leaves it where
    // it is.
    if (rows != 0)
        m_view->setFocus();
    const QModelIndex current = m_view->currentIndex();
    const QModelIndex target = m_model->index(current.row() + rows, current.column() + cols);
    // A step past the edge of the grid has no valid target and is dropped.
    if (target.isValid())
        m_view->setCurrentIndex(target);
}

void CoolFlex::listChosen()
{
    // Must come before the signal, because text() reads the model and not the open editor.
    m_view->commitEditor();
    emit CellComboBoxClick(Col(), text());
}

void CoolFlex::CommitEdit()
{
    m_view->commitEditor();
}

bool CoolFlex::isEditing() const
{
    return m_view->openedEditor() != nullptr;
}

// ---- column model and pictures

void CoolFlex::Clear()
{
    // The editor is dropped without storing, so its old text cannot land in a cleared cell.
    m_view->discardEditor();
    m_model->clearCells();
    PaintCheckBoxes();
}

void CoolFlex::RemoveItem(int Index)
{
    // An open editor is tied to a cell position, which may mean another row after the removal.
    m_view->discardEditor();
    m_model->removeGridRow(Index);
}

void CoolFlex::ColType(int colNumber, int eType, int bType)
{
    checkColumn(colNumber);
    // The kind has to be set first, because PaintCheckBoxes paints only columns already marked as
    // check boxes. bType matters for button columns alone.
    m_model->setKind(colNumber, eType);
    if (eType == CoolFlexModel::CheckBox)
        PaintCheckBoxes();
    else if (eType == CoolFlexModel::Button)
        SetButtonColumn(colNumber, bType);
}

void CoolFlex::PaintCheckBoxes()
{
    // Nothing is painted until setCols has given the grid its columns.
    if (!m_colsSet)
        return;
    const QColor white = OleColor::toQColor(CheckBoxFore);
    for (int col = 0; col < Cols(); ++col) {
        if (m_model->kind(col) != CoolFlexModel::CheckBox)
            continue;
        for (int row = 1; row < Rows(); ++row) {
            const bool checked = m_model->text(row, col) == QLatin1String("C");
            m_model->setPicture(row, col, checked ? Picture::Checked : Picture::Unchecked);
            m_model->setFore(row, col, white);
        }
    }
}

void CoolFlex::SetButtonColumn(int col, int pictureSet)
{
    if (!m_colsSet)
        return;
    // Any value but 0 selects the Update pictures, and 0 the Delete pictures. buttonPicture looks
    // this up at each press and release.
    m_buttonSets.insert(col, pictureSet != 0);
    const QColor grey = OleColor::toQColor(ButtonFore);
    for (int row = 1; row < Rows(); ++row) {
        m_model->setPicture(row, col, buttonPicture(col, false));
        m_model->setFore(row, col, grey);
    }
}

CoolFlex::Picture CoolFlex::buttonPicture(int col, bool pressed) const
{
    // A column that never went through SetButtonColumn has no entry and gets no picture.
    if (!m_buttonSets.contains(col))
        return Picture::None;
    if (m_buttonSets.value(col))
        return pressed ? Picture::UpdatePressed : Picture::UpdateReleased;
    return pressed ? Picture::DeletePressed : Picture::DeleteReleased;
}

// Rebuilds the picture from the marker text: U or C in a check box column, U or P in a button
// column. Cells with any other text are left alone.
void CoolFlex::restorePicture(int row, int col)
{
    const QString marker = m_model->text(row, col);
    const int kind = m_model->kind(col);
    if (kind == CoolFlexModel::CheckBox && (marker == "U" || marker == "C"))
        m_model->setPicture(row, col, marker == "C" ? Picture::Checked : Picture::Unchecked);
    else if (kind == CoolFlexModel::Button && (marker == "U" || marker == "P"))
        m_model->setPicture(row, col, buttonPicture(col, marker == "P"));
}

// The text stays, so restorePicture can find the marker when the cell is shown again.
void CoolFlex::removePicture(int row, int col)
{
    const int kind = m_model->kind(col);
    if (kind == CoolFlexModel::CheckBox || kind == CoolFlexModel::Button)
        m_model->setPicture(row, col, Picture::None);
}

void CoolFlex::checkColumn(int col) const
{
    // Column 0, the row header, counts as valid.
    if (col < 0 || col >= Cols())
        throw std::out_of_range("CoolFlex: column out of range");
}

void CoolFlex::checkCell(int row, int col) const
{
    if (!m_model->contains(row, col))
        throw std::out_of_range("CoolFlex: cell out of range");
}

void CoolFlex::ComboBoxAddItem(int Col, const QString &Item)
{
    // Called for its check alone: it throws when the column has no list editor. The other list
    // methods below do the same.
    ComboBoxListCount(Col);
    m_delegate->addItem(Col, Item);
}

void CoolFlex::ComboBoxClear(int Col)
{
    ComboBoxListCount(Col);
    m_delegate->clearItems(Col);
}

void CoolFlex::ComboBoxRemoveItem(int Col, int Index)
{
    ComboBoxListCount(Col);
    m_delegate->removeItem(Col, Index);
}

int CoolFlex::ComboBoxListCount(int Col) const
{
    if (!m_delegate->hasList(Col))
        throw std::out_of_range("CoolFlex: no list editor in this column");
    return m_delegate->itemCount(Col);
}

int CoolFlex::ComboBoxListIndex(int Col) const
{
    ComboBoxListCount(Col);
    return m_delegate->listIndex(Col);
}

void CoolFlex::setComboBoxListIndex(int Col, int index)
{
    ComboBoxListCount(Col);
    m_delegate->setListIndex(Col, index);
}

int CoolFlex::ComboBoxItemData(int Col, int Index) const
{
    ComboBoxListCount(Col);
    return m_delegate->itemData(Col, Index);
}

void CoolFlex::setComboBoxItemData(int Col, int Index, int data)
{
    ComboBoxListCount(Col);
    m_delegate->setItemData(Col, Index, data);
}

void CoolFlex::SortOnHeaderClick(bool SortOn, int newValue)
{
    // gridClick sorts only in mode 1; with any other value a header click just ends the edit.
    m_sortOnHeader = SortOn;
    m_sortMode = newValue;
}

void CoolFlex::setSort(int mode)
{
    m_view->discardEditor();
    // Sorts by the column last clicked or entered, so that column has to be selected before the
    // call.
    if (mode == 1)
        m_model->sortRows(m_colSel);
}

// ---- cells, sizes and hiding

QString CoolFlex::TextMatrix(int Row, int Col) const
{
    checkCell(Row, Col);
    return m_model->text(Row, Col);
}

void CoolFlex::setTextMatrix(int Row, int Col, const QString &text)
{
    // Writing outside the grid is silently ignored, whereas TextMatrix throws when reading there.
    if (m_model->contains(Row, Col))
        m_model->setText(Row, Col, text);
}

int CoolFlex::Cols() const
{
    return m_model->gridCols();
}

void CoolFlex::setCols(int cols)
{
    m_view->discardEditor();
    m_model->setGridCols(cols);
    m_delegate->setColumns(cols);
    // From here on PaintCheckBoxes and SetButtonColumn take effect.
    m_colsSet = true;
}

int CoolFlex::Rows() const
{
    return m_model->gridRows();
}

void CoolFlex::setRows(int rows)
{
    m_model->setGridRows(rows);
    // Rows that were just added need their check box pictures too.
    PaintCheckBoxes();
}

int CoolFlex::Row() const
{
    const QModelIndex current = m_view->currentIndex();
    // Without a current cell the answer is 1, the first body row, even when the grid has none.
    return current.isValid() ? current.row() + 1 : 1;
}

void CoolFlex::setRow(int row)
{
    // The other coordinate is kept. Row 0 maps to index -1, which is not a valid cell, so the
    // current cell cannot be moved into the header.
    const QModelIndex target = m_model->index(row - 1, Col() - 1);
    if (target.isValid())
        m_view->setCurrentIndex(target);
}

int CoolFlex::Col() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() + 1 : 1;
}

void CoolFlex::setCol(int col)
{
    const QModelIndex target = m_model->index(Row() - 1, col - 1);
    if (target.isValid())
        m_view->setCurrentIndex(target);
}

QString CoolFlex::text() const
{
    // Row and Col fall back to 1, which may not exist in a grid with only headers, so the cell is
    // checked before it is read.
    return m_model->contains(Row(), Col()) ? m_model->text(Row(), Col()) : QString();
}

void CoolFlex::setText(const QString &text)
{
    setTextMatrix(Row(), Col(), text);
}

void CoolFlex::setColWidth(int Col, int twips)
{
    setGridWidth(Col, toPixels(twips));
}

// A hidden column measures 0, which is what HideCol tests for. Column 0 is the view's vertical
// header and not one of its columns.
int CoolFlex::gridWidth(int col) const
{
    if (col == 0)
        return m_view->verticalHeader()->isHidden() ? 0 : m_view->verticalHeader()->width();
    return m_view->isColumnHidden(col - 1) ? 0 : m_view->columnWidth(col - 1);
}

void CoolFlex::setGridWidth(int col, int px)
{
    if (col == 0) {
        m_view->verticalHeader()->setVisible(px > 0);
        if (px > 0)
            m_view->verticalHeader()->setFixedWidth(px);
        return;
    }
    if (col < 0 || col >= Cols())
        return;
    // A width of 0 or less hides the column. Only positive widths reach setColumnWidth, so hiding
    // does not set a new width.
    m_view->setColumnHidden(col - 1, px <= 0);
    if (px > 0)
        m_view->setColumnWidth(col - 1, px);
}

int CoolFlex::gridHeight(int row) const
{
    if (row == 0)
        return m_view->horizontalHeader()->isHidden() ? 0 : m_view->horizontalHeader()->height();
    return m_view->isRowHidden(row - 1) ? 0 : m_view->rowHeight(row - 1);
}

// Works like setGridWidth, with row 0 standing for the horizontal header.
void CoolFlex::setGridHeight(int row, int px)
{
    if (row == 0) {
        m_view->horizontalHeader()->setVisible(px > 0);
        if (px > 0)
            m_view->horizontalHeader()->setFixedHeight(px);
        return;
    }
    m_view->setRowHidden(row - 1, px <= 0);
    if (px > 0)
        m_view->setRowHeight(row - 1, px);
}

bool CoolFlex::HideCol(int Col) const
{
    checkColumn(Col);
    return gridWidth(Col) == 0;
}

void CoolFlex::setHideCol(int Col, bool hide)
{
    checkColumn(Col);
    for (int row = 1; row < Rows(); ++row) {
        if (hide)
            removePicture(row, Col);
        else
            restorePicture(row, Col);
    }
    // The earlier width is not remembered: a column shown again takes the width of its left
    // neighbour, and column 0 the header's size hint. A neighbour that is hidden measures 0, so a
    // run of hidden columns has to be shown from left to right.
    if (hide)
        setGridWidth(Col, 0);
    else
        setGridWidth(Col,
                     Col > 0 ? gridWidth(Col - 1) : m_view->verticalHeader()->sizeHint().width());
}

bool CoolFlex::HideRow(int Row) const
{
    checkCell(Row, 0);
    return gridHeight(Row) == 0;
}

void CoolFlex::setHideRow(int Row, bool hide)
{
    checkCell(Row, 0);
    for (int col = 1; col < Cols(); ++col) {
        if (hide)
            removePicture(Row, col);
        else
            restorePicture(Row, col);
    }
    // As with columns, a row shown again takes the height of the row above, so hidden rows have to
    // be shown from the top down.
    if (hide)
        setGridHeight(Row, 0);
    else
        setGridHeight(Row, Row > 0 ? gridHeight(Row - 1)
                                   : m_view->horizontalHeader()->sizeHint().height());
}

int CoolFlex::MouseCol() const
{
    return m_view->mouseCol();
}

int CoolFlex::MouseRow() const
{
    return m_view->mouseRow();
}

// ---- pass-through properties

bool CoolFlex::ViewProgress() const
{
    return !m_progress->isHidden();
}

void CoolFlex::setViewProgress(bool view)
{
    m_progress->setVisible(view);
    // The panel and the view are siblings, so the panel has to be raised to lie over the grid.
    if (view)
        m_progress->raise();
}

bool CoolFlex::Redraw() const
{
    return m_view->updatesEnabled();
}

void CoolFlex::setRedraw(bool redraw)
{
    m_view->setUpdatesEnabled(redraw);
}

void CoolFlex::setColour(ColourRole role, quint32 colour)
{
    // Only the low 24 bits, the three colour bytes, are kept.
    m_colours[role] = colour & 0xFFFFFFu;
    applyColours();
}

void CoolFlex::applyColours()
{
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, OleColor::toQColor(m_colours[BackRole]));
    palette.setColor(QPalette::Window, OleColor::toQColor(m_colours[BackBkgRole]));
    palette.setColor(QPalette::Text, OleColor::toQColor(m_colours[ForeRole]));
    palette.setColor(QPalette::Highlight, OleColor::toQColor(m_colours[BackSelRole]));
    palette.setColor(QPalette::HighlightedText, OleColor::toQColor(m_colours[ForeSelRole]));
    m_view->setPalette(palette);
    // The headers have palettes of their own, so the fixed-cell colours are set on each of them.
    for (QHeaderView *header : {m_view->horizontalHeader(), m_view->verticalHeader()}) {
        QPalette fixed = header->palette();
        fixed.setColor(QPalette::Button, OleColor::toQColor(m_colours[BackFixedRole]));
        fixed.setColor(QPalette::ButtonText, OleColor::toQColor(m_colours[ForeFixedRole]));
        header->setPalette(fixed);
    }
    // The palette has no role for the grid lines, so their colour goes in through a style sheet.
    m_view->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }")
                              .arg(OleColor::toQColor(m_colours[GridRole]).name()));
}

QFont CoolFlex::Font() const
{
    return m_view->font();
}

void CoolFlex::setFont(const QFont &font)
{
    m_view->setFont(font);
}

void CoolFlex::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    // 0 drops the cursor set here, so the inherited one shows again. 99 uses the icon from
    // setMouseIcon, and other numbers go through cursorShape.
    if (pointer == 0)
        m_view->viewport()->unsetCursor();
    else if (pointer == 99)
        m_view->viewport()->setCursor(QCursor(m_mouseIcon));
    else
        m_view->viewport()->setCursor(cursorShape(pointer));
}

void CoolFlex::setMouseIcon(const QPixmap &icon)
{
    m_mouseIcon = icon;
    // Applied again so that a new icon shows at once when the pointer is already 99.
    setMousePointer(m_mousePointer);
}

int CoolFlex::EditTextLenght() const
{
    return m_delegate->editLength();
}

void CoolFlex::setEditTextLenght(int length)
{
    m_delegate->setEditLength(length);
}

bool CoolFlex::GridEnabled() const
{
    return m_view->isEnabled();
}

void CoolFlex::setGridEnabled(bool enabled)
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_view->openedEditor()))
        edit->clear();
    if (!enabled)
        m_view->discardEditor();
    m_view->setEnabled(enabled);
}

void CoolFlex::setGridLines(int lines)
{
    m_gridLines = lines;
    m_view->setShowGrid(lines != 0);
}

void CoolFlex::setScrollBars(int bars)
{
    m_scrollBars = bars;
    // Bit 1 allows the horizontal bar and bit 2 the vertical one, so 3 allows both and 0 neither.
    m_view->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool CoolFlex::WordWrap() const
{
    return m_view->wordWrap();
}

void CoolFlex::setWordWrap(bool wrap)
{
    m_view->setWordWrap(wrap);
}

void CoolFlex::setFixedCols(int cols)
{
    // The view has a single vertical header, so at most one fixed column is possible; 5 becomes 1
    // and -1 becomes 0.
    m_fixedCols = std::clamp(cols, 0, 1);
    m_view->verticalHeader()->setVisible(m_fixedCols == 1);
}

void CoolFlex::setFixedRows(int rows)
{
    m_fixedRows = std::clamp(rows, 0, 1);
    m_view->horizontalHeader()->setVisible(m_fixedRows == 1);
}

void CoolFlex::AboutBox(Prompter &prompter)
{
    prompter.tell(QStringLiteral("Thank You for using CoolFlex"), QString(), Prompter::Icon::None);
}

// ---- record loader

bool CoolFlex::Show_Record(const QString &SQLCommand, const QVariantList &values, QString *error)
{
    // One load at a time: a second call is refused and leaves the running load alone.
    if (m_loading) {
        if (error)
            *error = tr("A load is running.");
        return false;
    }
    // Set before start, so that a signal sent during start already finds the load marked as
    // running. Setting it afterwards could overwrite the reset made by recordsLoaded. A true
    // result means only that the load began; its end is reported by ShowRecordDone.
    m_loading = true;
    const bool started = m_loader->start(m_database, SQLCommand, values, error);
    if (!started)
        m_loading = false;
    return started;
}

void CoolFlex::recordHeader(const QStringList &fieldNames, int totalRecords)
{
    m_view->discardEditor();
    const int n = int(fieldNames.size());
    m_model->setGridCols(n + 1);
    // Shrinking to the header row drops the rows of the previous load before new ones are
    // appended.
    m_model->setGridRows(1);
    m_delegate->setColumns(n + 1);
    m_model->setText(0, 0, QStringLiteral("No."));
    setColWidth(0, NumberColumnTwips);
    for (int i = 1; i <= n; ++i)
        m_model->setText(0, i, fieldNames[i - 1]);
    m_totalRecord = totalRecords;
    m_recordCount = 0;
    // One entry for each column including the number column, starting at 0 so that widths from the
    // last load do not carry over.
    m_fitWidths = QList<int>(n + 1, 0);
}

void CoolFlex::recordAdded(int position, const QStringList &values)
{
    const int k = ++m_recordCount;
    // Halves round to the even neighbour: record 3 of 200 is 1.5 and shows 2, while record 1 of
    // 200 is 0.5 and becomes 0, for which the number is left blank.
    const long long percent = NumberText::roundHalfEven(position * 100.0 / m_totalRecord);
    m_label2->setText((percent == 0 ? QString() : QString::number(percent)) +
                      QStringLiteral("  % Completed"));
    m_model->appendGridRow();
    const int row = Rows() - 1;
    m_model->setText(row, 0, QString::number(k));
    // Stops at the shorter of the two, so surplus values are ignored and missing ones leave their
    // cells untouched.
    for (int i = 1; i < Cols() && i <= values.size(); ++i) {
        const QString value = m_autoFixCol ? values[i - 1].trimmed() : values[i - 1];
        m_model->setAlign(row, i, qtAlignment(m_recordAlignment));
        m_model->setText(row, i, value);
        if (m_autoFixCol)
            fitColumn(i, value);
    }
}

// Works in twips, the unit of setColWidth, so the measured pixels are converted first. The width
// only grows during a load: wanted widths of 1000 and then 700 leave the column at 1000.
void CoolFlex::fitColumn(int col, const QString &value)
{
    const int measured = m_view->fontMetrics().horizontalAdvance(value) * TwipsPerPixel;
    const int wanted = m_addWidth + measured + FitMarginTwips;
    if (m_fitWidths[col] < wanted)
        m_fitWidths[col] = wanted;
    setColWidth(col, m_fitWidths[col]);
}

void CoolFlex::recordsLoaded(const QString &error)
{
    // Cleared before the signal, so a handler of ShowRecordDone can start the next load straight
    // away.
    m_loading = false;
    emit ShowRecordDone(error);
}
