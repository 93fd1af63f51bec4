// The tool bar's look through a proxy of the application's style. A style sheet gives the same
// look, but the style sheet machinery it brings costs the window about 0.4 MiB and a millisecond
// of start-up, for one tool bar.
#include "app/tool_bar_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

// Around the buttons, within the tool bar's edge; between two of them.
constexpr int BarPadding = 2;
constexpr int ButtonSpacing = 1;
// A button is this much wider and taller than its picture: 27 x 27 for the 16 x 16 pictures.
constexpr int ButtonExtra = 11;

} // namespace

TToolBarStyle::TToolBarStyle(const QString& base) : QProxyStyle(base) {}

TToolBarStyle& TToolBarStyle::Instance() {
    // Made on first use over the style the application has then, and gone with the
    // application, after every window.
    static TToolBarStyle* style = [] {
        auto* made = new TToolBarStyle(QApplication::style()->name());
        made->setParent(qApp);
        return made;
    }();
    return *style;
}

void TToolBarStyle::Apply(QWidget& widget) {
    widget.setStyle(&Instance());
}

int TToolBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
    case PM_ToolBarItemMargin:
        return 0;
    case PM_ToolBarFrameWidth:
        return BarPadding;
    case PM_ToolBarItemSpacing:
        return ButtonSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize TToolBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    if (type == CT_ToolButton) return size + QSize(ButtonExtra, ButtonExtra);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void TToolBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != CE_ToolBar) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // No panel: the window's own background, and a line in the palette's mid colour along
    // the bottom.
    painter->save();
    painter->setPen(option->palette.mid().color());
    painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
    painter->restore();
}
