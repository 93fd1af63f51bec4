// The look of the main window's tool bar: flat, a line along its bottom, the buttons a little
// roomier than the style's own.
#pragma once

#include <QProxyStyle>

class QWidget;

class TToolBarStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // The application's style with the tool bar's changes, one for the whole program.
    static TToolBarStyle& Instance();
    // The tool bar and each of its buttons take the style; the separators keep the
    // application's own.
    static void Apply(QWidget& widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  private:
    explicit TToolBarStyle(const QString& base);
};
