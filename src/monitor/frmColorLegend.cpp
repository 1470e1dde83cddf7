/*
 * Lets the user change four colours that are held as BGR numbers in text form. The constructor
 * fills the swatches from the colours it is given, and each later change, picked or default,
 * passes through showColour into m_shown. The referenced MonitorColors is written only in save, so
 * Cancel has nothing to undo.
 */
#include "monitor/frmColorLegend.h"

#include "model/AppPaths.h"
#include "monitor/BgrColor.h"
#include "monitor/ColourChooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixes the order active, not active, connected, problem. The captions in the constructor and the
// initialiser in save use the same order, so they must change together.
std::array<QString, 4> texts(const MonitorColors &colors)
{
    return {colors.active, colors.notActive, colors.connected, colors.problem};
}

} // namespace

QColor DialogColourChooser::choose(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}

frmColorLegend::frmColorLegend(MonitorColors &colors, ColourChooser &chooser, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_colors(colors), m_chooser(chooser)
{
    setWindowTitle(QStringLiteral("Color Legend"));
    setWindowIcon(QApplication::windowIcon());
    setFixedSize(226, 200);
    const QStringList names{QStringLiteral("Port Active"), QStringLiteral("Port Not Active"),
                            QStringLiteral("Port Connected"), QStringLiteral("Port Problem")};
    // The swatches have to exist before showColour runs, because it styles the button stored under
    // the index.
    for (int index = 0; index < 4; ++index)
        createSwatch(index, names[index]);
    const std::array<QString, 4> current = texts(colors);
    for (int index = 0; index < 4; ++index)
        showColour(index, current[index]);
    const QStringList buttons{QStringLiteral("Default"), QStringLiteral("Save"),
                              QStringLiteral("Cancel")};
    for (int index = 0; index < 3; ++index) {
        auto *button = new QPushButton(buttons[index], this);
        button->setGeometry(8 + 72 * index, 160, 66, 26);
        // A push button in a dialog is auto-default otherwise, and Enter could then click it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                index == 0 ? &frmColorLegend::setDefaults
                           : (index == 1 ? &frmColorLegend::save : &QDialog::reject));
    }
}

void frmColorLegend::createSwatch(int index, const QString &name)
{
    const int top = 14 + 34 * index;
    auto *swatch = new QPushButton(this);
    swatch->setGeometry(14, top, 40, 24);
    swatch->setAutoDefault(false);
    connect(swatch, &QPushButton::clicked, this, [this, index] { pick(index); });
    m_swatches[index] = swatch;
    auto *label = new QLabel(name, this);
    label->setGeometry(64, top + 4, 150, 16);
}

void frmColorLegend::pick(int index)
{
    const QColor chosen =
        m_chooser.choose(BgrColor::fromBgr(MonitorColors::value(m_shown[index])), this);
    // A cancelled colour dialog returns an invalid colour, and the swatch then keeps what it had.
    if (chosen.isValid())
        showColour(index, QString::number(BgrColor::toBgr(chosen)));
}

void frmColorLegend::showColour(int index, const QString &bgrText)
{
    m_shown[index] = bgrText;
    const QColor colour = BgrColor::fromBgr(MonitorColors::value(bgrText));
    // The style needs an RGB name, while m_shown and the "bgr" property keep the number text that
    // save passes on.
    m_swatches[index]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
    m_swatches[index]->setProperty("bgr", bgrText);
}

void frmColorLegend::setDefaults()
{
    const std::array<QString, 4> defaults = texts(MonitorColors::defaults());
    for (int index = 0; index < 4; ++index)
        showColour(index, defaults[index]);
}

void frmColorLegend::save()
{
    // This assigns through the reference, so the owner's colours change before they are written to
    // the file.
    m_colors = {m_shown[0], m_shown[1], m_shown[2], m_shown[3]};
    m_colors.save(AppPaths::settingsFile());
    accept();
}
