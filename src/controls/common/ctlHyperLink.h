#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;

// A one-label link: the hand cursor over it, and `Click` when the label or the control around
// it is clicked, or, as its window's default control, when it takes Enter. It draws the focus
// rectangle while it has the focus and can size itself to its text. Its colours are 0x00BBGGRR
// values, system colours included; the text colour does not change under the mouse.
class ctlHyperLink : public QWidget
{
    Q_OBJECT

public:
    enum Alignment
    {
        Left = 0,
        Right = 1,
        Center = 2
    };

    explicit ctlHyperLink(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // Enter raises `Click` only while the link serves as its window's default control.
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault) { m_default = isDefault; }

    // The saved properties: "BackColor", "ForeColor", "Enabled", "Font", "AutoSize", "Caption"
    // and "Alignment". A missing "Caption" reads the object's name; other missing ones keep
    // their defaults.
    QVariantMap save() const;
    void load(const QVariantMap &saved);

    QLabel *label() const { return m_label; }
    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // at: where the button went up, in the control's coordinates.
    void clickOnRelease(Qt::MouseButton button, const QPoint &at);
    void applyColours();
    void fitText();

    QLabel *m_label = nullptr;
    quint32 m_backColor = 0x8000000Fu;
    quint32 m_foreColor = 0x8000000Du;
    int m_alignment = Left;
    bool m_autoSize = false;
    bool m_default = false;
};
