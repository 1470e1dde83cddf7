/*
 * Holds a push button's state and exposes it as Qt properties, a map of saved values and host
 * signals. The private helpers derive a colour table, text layout, focus rectangle and access key
 * from the stored properties, and painting sees them through the snapshot look() returns. The
 * input handlers keep a second group of fields, such as the last state, button, key and hover, so
 * that repeated events draw once and a click follows its press. A field assigned without its
 * setter or load() leaves the derived data stale.
 */
#pragma once

#include "controls/buttons/ButtonPicture.h"
#include "controls/buttons/ChamColors.h"
#include "controls/buttons/ChamLayout.h"
#include "controls/buttons/ChamLook.h"

#include <QAbstractButton>
#include <QVariantMap>

// The self-painted push button: fourteen looks (ButtonType), four colour schemes
// (ColorScheme), a normal and a hover picture, caption and picture effects, and a check-box
// behaviour that keeps it down while Value is True. MouseDown comes before the button's own
// redraw; Click follows a left release over the enabled button, a released Space key or the
// access key. Colours are 0x00BBGGRR values or system colours 0x800000nn.
class chameleonButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 BackOver READ BackOver WRITE setBackOver)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 ForeOver READ ForeOver WRITE setForeOver)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(int ButtonType READ ButtonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag)
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(ButtonPicture MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(bool SoftBevel READ SoftBevel WRITE setSoftBevel)
    Q_PROPERTY(ButtonPicture PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(ButtonPicture PictureOver READ PictureOver WRITE setPictureOver)
    Q_PROPERTY(int PicturePosition READ PicturePosition WRITE setPicturePosition)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool UseGreyscale READ UseGreyscale WRITE setUseGreyscale)
    Q_PROPERTY(int SpecialEffect READ SpecialEffect WRITE setSpecialEffect)
    Q_PROPERTY(bool CheckBoxBehaviour READ CheckBoxBehaviour WRITE setCheckBoxBehaviour)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(bool DisplayAsDefault READ DisplayAsDefault WRITE setDisplayAsDefault)

public:
    explicit chameleonButton(QWidget *parent = nullptr);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);
    quint32 BackOver() const { return m_backOver; }
    void setBackOver(quint32 colour);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    quint32 ForeOver() const { return m_foreOver; }
    void setForeOver(quint32 colour);
    quint32 MaskColor() const { return m_maskColor; }
    void setMaskColor(quint32 colour);
    int ButtonType() const { return m_buttonType; }
    void setButtonType(int type);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Stores the flag, redraws up, then enables or disables the window.
    bool Enabled() const { return m_enabled; }
    void setEnabledFlag(bool enabled);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    int FontSize() const;
    void setFontSize(int size);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &name);
    int ColorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    ButtonPicture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const ButtonPicture &icon);
    bool HandPointer() const { return m_handPointer; }
    void setHandPointer(bool hand);
    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);
    ButtonPicture PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const ButtonPicture &picture);
    ButtonPicture PictureOver() const { return m_pictureOver; }
    void setPictureOver(const ButtonPicture &picture);
    int PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(int position);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    bool UseGreyscale() const { return m_useGreyscale; }
    void setUseGreyscale(bool use);
    int SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool check);
    bool Value() const { return m_value; }
    void setValue(bool value);
    QString Version() const { return QStringLiteral("2.0.6 B"); }
    // The host shows this button as its default; focus does the same.
    bool DisplayAsDefault() const { return m_displayAsDefault; }
    void setDisplayAsDefault(bool isDefault);

    // Redraw() then drops every request without remembering its state, until Refresh() or the next
    // show event allows drawing again.
    void DisableRefresh() { m_drawingAllowed = false; }
    // Rebuilds the colours and text layout, allows drawing and repaints the last state recorded.
    void Refresh();
    // State 0 up, 2 down; an unforced request for the state and caption shown does nothing.
    void Redraw(int state, bool force);

    // The saved properties, every key written.
    QVariantMap save() const;
    // Takes defaults for missing keys, then rebuilds the derived data and redraws up.
    // DisplayAsDefault is not among the saved keys, so it keeps its value.
    void load(const QVariantMap &saved);
    static QStringList savedKeys();

    const ChamColors::Table &colours() const { return m_colours; }
    // A copy of what a paint needs, hover colours included, so that rendering does not have to
    // read the widget.
    ChamLook look() const;
    QChar accessKey() const { return m_accessKey; }

signals:
    // This, not the inherited clicked(), reports a click; the mouse and key handlers do not call
    // the base class.
    void Click();
    // X and Y are in the widget's own coordinates; a press that completes a double-click reports
    // Shift 0 and position 0, 0.
    void MouseDown(int Button, int Shift, float X, float Y);
    // Button is worked out from the buttons held during the move, while MouseDown and MouseUp name
    // the one that changed.
    void MouseMove(int Button, int Shift, float X, float Y);
    // Raised before the up look and before Click(), even when the release falls outside the
    // button.
    void MouseUp(int Button, int Shift, float X, float Y);
    // The first UTF-16 unit of the key's text, raised after KeyDown; a key without text raises
    // none.
    void KeyPress(int KeyAscii);
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    // Raised only when the pointer enters with no button held, and MouseOut only after it, so the
    // two alternate.
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // Has to run after a change to a colour, the scheme, the bevel, the palette or the parent.
    void SetColors();
    ChamColors::Table colourTable(quint32 face) const;
    // Works out m_text from the size, caption, font, pictures and picture position.
    void CalcTextRects();
    // Redoes the focus rectangle, text layout and mask, then redraws up; a new button type calls
    // for it as much as a resize.
    void sizeChanged();
    void SetAccessKeys();
    void applyFont(const QFont &font);
    void mouseDown(int button, int shift, QPointF at);
    void clickHandling();
    void toggleAndClick();
    // Naming the class inside the parameter declares it, so this header needs no include of
    // SavedProps.h.
    void loadStored(const class SavedProps &saved);

    // The declaration order matters: the constructor copies m_backColor and m_foreColor into the
    // hover colours declared after them.
    quint32 m_backColor;
    quint32 m_backOver;
    quint32 m_foreColor;
    quint32 m_foreOver;
    quint32 m_maskColor = 0xC0C0C0;
    int m_buttonType = 2;
    int m_colorScheme = 1;
    QString m_caption;
    // The host's flag, also updated by changeEvent(); look() and mouseDown() test isEnabled()
    // beside it.
    bool m_enabled = true;
    bool m_showFocusRect = true;
    int m_mousePointer = 0;
    ButtonPicture m_mouseIcon;
    bool m_handPointer = false;
    bool m_softBevel = false;
    ButtonPicture m_pictureNormal;
    ButtonPicture m_pictureOver;
    int m_picturePosition = 0;
    bool m_useMaskColor = true;
    bool m_useGreyscale = false;
    int m_specialEffect = 0;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;
    bool m_displayAsDefault = false;

    // The table for m_backColor; the hover table of scheme 2 is not kept here.
    ChamColors::Table m_colours;
    ChamLayout::Text m_text;
    QRect m_focusRect;
    QChar m_accessKey;
    bool m_hover = false;
    int m_lastButton = 0;
    int m_lastKey = 0;
    // The state of the last accepted redraw: paints show it, and Redraw() compares against it and
    // m_lastCaption to skip repeats.
    int m_lastState = 0;
    QString m_lastCaption;
    bool m_drawingAllowed = true;
    // Set by a double-click's press so that the next release raises no Click.
    bool m_afterDoubleClick = false;
};
