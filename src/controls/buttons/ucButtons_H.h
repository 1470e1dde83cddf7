/*
 * Declares a QAbstractButton that paints itself from the look() snapshot and reports input through
 * its own signals. The private fields fall into three runs: property values, live input and focus
 * state, and results derived from both. Setters change the first run and then renew as much of the
 * third as the property affects. When size or shape changes, the outline must come before the
 * layout, and the layout before the redraw.
 */
#pragma once

#include "controls/buttons/ButtonPicture.h"
#include "controls/buttons/HButtonLook.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariantMap>

class OptionGroup;

// The self-painted button: eight looks (ButtonStyle), nine outlines (ButtonShape), command,
// check and option behaviour (Mode), gradients, a picture, hover colours. Colours are 0x00BBGGRR
// values or system colours 0x800000nn. Values out of range are ignored by the setters; a redraw
// requested while DelayDrawing is set waits for Refresh. Events are the signals below, with the
// classic numbers: Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt.
class ucButtons_H : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int ButtonStyle READ ButtonStyle WRITE setButtonStyle)
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int CaptionAlign READ CaptionAlign WRITE setCaptionAlign)
    Q_PROPERTY(int CaptionStyle READ CaptionStyle WRITE setCaptionStyle)
    Q_PROPERTY(int CustomClick READ CustomClick WRITE setCustomClick)
    Q_PROPERTY(int ButtonShape READ ButtonShape WRITE setButtonShape)
    Q_PROPERTY(ButtonPicture Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int PictureAlign READ PictureAlign WRITE setPictureAlign)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(int PictureSize READ PictureSize WRITE setPictureSize)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(ButtonPicture MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int FontStyle READ FontStyle WRITE setFontStyle)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 GradientColor READ GradientColor WRITE setGradientColor)
    Q_PROPERTY(int GradientMode READ GradientMode WRITE setGradientMode)
    Q_PROPERTY(bool ResetDefaultColors READ ResetDefaultColors WRITE setResetDefaultColors)
    Q_PROPERTY(int HoverColorLocks READ HoverColorLocks WRITE setHoverColorLocks)
    Q_PROPERTY(quint32 HoverForeColor READ HoverForeColor WRITE setHoverForeColor)
    Q_PROPERTY(quint32 HoverBackColor READ HoverBackColor WRITE setHoverBackColor)
    Q_PROPERTY(bool DelayDrawing READ DelayDrawing WRITE setDelayDrawing)
    Q_PROPERTY(bool DisplayAsDefault READ DisplayAsDefault WRITE setDisplayAsDefault)

public:
    explicit ucButtons_H(QWidget *parent = nullptr);
    ~ucButtons_H() override;

    int ButtonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int style);
    int Mode() const { return m_mode; }
    // 0 sends Click without holding a value, 1 toggles Value with each click, 2 keeps one button
    // selected per group. Going back to 0 resets Value to false.
    void setMode(int mode);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int CaptionAlign() const { return m_captionAlign; }
    void setCaptionAlign(int align);
    int CaptionStyle() const { return m_captionStyle; }
    void setCaptionStyle(int style);
    int CustomClick() const { return m_customClick; }
    // 0 switches the movement off; 1 to 8 choose where a pushed command button shifts by one
    // pixel.
    void setCustomClick(int direction);
    int ButtonShape() const { return m_buttonShape; }
    // 7 and 8 are ignored unless the picture is set and is not an icon; accepting them also brings
    // PictureSize to 4.
    void setButtonShape(int shape);
    ButtonPicture Picture() const { return m_picture; }
    void setPicture(const ButtonPicture &picture);
    int PictureAlign() const { return m_pictureAlign; }
    void setPictureAlign(int align);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    bool Value() const { return m_value; }
    // True is ignored in mode 0. Setting the value from code emits no Click.
    void setValue(bool value);
    // 0 to 4 for 16, 24, 32, 40 and 48 pixels.
    int PictureSize() const { return pictureSizePixels() / 8 - 2; }
    // Ignored while ButtonShape is 7 or 8.
    void setPictureSize(int size);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    ButtonPicture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const ButtonPicture &icon);
    // 2 bold + 4 italic + 8 underline.
    int FontStyle() const;
    void setFontStyle(int style);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);
    quint32 GradientColor() const { return m_gradientColor; }
    void setGradientColor(quint32 colour);
    int GradientMode() const { return m_gradientMode; }
    void setGradientMode(int mode);
    // Acts only while the container is being designed, never in the running console.
    bool ResetDefaultColors() const { return false; }
    void setResetDefaultColors(bool) {}
    int HoverColorLocks() const { return m_hoverColorLocks; }
    // 0 lets both hover colours follow the normal ones, 1 fixes the background, 2 the text, 3
    // both.
    void setHoverColorLocks(int locks);
    quint32 HoverForeColor() const { return m_hoverForeColor; }
    void setHoverForeColor(quint32 colour);
    quint32 HoverBackColor() const { return m_hoverBackColor; }
    void setHoverBackColor(quint32 colour);
    bool DelayDrawing() const { return m_delayDrawing; }
    // Clearing it requests a redraw; a paint, a left press or a change of hover ends the delay as
    // well.
    void setDelayDrawing(bool delay);
    // The host shows this button as its default; focus does the same.
    bool DisplayAsDefault() const { return m_displayAsDefault; }
    void setDisplayAsDefault(bool isDefault);

    void Refresh();
    // Does nothing during a delay, whereas Refresh ends the delay first.
    void RedrawButton();
    // The caption becomes the control's object name, as for a new instance on a window.
    void Initialise();

    // The saved properties, keys in savedKeys() order; values equal to their default left out.
    QVariantMap save() const;
    // Takes numbers as stored, without the setters' range checks, then renews shortcut, group
    // membership, outline and layout.
    void load(const QVariantMap &saved);
    static QStringList savedKeys();

    // The outline's body edges, the layout and the group, as the painting sees them.
    HButtonLook look() const;
    // Null until the button joins a group, and again after it leaves or the group is destroyed.
    OptionGroup *optionGroup() const;

signals:
    // X and Y are relative to the widget's top left corner.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void KeyDown(int KeyCode, int Shift);
    // Carries the first UTF-16 unit of the key's text; keys without text do not send it.
    void KeyPress(int KeyAscii);
    // Not sent for arrows, for Shift itself or for auto-repeat.
    void KeyUp(int KeyCode, int Shift);
    // Follows the masked outline, so a cut-off corner counts as outside.
    void MouseOnButton(bool OnButton);
    void Click();
    // Button is the one last released before the double click.
    void DoubleClick(int Button);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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
    int pictureSizePixels() const { return m_pictureSize > 0 ? m_pictureSize : 16; }
    quint32 translated(quint32 colour) const;
    void refreshFont();
    void CalcLayout(bool refit = false);
    void CreateShapeRegion(bool fromResizeEvent = false);
    void resizeHandling(bool fromResizeEvent = false);
    void ShiftWindow();
    void updateDefaultFlag();
    void pressHandling(int button, int shift, QPointF at);
    void clickHandling();
    void startHover(bool leftHeld);
    void CheckMouseLeave();
    void enabledChanged();
    void OptionToggle(int action);
    void loadStored(const class SavedProps &saved);

    int m_buttonStyle = 0;
    int m_mode = 0;
    QString m_caption;
    int m_captionAlign = 2;
    int m_captionStyle = 0;
    int m_customClick = 0;
    int m_buttonShape = 0;
    ButtonPicture m_picture;
    int m_pictureAlign = 0;
    // In pixels; 0 until a size or picture is set, which pictureSizePixels() reads as 16.
    int m_pictureSize = 0;
    bool m_showFocusRect = true;
    bool m_value = false;
    int m_mousePointer = 0;
    ButtonPicture m_mouseIcon;
    quint32 m_foreColor;
    quint32 m_backColor;
    quint32 m_gradientColor;
    int m_gradientMode = 0;
    int m_hoverColorLocks = 0;
    quint32 m_hoverForeColor;
    quint32 m_hoverBackColor;
    // While true, RedrawButton and resizeHandling return without doing anything.
    bool m_delayDrawing = false;
    bool m_displayAsDefault = false;

    bool m_default = false;
    // Left button or Space is down; stays true when the pointer leaves.
    bool m_pressed = false;
    // Follows the pointer like m_hover, but is also raised briefly while a Space press is painted.
    bool m_hot = false;
    bool m_hover = false;
    // Set with m_pressed, but dropped when the pointer leaves and set again if it returns with the
    // left button down.
    bool m_held = false;
    // clickHandling acts only on the left button; -1 lasts from a left double click to the next
    // release.
    int m_lastButton = 0;
    bool m_afterDoubleClick = false;
    // True while CreateShapeRegion sets the size, so that resizeEvent does not start a second
    // pass.
    bool m_selfSizing = false;
    // Meaningful only while m_shifted is true; subtracting it restores the position.
    QPoint m_shiftOffset;
    bool m_shifted = false;

    // font() converted to a pixel size, without antialiasing, for both measuring and painting.
    QFont m_drawFont;
    HButtonShape::Outline m_outline;
    // m_picture at drawing size, fitted to the layout's box or, for shapes 7 and 8, supplied by
    // the outline.
    HButtonShape::Scaled m_scaled;
    HButtonLayout::Result m_layout;
    // Not owned; turns null by itself if the group is destroyed.
    QPointer<OptionGroup> m_group;
};
