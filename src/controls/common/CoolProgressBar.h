#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class CoolProgressClock;
class CoolProgressRun;

// The skinned progress bar: a bordered box holding a bar of three pictures (a rounded left cap, a
// section that grows with the percentage, a rounded right cap) over a coloured background, with a
// one-line caption under the bar. It paints a CoolProgressRun, which is its clock: the bar shows
// every percentage and caption the run gives out. The layout is fixed in twips, 15 to a pixel.
class CoolProgressBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BuiltInSkins = 4;
    static constexpr int CustomSkin = 4;

    // Owns its run, driven by real timers.
    explicit CoolProgressBar(QWidget *parent = nullptr);
    // Paints a run that lives elsewhere and outlives the bar.
    explicit CoolProgressBar(CoolProgressRun &run, QWidget *parent = nullptr);
    ~CoolProgressBar() override;

    CoolProgressRun &run() const { return progress; }

    // Each assignment runs UpdateCtl.
    QColor BorderColour() const { return borderColour; }
    void setBorderColour(const QColor &colour);
    QColor TextBackColor() const { return textBackColor; }
    void setTextBackColor(const QColor &colour);
    QColor TextColour() const { return textColour; }
    void setTextColour(const QColor &colour);
    QColor ProgressBackColour() const { return progressBackColour; }
    void setProgressBackColour(const QColor &colour);
    QColor DivisionLineColour() const { return divisionLineColour; }
    void setDivisionLineColour(const QColor &colour);
    QString text() const { return captionText; }
    void setText(const QString &text);
    // 0 blue, 1 pink, 2 red, 3 green, 4 the custom pictures.
    int Skin() const { return skin; }
    void setSkin(int skin);
    QPixmap SkinCustomLeft() const { return skins[CustomSkin].left; }
    void setSkinCustomLeft(const QPixmap &picture);
    QPixmap SkinCustomSection() const { return skins[CustomSkin].section; }
    void setSkinCustomSection(const QPixmap &picture);
    QPixmap SkinCustomRight() const { return skins[CustomSkin].right; }
    void setSkinCustomRight(const QPixmap &picture);
    QFont TextFont() const { return textFont; }
    void setTextFont(const QFont &font);

    // Applies the skin and the caption text; a Skin outside 0 to 4 keeps the pictures shown.
    void UpdateCtl();
    // Lays the bar out for percent: empty at 0, full from 99.
    void SetProgress(int percent);

    int shownPercent() const { return percent; }
    QString caption() const { return shownCaption; }
    // The section's width in twips at percent, 0 when the bar shows empty.
    static int sectionWidth(int percent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct SkinSet
    {
        QPixmap left;
        QPixmap section;
        QPixmap right;
    };

    void init();
    void showCaption(const QString &caption);
    template <typename T> void assign(T &property, const T &value);
    void paintBar(QPainter &painter) const;
    void paintCaption(QPainter &painter) const;

    std::unique_ptr<CoolProgressClock> ownClock;
    CoolProgressRun &progress;

    QColor borderColour;
    QColor textBackColor;
    QColor textColour;
    QColor progressBackColour;
    QColor divisionLineColour;
    QString captionText = QStringLiteral("CDR Progress");
    int skin = 0;
    QFont textFont;
    std::array<SkinSet, BuiltInSkins + 1> skins;

    SkinSet shown;
    QString shownCaption;
    int percent = 0;
};
