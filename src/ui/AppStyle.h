#pragma once

#include <QProxyStyle>

namespace orvin::ui {

// The program's look over the platform's style: every drop-down list opens as a list of at
// most kListRows rows with a scroll bar, never as a column as tall as the screen.
class AppStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kListRows = 20;

    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};

} // namespace orvin::ui
